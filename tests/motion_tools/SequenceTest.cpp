// Teach sequences: the step file, the player on a model, and the step commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motion_tools/Sequence.h"
#include "motion_tools/SequencePlayer.h"
#include "motion_tools/MotionToolsFixture.h"

namespace {

// Builds a step whose first value slots hold the given numbers and whose other slots keep their
// default. The list must fit into SequenceStep's fixed array, because the loop has no bound of its
// own.
std::unique_ptr<SequenceStep> MakeStep(std::vector<float> values, float speed = 10.0f, int command = 0) {
    auto step = std::make_unique<SequenceStep>();
    step->valueCount = static_cast<int>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) step->values[i] = values[i];
    step->speed = speed;
    step->command = command;
    return step;
}

// Compares all kMaxValues slots, not just the used ones, so that a value left over past valueCount
// shows up. A failed count check returns from this helper only; the calling test goes on.
void ExpectStep(const SequenceStep& s, const SequenceStep& e) {
    EXPECT_EQ(s.command, e.command);
    EXPECT_EQ(s.speed, e.speed);
    ASSERT_EQ(s.valueCount, e.valueCount);
    for (int i = 0; i < SequenceStep::kMaxValues; ++i) EXPECT_EQ(s.values[i], e.values[i]) << "value " << i;
}

TEST(SequenceFile, WritesTheCountLineAndStepLinesAndReadsThemBack) {
    TempFolder folder;
    Sequence out;
    // These values have an exact float form and at most six decimals, so the text in the file
    // gives back the same floats and ExpectStep can compare them exactly.
    out.steps.push_back(MakeStep({1.5f, -2.25f}, 10.0f, 0));
    out.steps.push_back(MakeStep({}, 0.5f, 9));
    out.steps.push_back(MakeStep({0.125f, 2, 3, 4, 5, 6, 7, 8, 9, -10}, 2.75f, 3));
    const std::string path = folder.File("a.seq");
    ASSERT_EQ(out.ReadWrite(path, true, 0), 3);
    const std::string text = ReadText(path);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "3     Number of steps to follow\n");
    // A step line holds command, speed, value count and values, each value with a blank after it.
    // The leading line end ties the match to the start of a line, and the step without values
    // shows that its line stops right after the count.
    EXPECT_NE(text.find("\n0  10.000000  2  1.500000 -2.250000 \n9  0.500000  0  \n"), std::string::npos) << text;

    // Writing from a start index writes only the steps from there.
    ASSERT_EQ(out.ReadWrite(folder.File("tail.seq"), true, 2), 1);
    EXPECT_EQ(ReadText(folder.File("tail.seq")).substr(0, 2), "1 ");

    Sequence in;
    ASSERT_EQ(in.ReadWrite(path, false, 0), 3);
    ASSERT_EQ(in.Count(), 3);
    for (int i = 0; i < 3; ++i) ExpectStep(*in.steps[i], *out.steps[i]);

    // Read into the middle of a list.
    ASSERT_EQ(in.ReadWrite(folder.File("tail.seq"), false, 1), 1);
    // The step read goes in at index 1 and the old steps 1 and 2 move up, so the list is now out's
    // steps 0, 2, 1, 2.
    ASSERT_EQ(in.Count(), 4);
    ExpectStep(*in.steps[1], *out.steps[2]);
    ExpectStep(*in.steps[2], *out.steps[1]);
}

struct FileCase {
    const char* name;
    const char* text;
    int result;  // steps read, or -1 when refused
    std::vector<SequenceStep> steps;
};

SequenceStep Step(int command, float speed, std::vector<float> values) { return *MakeStep(values, speed, command); }

TEST(SequenceFile, ReadsWhatItCanAndRefusesDamagedFilesWithoutChange) {
    // A count line can promise more steps than the text holds; the list is then filled up with
    // steps in this default state.
    const SequenceStep defaults;
    // What follows a step's last value on the line is dropped, such as extra words or the values
    // 11 and 12, yet one step may run over several lines. Speeds are held to 0.1 through 10, so 0
    // becomes 0.1 and 50 becomes 10. A result of 0 is a good file without steps.
    const FileCase cases[] = {
        {"count above the steps held", "3 steps\n1 5 2 1 2\n2 6 1 3 extra words\n", 3,
         {Step(1, 5, {1, 2}), Step(2, 6, {3}), defaults}},
        {"twelve values", "2\n0 1 12 1 2 3 4 5 6 7 8 9 10 11 12\n4 2 1 7\n", 2,
         {Step(0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Step(4, 2, {7})}},
        {"numbers over several lines", "1\n0\n5\n2 1\n2\n", 1, {Step(0, 5, {1, 2})}},
        {"CR LF", "2\r\n0 5 1 1.5\r\n1 5 1 2.5\r\n", 2, {Step(0, 5, {1.5f}), Step(1, 5, {2.5f})}},
        {"speeds held to the window's range", "2\n0 0 1 1\n0 50 1 1\n", 2, {Step(0, 0.1f, {1}), Step(0, 10, {1})}},
        {"negative value count", "1\n0 5 -3 1\n2 5 1 1\n", 1, {Step(0, 5, {})}},
        {"no steps", "0\n", 0, {}},
        {"count not a number", "three\n0 5 1 1\n", -1, {}},
        {"value not a number", "2\n0 5 1 1\n0 5 1 x\n", -1, {}},
        {"speed not a number", "1\n0 fast 1 1\n", -1, {}},
        {"infinite value", "1\n0 5 1 inf\n", -1, {}},
        {"negative count", "-1\n", -1, {}},
        {"count past the step numbers", "10002\n", -1, {}},
        {"empty file", "", -1, {}},
    };
    TempFolder folder;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sequence seq;
        seq.steps.push_back(MakeStep({42}, 3, 1));
        const SequenceStep before = *seq.steps[0];
        // Index 1 is the end of the one-step list, so the steps read must land behind the step
        // already there and leave it as it was.
        ASSERT_EQ(seq.ReadWrite(folder.Write("case.seq", c.text), false, 1), c.result);
        // A refused file must add nothing, not even the good steps before the bad one: in "value
        // not a number" the first step is well formed and the second is not.
        const std::size_t expected = c.result < 0 ? 0 : c.steps.size();
        ASSERT_EQ(seq.steps.size(), 1 + expected);
        ExpectStep(*seq.steps[0], before);
        for (std::size_t i = 0; i < expected; ++i) ExpectStep(*seq.steps[i + 1], c.steps[i]);
    }
    Sequence seq;
    EXPECT_EQ(seq.ReadWrite(folder.File("missing.seq"), false, 0), -1);
    EXPECT_EQ(seq.Count(), 0);
}

// Gives each test a player bound to the fixture's document. Tests watch the result from outside:
// view.poses collects the first joint of each pose shown, and host collects status texts and
// message boxes.
class SequencePlayerTest : public MotionToolsTest {
protected:
    void Add(std::vector<float> values, float speed = 10.0f) { player.sequence.steps.push_back(MakeStep(values, speed)); }
    void SetUp() override {
        MotionToolsTest::SetUp();
        player.document = &doc;
    }
    SequencePlayer player;
};

struct MoveCase {
    // speed goes to the first step, because a move runs at the speed of the step it leaves; the
    // second step keeps 10.
    float from, to, speed;
    std::vector<float> poses;  // after the first step is shown
};

TEST_F(SequencePlayerTest, InterpolatesAtWholeSpeedStepsAndAlwaysReachesTheTarget) {
    Generate(3);
    // An in-between pose is shown only while more than one speed step remains after it. From 0 to
    // 35 at 10, the pose 10 leaves 25 and 20 leaves 15, but 30 would leave 5, so the player goes
    // from 20 straight to 35. From 0 to 20, the pose 10 would leave exactly 10, so 20 comes at
    // once. A move of no distance still shows its target once.
    const MoveCase cases[] = {
        {0, 35, 10, {10, 20, 35}},  {0, 15, 10, {15}}, {0, -35, 10, {-10, -20, -35}},
        {0, 20, 10, {20}},          {5, 5, 10, {5}},   {0, 1, 0.25f, {0.25f, 0.5f, 1}},
        {0, 100, 30, {30, 60, 100}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.to);
        player.sequence.DeleteAll();
        Add({c.from, 1, 2}, c.speed);
        Add({c.to, 1, 2});
        view.poses.clear();
        player.OnRun();
        std::vector<float> expected{c.from};
        expected.insert(expected.end(), c.poses.begin(), c.poses.end());
        EXPECT_EQ(view.poses, expected);
        EXPECT_EQ(player.stepNumber, 1);
        EXPECT_EQ(doc.robot.links[1]->GetUserValue(), 1.0f);
        EXPECT_EQ(doc.robot.motionRunning, 0);
    }
}

TEST_F(SequencePlayerTest, RunsBackwardsFromTheStepNumber) {
    Generate(3);
    Add({0});
    Add({30});
    Add({45});
    // Backwards starts from the current step, unlike Run. 45 to 30 goes in one move, since 35
    // would leave only 5; 30 to 0 shows 20, but not 10, which would leave exactly one speed step.
    player.stepNumber = 2;
    player.OnBackward();
    EXPECT_EQ(view.poses, (std::vector<float>{45, 30, 20, 0}));
    EXPECT_EQ(player.stepNumber, 0);
    EXPECT_EQ(player.direction, -1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SequencePlayerTest, StopEndsTheRunAndResumeGoesOnToTheSameTarget) {
    Generate(3);
    Add({0});
    Add({50});
    Add({30});
    // "Stop!" arrives while the robot stands at 20 on the way to step 1.
    bool stopped = false;
    // The callback runs inside OnRun, once for each pose. The stopped flag makes it stop once
    // only, because the last Run in this test passes 20 again.
    view.onPose = [&](float j1) {
        EXPECT_EQ(doc.robot.motionRunning, 1);
        if (j1 == 20.0f && !stopped) {
            stopped = true;
            platform::StopFlag::Set();
        }
    };
    player.OnRun();
    EXPECT_EQ(view.poses, (std::vector<float>{0, 10, 20}));
    // The current step stays at the last one reached; targetStep and resumePose carry the way
    // still to go.
    EXPECT_EQ(player.resumePose.values[0], 20.0f);
    EXPECT_EQ(player.targetStep, 1);
    EXPECT_EQ(player.stepNumber, 0);
    EXPECT_EQ(doc.robot.motionRunning, 0);

    view.poses.clear();
    player.OnResume();
    // From 20 the move goes on to step 1: 30 leaves 20, 40 would leave 10, so 50 is next. The run
    // then continues to step 2 in a single move.
    EXPECT_EQ(view.poses, (std::vector<float>{30, 50, 30}));
    EXPECT_EQ(player.stepNumber, 2);
    EXPECT_FALSE(platform::StopFlag::IsSet());

    // Nothing is paused any more: Resume does nothing.
    view.poses.clear();
    player.OnResume();
    EXPECT_TRUE(view.poses.empty());

    // The next Run plays normally.
    player.OnRun();
    EXPECT_EQ(view.poses, (std::vector<float>{0, 10, 20, 30, 50, 30}));
}

TEST_F(SequencePlayerTest, PauseStopsAtTheNextPoseAndEditsVoidThePause) {
    Generate(3);
    Add({0});
    Add({50});
    view.onPose = [&](float j1) {
        if (j1 == 10.0f) player.OnPause();
    };
    player.OnRun();
    EXPECT_EQ(view.poses, (std::vector<float>{0, 10}));
    view.onPose = nullptr;
    player.OnDelete();  // the current step 0 goes; the pause has no target any more
    // Deleting a step moves the robot to the step that becomes current, so its pose is dropped
    // before Resume is checked.
    view.poses.clear();
    player.OnResume();
    EXPECT_TRUE(view.poses.empty());
}

TEST_F(SequencePlayerTest, EditsDuringARunEndTheRun) {
    Generate(3);
    Add({0});
    Add({20});
    Add({40});
    view.onPose = [&](float j1) {
        // Empties the list while OnRun is still working through it. After each pose the player
        // must notice the edit before it touches a step, because step 2 and the steps of the
        // present move are gone.
        if (j1 == 20.0f) player.OnNew();
    };
    player.OnRun();
    EXPECT_EQ(view.poses, (std::vector<float>{0, 20}));
    EXPECT_EQ(player.sequence.Count(), 0);
}

TEST_F(SequencePlayerTest, RefusedWhileAnotherMotionRuns) {
    Generate(3);
    Add({0});
    Add({30});
    doc.robot.motionRunning = 1;
    player.OnRun();
    EXPECT_TRUE(view.poses.empty());
    EXPECT_EQ(host.LastStatus(), "Another motion is still running.");
}

TEST_F(SequencePlayerTest, EmptySequenceCommandsSayWhy) {
    Generate(3);
    struct Case {
        void (SequencePlayer::*command)();
        const char* text;
    };
    const Case cases[] = {{&SequencePlayer::OnRun, SequencePlayer::kEmptyRunText},
                          {&SequencePlayer::OnForward, SequencePlayer::kEmptyRunText},
                          {&SequencePlayer::OnBackward, SequencePlayer::kEmptyRunText},
                          {&SequencePlayer::OnDelete, SequencePlayer::kEmptyDeleteText},
                          {&SequencePlayer::OnNew, SequencePlayer::kEmptyDeleteText}};
    for (const Case& c : cases) {
        host.boxes.clear();
        (player.*c.command)();
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].caption, "Teach Sequence Error");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Information);
    }
    // The table compares with the constants themselves, so the wording is pinned down here.
    EXPECT_EQ(std::string(SequencePlayer::kEmptyRunText), "Sequence is empty.\nNothing to run.");
    EXPECT_EQ(std::string(SequencePlayer::kEmptyDeleteText), "Sequence is empty.\nNo Steps to Delete.");
    EXPECT_TRUE(view.poses.empty());
}

TEST_F(SequencePlayerTest, RecordsEditsAndSelectsSteps) {
    // Twelve joints, two more than a step can hold, so the recorded step must stop at ten.
    Generate(12);
    for (int i = 0; i < 12; ++i) doc.robot.links[static_cast<std::size_t>(i)]->SetUserValue(float(i + 1));
    player.OnInsertAfter();  // into the empty list
    ASSERT_EQ(player.sequence.Count(), 1);
    EXPECT_EQ(host.LastStatus(), "Step inserted");
    ExpectStep(*player.sequence.steps[0], Step(0, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(player.joints[5], 6.0f);
    EXPECT_EQ(player.speed, 10.0f);

    // The list grows from {1} to {-5, 1} with step 0 current, then to {-5, 7, 1} with step 1
    // current: the inserted step becomes the current one.
    doc.robot.links[0]->SetUserValue(-5);
    player.OnInsertBefore();  // before step 0: it becomes step 0
    EXPECT_EQ(player.stepNumber, 0);
    doc.robot.links[0]->SetUserValue(7);
    player.OnInsertAfter();  // after step 0
    EXPECT_EQ(player.stepNumber, 1);
    std::vector<float> firsts;
    for (const auto& s : player.sequence.steps) firsts.push_back(s->values[0]);
    EXPECT_EQ(firsts, (std::vector<float>{-5, 7, 1}));

    // The spin wraps both ways and moves the robot.
    player.stepNumber = 2;
    // A negative spin goes to the next step: -1 from step 2 wraps to 0, and +1 from 0 wraps back
    // to 2.
    player.OnSpinStep(-1);
    EXPECT_EQ(player.stepNumber, 0);
    EXPECT_EQ(doc.robot.links[0]->GetUserValue(), -5.0f);
    player.OnSpinStep(+1);
    EXPECT_EQ(player.stepNumber, 2);
    EXPECT_EQ(doc.robot.links[0]->GetUserValue(), 1.0f);

    // Enter stores the fields into the step (the count stays) and moves there.
    player.joints[0] = 33;
    player.speed = 2.5f;
    player.command = 4;
    player.OnOK();
    EXPECT_EQ(player.sequence.steps[2]->values[0], 33.0f);
    EXPECT_EQ(player.sequence.steps[2]->valueCount, 10);
    EXPECT_EQ(player.sequence.steps[2]->speed, 2.5f);
    EXPECT_EQ(player.sequence.steps[2]->command, 4);
    EXPECT_EQ(doc.robot.links[0]->GetUserValue(), 33.0f);

    // Update takes the robot's current joints.
    doc.robot.links[0]->SetUserValue(-1);
    player.OnUpdateCurrent();
    EXPECT_EQ(player.sequence.steps[2]->values[0], -1.0f);
    EXPECT_EQ(player.joints[0], -1.0f);

    player.OnDelete();
    EXPECT_EQ(host.LastStatus(), "Step deleted");
    EXPECT_EQ(player.stepNumber, 1);
    EXPECT_EQ(player.sequence.Count(), 2);
    EXPECT_EQ(doc.robot.links[0]->GetUserValue(), 7.0f);

    player.OnNew();
    EXPECT_EQ(player.sequence.Count(), 0);
    EXPECT_EQ(player.speed, 10.0f);
    EXPECT_EQ(player.command, -1);
    EXPECT_EQ(player.joints[0], 0.0f);
}

TEST_F(SequencePlayerTest, DeletingTheOnlyStepMovesNothing) {
    Generate(3);
    Add({25});
    view.poses.clear();
    player.OnDelete();
    EXPECT_EQ(player.sequence.Count(), 0);
    EXPECT_TRUE(view.poses.empty());
}

TEST_F(SequencePlayerTest, FileCommandsReportTheStepsAndMoveNothing) {
    Generate(3);
    for (int i = 0; i < 10; ++i) Add({float(i)});
    const std::string two = folder.Write("two.seq", "2\n0 5 1 100\n0 5 1 200\n");
    player.stepNumber = 4;
    view.poses.clear();
    ASSERT_TRUE(player.OnAppend(two));
    EXPECT_EQ(host.LastStatus(), "Appended 2 motion steps.");
    EXPECT_EQ(player.sequence.Count(), 12);
    EXPECT_EQ(player.sequence.steps[10]->values[0], 100.0f);
    EXPECT_EQ(player.stepNumber, 0);
    EXPECT_TRUE(view.poses.empty());

    // Insert goes in after the current step: 100 and 200 take indexes 2 and 3, and the old step 2
    // moves to 4.
    player.stepNumber = 1;
    ASSERT_TRUE(player.OnInsertFile(two));
    EXPECT_EQ(host.LastStatus(), "Inserted 2 motion steps.");
    EXPECT_EQ(player.sequence.steps[2]->values[0], 100.0f);
    EXPECT_EQ(player.sequence.steps[4]->values[0], 2.0f);

    ASSERT_TRUE(player.OnSave(folder.File("all.seq")));
    EXPECT_EQ(host.LastStatus(), "Saved 14 motion steps.");

    ASSERT_TRUE(player.OnLoad(two));
    EXPECT_EQ(host.LastStatus(), "Loaded 2 motion steps.");
    EXPECT_EQ(player.sequence.Count(), 2);
    EXPECT_EQ(player.joints[0], 100.0f);

    // A file that cannot be read or written changes nothing and says so.
    host.statusTexts.clear();
    const std::string bad = folder.Write("bad.seq", "2\n0 5 1 x\n");
    for (bool ok : {player.OnLoad(bad), player.OnAppend(folder.File("missing.seq")), player.OnInsertFile(bad)}) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(host.LastBoxText(), "Could not read the sequence file!");
        EXPECT_EQ(host.boxes.back().caption, "Teach Sequence Error");
    }
    EXPECT_FALSE(player.OnSave(folder.File("no-such-folder/x.seq")));
    EXPECT_EQ(host.LastBoxText(), "Could not write the sequence file!");
    EXPECT_EQ(player.sequence.Count(), 2);
    EXPECT_TRUE(host.statusTexts.empty());
    EXPECT_TRUE(view.poses.empty());
}

TEST_F(SequencePlayerTest, WithoutItsModelNothingMoves) {
    Generate(3);
    player.document = nullptr;
    player.OnInsertAfter();
    EXPECT_EQ(player.sequence.Count(), 0);
    Add({0});
    Add({30});
    player.OnRun();
    EXPECT_TRUE(view.poses.empty());
    // Run still goes through the steps without a model, so the current step ends at the last one
    // although no pose is shown.
    EXPECT_EQ(player.stepNumber, 1);
}

}  // namespace
