// Runs of program files: the observer window's life, the label pass, the end
// of a run and the spawn request a run leaves behind.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "support/TempFolder.h"
#include "control/SpawnRequest.h"
#include "platform/StopFlag.h"

namespace {

// Stands in for the window a run writes to, keeping what the tests read back: the lines, the
// number of activations and the number of times it was destroyed. Destroying it frees nothing, so
// its contents can still be checked after the run.
class RecordingWindow : public Language::ObserverWindow {
public:
    std::vector<std::string> lines;
    int activations = 0;
    int destroyed = 0;
    void AddLine(const std::string& text) override { lines.push_back(text); }
    void SetProgress(int) override {}
    void WaitForResume() override {}
    void Activate() override { ++activations; }
    void DestroyWindow() override {
        ++destroyed;
        // A window the document destroys under a run tells the run.
        if (language != nullptr) language->ObserverWindowClosed();
    }
    // Null until the factory in SetUp hands this window to a run, so destroying a window that no
    // run has received reports to nobody.
    Language* language = nullptr;
};

class RunTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // With no observer in place, a run's lines can arrive only through the window the factory
        // supplies.
        language().observer = nullptr;
        // Each run gets the address of the same fixture member, so a test with several runs must
        // reset the window between them.
        Language::makeObserverWindow = [this](Language& l) -> Language::ObserverWindow* {
            window.language = &l;
            return &window;
        };
        SpawnRequest::SetSpawnStepHandler([this]() { ++spawnSteps; });
        // The request is shared by the whole process; clearing it keeps a mode set by another test
        // out of this one.
        SpawnRequest::Global().Clear();
    }
    // The factory and the step handler both capture this fixture, so they must be removed before
    // it is destroyed.
    void TearDown() override {
        Language::makeObserverWindow = nullptr;
        SpawnRequest::SetSpawnStepHandler(nullptr);
        SpawnRequest::Global().Clear();
        LanguageTest::TearDown();
    }
    std::string Write(const std::string& text) { return folder.Write("program.prg", text); }

    RecordingWindow window;
    int spawnSteps = 0;
    TempFolder folder{"armivo-run"};
    // Refers into folder, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::filesystem::path& dir = folder.Path();
};

TEST_F(RunTest, ProgramsShowTheirLinesBetweenBeginningAndDone) {
    struct Case {
        const char* program;
        std::vector<std::string> lines;
        std::vector<std::string> boxes;
    };
    // Labels are collected over the whole text before the first statement, so '[x' inside a
    // comment on the second line keeps even 'note one' from showing. When a label occurs twice the
    // later one wins: 'jump twice' shows only ' second'. An unknown word raises a box, but the run
    // goes on to ' b'.
    const Case cases[] = {
        {"note hello\n", {"Beginning...", " hello", "DONE!"}, {}},
        {"note hello\r\nnote again\r\n", {"Beginning...", " hello", " again", "DONE!"}, {}},
        {"", {"Beginning...", "DONE!"}, {}},
        {"note one\n// note see [x\nnote two\n",
         {"Beginning...", "DONE!"},
         {"Invalid label '[x'.\nLabels must have no spaces and must be bracked:\nExample:  [my_label]"}},
        {"jump done\nnote skipped\n[done]", {"Beginning...", "DONE!"}, {}},
        {"jump twice\n[twice]\nnote first\n[twice]\nnote second\n", {"Beginning...", " second", "DONE!"}, {}},
        {"note a\nbogus\nnote b\n", {"Beginning...", " a", " b", "DONE!"}, {"Unrecognized command: 'bogus'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Resets the lines and counters at the same address; the factory fills in the language
        // pointer again when the run starts.
        window = RecordingWindow();
        host.boxes.clear();
        spawnSteps = 0;
        language().RunFile(Write(c.program));
        EXPECT_EQ(window.lines, c.lines);
        EXPECT_EQ(BoxTexts(), c.boxes);
        // Exactly one, although DestroyWindow calls back into the interpreter: the callback must
        // not lead to a second destruction.
        EXPECT_EQ(window.destroyed, 1);
        EXPECT_EQ(doc.programObserverWindow, nullptr);
        EXPECT_EQ(language().observer, nullptr);
        // The step is posted even when a bad label kept every statement from running.
        EXPECT_EQ(spawnSteps, 1);
    }
}

TEST_F(RunTest, EmptyProgramShowsProgressOne) {
    language().RunFile(Write(""));
    EXPECT_EQ(language().ProgressPosition(), 1);
}

// The window opens and shows its first line before the file is opened, so a failure has to close
// it again. Unlike a bad label, it gives neither 'DONE!' nor a spawn step.
TEST_F(RunTest, MissingFileClosesTheWindowWithoutSpawnStep) {
    language().RunFile((dir / "missing.prg").string());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Could not open file.");
    EXPECT_EQ(host.boxes[0].caption, "Control Program");
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
    EXPECT_EQ(window.lines, std::vector<std::string>{"Beginning..."});
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(doc.programObserverWindow, nullptr);
    EXPECT_EQ(spawnSteps, 0);
}

TEST_F(RunTest, StartClearsTheStopFlagAndTheSpawnMode) {
    // A stop flag left over from earlier would end the new run at once if the start did not clear
    // it.
    platform::StopFlag::Set();
    SpawnRequest::Global().SetMode(2);
    language().RunFile(Write("note go\n"));
    EXPECT_EQ(window.lines, (std::vector<std::string>{"Beginning...", " go", "DONE!"}));
    EXPECT_EQ(SpawnRequest::Global().Mode(), 0);
}

// A window already registered with the document means a run is in progress, so the second call
// starts nothing. The spawn mode is still reset from 2 to 0.
TEST_F(RunTest, RunWhileTheModelRunsOnlyActivatesItsWindow) {
    RecordingWindow running;
    doc.programObserverWindow = &running;
    SpawnRequest::Global().SetMode(2);
    language().RunFile(Write("note go\n"));
    EXPECT_EQ(running.activations, 1);
    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(spawnSteps, 0);
    EXPECT_EQ(SpawnRequest::Global().Mode(), 0);
    // The window is a local of this test, so the document must let go of it before it goes out of
    // scope.
    doc.programObserverWindow = nullptr;
}

// The document is emptied at the pump that follows 'note a'. The run must notice this and stop, so
// ' b', 'DONE!' and the spawn step never come, and the window is destroyed once, not again by the
// ending run.
TEST_F(RunTest, DocumentClosedUnderTheRunEndsItUntouched) {
    host.onPump = [this](int) {
        host.onPump = nullptr;
        doc.DeleteContents();
    };
    language().RunFile(Write("note a\nnote b\njog 0 10\n"));
    EXPECT_EQ(window.lines, std::vector<std::string>({"Beginning...", " a"}));
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(spawnSteps, 0);
    EXPECT_EQ(language().robot, &doc.robot);
}

TEST_F(RunTest, SpawnLeavesTheRequestAndEndsTheRun) {
    struct Case {
        const char* program;
        int mode;
        const char* model;
        const char* programFile;
    };
    // A model alone gives mode 1, a model with a program gives 2, and a third word that is a
    // number replaces that mode, even with 0 or a negative value. The word 'x' is no number, so 2
    // stays. Names that are left out keep their earlier values.
    const Case cases[] = {
        {"spawn cell2.kov\nnote after\n", 1, "cell2.kov", "old.prg"},
        {"spawn cell2.kov run2.prg\n", 2, "cell2.kov", "run2.prg"},
        {"spawn cell2.kov run2.prg 0\n", 0, "cell2.kov", "run2.prg"},
        {"spawn cell2.kov run2.prg 7\n", 7, "cell2.kov", "run2.prg"},
        {"spawn cell2.kov run2.prg -3\n", -3, "cell2.kov", "run2.prg"},
        {"spawn cell2.kov run2.prg x\n", 2, "cell2.kov", "run2.prg"},
        {"spawn\n", 1, "old.kov", "old.prg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        window = RecordingWindow();
        SpawnRequest::Global().SetModelFile("old.kov");
        SpawnRequest::Global().SetProgramFile("old.prg");
        language().RunFile(Write(c.program));
        EXPECT_EQ(SpawnRequest::Global().Mode(), c.mode);
        EXPECT_EQ(SpawnRequest::Global().ModelFile(), c.model);
        EXPECT_EQ(SpawnRequest::Global().ProgramFile(), c.programFile);
        // The opening line, one line from the spawn statement and the closing line; a fourth would
        // mean that 'note after' had run.
        ASSERT_EQ(window.lines.size(), 3u);
        EXPECT_EQ(window.lines.back(), "DONE!");
    }
}

// Both names are cut to 199 characters, from 300 and 250. The cut-off tail of the model must not
// be taken for the next word, or the program name and mode 2 would come out differently.
TEST_F(RunTest, SpawnCutsLongNames) {
    const std::string model(300, 'm');
    const std::string program(250, 'p');
    language().RunFile(Write("spawn " + model + " " + program + "\n"));
    EXPECT_EQ(SpawnRequest::Global().ModelFile(), model.substr(0, 199));
    EXPECT_EQ(SpawnRequest::Global().ProgramFile(), program.substr(0, 199));
    EXPECT_EQ(SpawnRequest::Global().Mode(), 2);
}

}  // namespace
