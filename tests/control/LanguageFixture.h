// A model document with a generated three-joint robot and its interpreter,
// under a recording host, and a runner that carries a program text through
// the label pass and the statement loop as a run does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/Language.h"
#include "control/ProgramObserver.h"
#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"
#include "support/RobotGeneratorServices.h"
#include "support/ScopedInterpreterFactory.h"

class RecordingObserver : public ProgramObserver {
public:
    std::vector<std::string> lines;
    std::vector<int> progress;
    int waits = 0;
    Language* language = nullptr;

    void AddLine(const std::string& text) override { lines.push_back(text); }
    void SetProgress(int position) override { progress.push_back(position); }
    void WaitForResume() override {
        ++waits;
        if (language != nullptr) language->pauseRequest = 0;
    }
};

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.RobotGenerator();
        ASSERT_EQ(doc.robot.LinkCount(), 3);
        ASSERT_NE(doc.robot.interpreter, nullptr);
        language().observer = &observer;
        observer.language = &language();
        platform::StopFlag::Clear();
    }
    void TearDown() override { platform::StopFlag::Clear(); }

    Language& language() { return *doc.robot.interpreter; }

    // Built-in names, label pass, then the statements from the beginning.
    // False when the label pass refused the program.
    bool Run(const std::string& program) {
        Language& l = language();
        l.RegisterBuiltins();
        l.OpenProgramText(program);
        if (l.ScanLabels() == 0) {
            l.CloseProgram();
            return false;
        }
        l.Rewind();
        l.charactersConsumed = 0;
        l.RunLoop();
        return true;
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : host.boxes) texts.push_back(box.text);
        return texts;
    }

    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    RobotGeneratorServices services{3};
    ScopedDocumentServices scopedServices{services};
    ScopedInterpreterFactory interpreters;
    CKovDoc doc;
    RecordingObserver observer;
};
