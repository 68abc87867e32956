// Control programs run from the model window: Execute Control Program...,
// the observer window with Pause / Resume / Abort, Stop! during a long
// playback, and a spawn request carried out once the run is over.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "control/ui/ProgramObserverDialog.h"
#include "foundation/FloatArray.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"
#include "platform/StopFlag.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using shelltest::ModelWindowTest;

// The tests write small programs into the test folder, run them from the menu through Execute,
// then check the observer's lines, the joint values or both. SetUp generates the robot first,
// because the programs give six joint values at a time. Execute returns only when the run has
// ended, so whatever a test does during the run goes into onTick, which must be set before Execute
// is called. A timer in Execute calls it while the run handles events, and also stores the
// observer window in observer_ for the callbacks to press its buttons.
class ProgramRun : public ModelWindowTest {
protected:
    void SetUp() override {
        ModelWindowTest::SetUp();
        // The handler is queued before Choose, since the dialog it answers opens inside that call.
        driver_.Expect([](QWidget* w) {
            auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->accept();  // 6 joints, length 10
        });
        Choose(cmd::kFileRobotGenerator);
        ASSERT_EQ(Doc()->robot.LinkCount(), 6);
    }
    void TearDown() override {
        // The flag is reached without an object and so outlives the test; left set, it could carry
        // a stop into the next one.
        platform::StopFlag::Clear();
        ModelWindowTest::TearDown();
    }
    std::string Program(const char* name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        shelltest::WriteFile(path, text);
        return path;
    }
    // Execute Control Program... on the file; the observer window's lines
    // as they stood when the run ended (the window is still there then).
    std::vector<QString> Execute(const std::string& path) {
        ExpectFileDialog(path);
        // The finder searches only while this is null, so without the reset a second run could be
        // read from the first run's window.
        observer_ = nullptr;
        // Keep hold of the observer of the run, to read it once the run is over.
        QTimer finder;
        // Five milliseconds is the shortest gap between ticks: the timer fires only when the run
        // lets events through.
        finder.setInterval(5);
        QObject::connect(&finder, &QTimer::timeout, [this] {
            if (!observer_) observer_ = FindWindow<ProgramObserverDialog>();
            // This is called even on ticks where no observer has been found yet, so callbacks must
            // test observer_ before using it.
            if (onTick) onTick();
        });
        finder.start();
        Choose(cmd::kExecuteProgram);
        finder.stop();
        std::vector<QString> lines;
        // If no observer was ever found the list stays empty, and a comparison that starts with
        // "Beginning..." fails instead of reading through null.
        if (observer_) {
            for (int i = 0; i < observer_->MessageList()->count(); ++i) lines.push_back(observer_->MessageList()->item(i)->text());
        }
        return lines;
    }
    std::vector<float> Joints() const {
        std::vector<float> out;
        for (const auto& link : Doc()->robot.links) out.push_back(link->GetUserValue());
        return out;
    }

    // A QPointer turns null by itself when the window is deleted, which lets a test check that it
    // is gone.
    QPointer<ProgramObserverDialog> observer_;
    std::function<void()> onTick;
};

TEST_F(ProgramRun, ExecuteShowsTheNotesMovesTheJointsAndWarpsTheView) {
    const std::string path = Program("cell.prg",
                                     "note start of cell\n"
                                     "joints js 10 20 30 40 50 60\n"
                                     "jmove js 10\n"
                                     "view v 30 40 50 1 0 0 0 0\n"
                                     "state s * * v *\n"
                                     "warp s\n"
                                     "note end of cell\n");
    const std::vector<QString> lines = Execute(path);
    ASSERT_TRUE(driver_.AllHandled());
    // The blank after the word note is kept, so "note start of cell" gives " start of cell".
    EXPECT_EQ(lines, (std::vector<QString>{"Beginning...", " start of cell", " end of cell", "DONE!"}));
    EXPECT_EQ(Joints(), (std::vector<float>{10, 20, 30, 40, 50, 60}));
    // State s fills only its view place, so warp s turns the view and leaves the joints where
    // jmove put them. The first three numbers of view v, 30 40 50, come out as the angles.
    const Vector& angles = View()->Camera().viewAngles;
    EXPECT_FLOAT_EQ(angles.x, 30.0f);
    EXPECT_FLOAT_EQ(angles.y, 40.0f);
    EXPECT_FLOAT_EQ(angles.z, 50.0f);
    // The document lets go of the window at once, but the window itself is deleted later, when
    // FlushDeletes runs the pending deletions.
    EXPECT_EQ(Doc()->programObserverWindow, nullptr);
    shelltest::FlushDeletes();
    EXPECT_EQ(observer_, nullptr);  // the window went with the run
}

TEST_F(ProgramRun, PauseWaitsAfterTheStatementAndResumeGoesOn) {
    const std::string path = Program("pause.prg",
                                     "joints far 90 0 0 0 0 0\n"
                                     "state s far * * *\n"
                                     "interp s 150\n"
                                     "note after\n");
    bool pressed = false, resumed = false;
    float j1AtPause = -1.0f;
    onTick = [&] {
        if (!observer_) return;
        // Pause pressed once the interp is under way.
        if (!pressed && Doc()->robot.links[0]->GetUserValue() > 20.0f) {
            // A value above 20 on the way to 90 shows that the interp is moving with most of its
            // way still to go. A pause that cut it short would leave joint 1 somewhere between the
            // two.
            pressed = true;
            observer_->PauseButton()->click();
            EXPECT_EQ(observer_->PauseButton()->text(), QString("Waiting..."));
        } else if (!resumed && observer_->PauseButton()->text() == "Resume") {
            // The text changes from "Waiting..." to "Resume" once the program really holds, so
            // this branch is reached on a later tick than the press. The joint is read before the
            // click lets the program go on.
            resumed = true;
            j1AtPause = Doc()->robot.links[0]->GetUserValue();
            observer_->PauseButton()->click();
        }
    };
    const std::vector<QString> lines = Execute(path);
    EXPECT_TRUE(resumed);
    EXPECT_NEAR(j1AtPause, 90.0f, 1e-3f);  // the interp finished before the pause
    EXPECT_EQ(lines, (std::vector<QString>{"Beginning...", " after", "DONE!"}));
}

TEST_F(ProgramRun, AbortWhilePausedEndsTheRunBeforeTheNextStatement) {
    const std::string path = Program("abort.prg",
                                     "pause check the cell\n"
                                     "joints js 5 5 5 5 5 5\n"
                                     "jmove js 10\n"
                                     "note never\n");
    const std::vector<float> before = Joints();
    onTick = [&] {
        // The pause statement itself holds the run here, so "Resume" appears without a press of
        // Pause. No flag guards the click; it may repeat on later ticks while both conditions
        // last.
        if (observer_ && observer_->PauseButton()->text() == "Resume" && observer_->AbortButton()->isEnabled())
            observer_->AbortButton()->click();
    };
    const std::vector<QString> lines = Execute(path);
    // "DONE!" closes the list after an abort too, so the missing " never" is what shows the rest
    // was skipped.
    EXPECT_EQ(lines, (std::vector<QString>{"Beginning...", " check the cell", "DONE!"}));
    EXPECT_EQ(Joints(), before);
}

TEST_F(ProgramRun, StopDuringALongPathRunStopsItWithNoFurtherMotion) {
    const std::string path = Program("long.prg",
                                     "joints a 0 0 0 0 0 0\n"
                                     "joints b 170 0 0 0 0 0\n"
                                     "path CLEAR\n"
                                     "path a\n"
                                     "path b\n"
                                     "path RUN\n"
                                     "joints c 1 1 1 1 1 1\n"
                                     "warp c\n"
                                     "note after\n");
    bool stopped = false;
    float j1AtStop = 0.0f;
    onTick = [&] {
        // Playing turns nonzero only once path RUN has started, and stopped keeps the body from
        // running a second time.
        if (stopped || !observer_ || Doc()->robot.playing == 0) return;
        // qWait keeps handling events, so the playback moves on for about 300 ms and joint 1 has
        // left 0 before the stop.
        QTest::qWait(300);
        stopped = true;
        // While it runs, nothing that would start another long operation is offered.
        for (int command : {cmd::kExecuteProgram, cmd::kSimulateTrajectory, cmd::kDriveToolToGroup,
                            cmd::kExtrinsicCalibration, cmd::kFileMerge})
            EXPECT_FALSE(IsEnabled(command)) << command;
        // A view command stays available, so the run does not simply disable the whole menu.
        EXPECT_TRUE(IsEnabled(cmd::kViewTop));
        Choose(cmd::kStop);
        j1AtStop = Doc()->robot.links[0]->GetUserValue();
    };
    const std::vector<QString> lines = Execute(path);
    ASSERT_TRUE(stopped);
    // The missing " after" shows that Stop ends the whole program, not just the path statement.
    EXPECT_EQ(lines, (std::vector<QString>{"Beginning...", "DONE!"}));
    const float j1 = Doc()->robot.links[0]->GetUserValue();
    EXPECT_GT(j1, 0.0f);
    EXPECT_LT(j1, 170.0f);
    EXPECT_NEAR(j1, j1AtStop, 1e-3f);
    // Joint 2 is 0 in both a and b, so a value of 1 could come only from c.
    EXPECT_NE(Doc()->robot.links[1]->GetUserValue(), 1.0f);  // "warp c" never ran
    // Events run during this wait, so a playback step still pending would move the joint and break
    // the exact comparison.
    QTest::qWait(200);
    EXPECT_EQ(Doc()->robot.links[0]->GetUserValue(), j1);
    EXPECT_EQ(Doc()->robot.playing, 0);
}

TEST_F(ProgramRun, ASpawnRequestOpensTheModelAndRunsItsProgram) {
    // The model to spawn: this one with its robot, saved.
    const std::string model = (folder_ / "spawned.kov").string();
    ASSERT_TRUE(Doc()->OnSaveDocument(model));
    // With the flag down, the document about to be replaced counts as unchanged.
    Doc()->SetModifiedFlag(false);
    const std::string second = Program("second.prg", "joints js 7 8 9 10 11 12\njmove js 10\n");
    const std::string first = Program("first.prg", "spawn " + model + " " + second + "\nnote never\n");
    Execute(first);
    // The spawn is carried out after the first run, so Execute may return before the model is
    // open. Doc() is asked again at each poll because the document changes, and it may be null in
    // between. Joint 1 at 7 together with no observer window means the second program has
    // finished.
    ASSERT_TRUE(shelltest::WaitFor([this, &model] {
        CKovDoc* doc = Doc();
        return doc && doc->GetPathName() == model && !doc->robot.links.empty() &&
               doc->robot.links[0]->GetUserValue() == 7.0f && doc->programObserverWindow == nullptr;
    }));
    EXPECT_EQ(Joints(), (std::vector<float>{7, 8, 9, 10, 11, 12}));
    // One document is left: the spawned model took the place of the first instead of joining it.
    EXPECT_EQ(app_.Documents().size(), 1u);
}

}  // namespace
