// The run of one program file: the observer window's life, the label pass
// and the statement loop, and the "spawn" statement that leaves a request
// for the application to carry out once the run is over.

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/SpawnRequest.h"
#include "control/Language.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"
#include "robot/Robot.h"

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        const std::size_t begin = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (i > begin) words.push_back(text.substr(begin, i - begin));
    }
    return words;
}

// A leading decimal integer with an optional sign, as a scanned "%d" reads it.
bool ScanInt(const std::string& word, int& value) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    if (first != last && *first == '+') return false;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr != first;
}

}  // namespace

CKovDoc* Language::Document() const {
    return robot != nullptr ? dynamic_cast<CKovDoc*>(robot->document) : nullptr;
}

void Language::RunFile(const std::string& path) {
    SpawnRequest::Global().Clear();
    CKovDoc* doc = Document();
    if (doc != nullptr && doc->programObserverWindow != nullptr) {
        if (auto* window = dynamic_cast<ObserverWindow*>(doc->programObserverWindow)) window->Activate();
        return;
    }
    // The interpreter outlives a document closed under the running program.
    std::shared_ptr<Language> keepAlive;
    Robot* const runRobot = robot;
    if (robot != nullptr && robot->interpreter.get() == this) keepAlive = robot->interpreter;

    ObserverWindow* window = makeObserverWindow ? makeObserverWindow(*this) : nullptr;
    runWindow = window;
    observer = window;
    if (doc != nullptr) doc->programObserverWindow = window;
    pauseRequest = 0;
    ShowMessage("Beginning...");

    const auto closeWindow = [this, doc, window]() {
        if (runWindow == nullptr) return;  // the document already destroyed it
        observer = nullptr;
        runWindow = nullptr;
        if (doc != nullptr && doc->programObserverWindow == window) doc->programObserverWindow = nullptr;
        window->DestroyWindow();
    };

    RegisterBuiltins();
    if (robot != nullptr) sBase = robot->GetBaseWorld();

    if (!OpenProgramFile(path)) {
        platform::GetHost().MessageBox("Could not open file.", "Control Program", platform::Buttons::Ok,
                                       platform::Icon::Error);
        closeWindow();
        return;
    }
    if (ScanLabels() != 0) {
        Rewind();
        charactersConsumed = 0;
        RunLoop();
    } else {
        CloseProgram();
    }
    const bool documentClosed = window != nullptr && runWindow == nullptr;
    if (documentClosed) {
        // A robot that still holds this interpreter outlived the emptying of
        // its document and keeps its interpreter for later runs.
        if (keepAlive && keepAlive.use_count() > 1) robot = runRobot;
        return;
    }
    ShowMessage("DONE!");
    closeWindow();
    SpawnRequest::PostSpawnStep();
}

void Language::ObserverWindowClosed() {
    if (runWindow == nullptr) return;
    runWindow = nullptr;
    observer = nullptr;
    robot = nullptr;
    platform::StopFlag::Set();
}

void Language::DoSpawn(const std::string&) {
    std::string text;
    ReadLine(text);
    SpawnRequest& request = SpawnRequest::Global();
    request.SetMode(1);
    const std::vector<std::string> words = SplitWords(text);
    if (!words.empty()) request.SetModelFile(words[0]);
    if (words.size() >= 2) {
        request.SetProgramFile(words[1]);
        request.SetMode(2);
        int mode = 0;
        if (words.size() >= 3 && ScanInt(words[2], mode)) request.SetMode(mode);
    }
    ShowMessage(text);
    errorFlag = 1;
}
