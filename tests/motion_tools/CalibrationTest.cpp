// Extrinsic calibration: the data file, the pattern-search fit of the robot
// base or of a measuring group, its result list, and the document's command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FloatArray.h"
#include "motion_tools/CalibrationFit.h"
#include "motion_tools/MotionToolsFixture.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"

namespace {

Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

class CalibrationTest : public MotionToolsTest {
protected:
    // The base SetUp has to run first because it creates the document that Generate builds the
    // robot in. Six links are generated to match the width of the joint sets and the joint count
    // DataFile writes, so a change to one needs the others changed too.
    void SetUp() override {
        MotionToolsTest::SetUp();
        Generate(6);
        // Bend the generated arm out of its plane so the tool points span space.
        const float alphas[6] = {0, -90, 0, -90, 90, -90};
        for (int i = 0; i < 6; ++i) {
            doc.robot.links[static_cast<std::size_t>(i)]->parameters.alpha = alphas[i];
            // UpdateRobot runs after the loop, once the new angles are in place and the links are
            // marked as changed.
            doc.robot.links[static_cast<std::size_t>(i)]->dirty = 1;
        }
        doc.UpdateRobot();
    }

    // The tool's world positions for the joint sets when the base stands at truth.
    std::vector<Vector> ToolPositions(const Transform& truth) {
        const Transform before = doc.robot.GetBaseWorld();
        // This moves the document's own robot, not a copy, so the positions come from the same
        // kinematics the fit uses. SetBaseTransform takes a pose relative to the base's parent;
        // under a moved parent the tool positions therefore include the parent's pose as well.
        doc.robot.SetBaseTransform(truth);
        std::vector<Vector> out;
        for (const auto& q : jointSets) {
            FloatArray joints;
            joints.SetSize(static_cast<int>(q.size()));
            for (std::size_t i = 0; i < q.size(); ++i) joints[static_cast<int>(i)] = q[i];
            Transform tool;
            doc.robot.ForwardKinematicsAt(joints, tool);
            out.push_back(Position(tool));
        }
        doc.robot.SetBaseTransform(before);
        return out;
    }

    // A data file of the joint sets with the given measured points.
    std::string DataFile(const std::vector<Vector>& measured) {
        // The words after the numbers are deliberate filler: the reader has to skip the rest of a
        // line once it has the values it needs.
        std::string text = "6   joints per point\n";
        // The loop runs over jointSets and indexes measured alongside, so measured needs at least
        // as many points. A test that shortens jointSets must do so before it calls ToolPositions
        // and this helper.
        for (std::size_t p = 0; p < jointSets.size(); ++p) {
            // Nine significant digits bring a float back from text unchanged. With fewer, the
            // exact-data test would no longer see errors of exactly zero.
            for (float q : jointSets[p]) text += platform::Format("%.9g ", static_cast<double>(q));
            text += "  joints\n";
            text += platform::Format("%.9g %.9g %.9g  measured\n", static_cast<double>(measured[p].x),
                                     static_cast<double>(measured[p].y), static_cast<double>(measured[p].z));
        }
        return folder.Write("data.txt", text);
    }

    // Degrees, one row per point. Six points give 18 measured coordinates for the six unknowns of
    // a pose; tests that need less data cut the list to three, the smallest number Calculate
    // accepts.
    std::vector<std::vector<float>> jointSets = {{0, 10, 20, 30, 40, 50},     {15, -20, 35, 0, 10, -5},
                                                 {-40, 30, -10, 20, -30, 15}, {60, 0, 45, -45, 20, 0},
                                                 {5, 45, -30, 10, 0, 30},     {-20, -35, 60, 15, -15, 45}};
};

TEST_F(CalibrationTest, RecoversAKnownBasePose) {
    Transform truth(0, 0, 10);
    truth.SetPosition(Vector(2.5f, -1.5f, 3.0f));
    CalibrationFit fit(doc);
    fit.Init();
    // The base is back at its old place by the time the fit starts, so the search has to find the
    // whole offset of (2.5, -1.5, 3) and the 10 degree turn from the measured points alone.
    fit.dataFile = DataFile(ToolPositions(truth));
    ASSERT_TRUE(fit.Calculate());
    EXPECT_EQ(host.LastBoxText(), "Optimal.");
    EXPECT_FALSE(fit.IsRunning());
    EXPECT_EQ(fit.PointCount(), 6);

    Vector angles;
    fit.fittedBase.GetFixedAngles(angles);
    ExpectNearVector(Position(fit.fittedBase), Vector(2.5f, -1.5f, 3.0f), 0.01f);
    ExpectNearVector(angles, Vector(0, 0, 10), 0.05f);
    // One line per point plus the closing summary: 6 + 1 = 7.
    ASSERT_EQ(fit.resultList.size(), 7u);
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // prefix test. The sum that follows is left out because a small remainder of the search is not
    // predictable to the last digit.
    EXPECT_EQ(fit.resultList.back().rfind(platform::Format(" After %d interations,   Sum of square of errors = ",
                                                           fit.iterationCount), 0),
              0u);
    EXPECT_LT(fit.Evaluate(false), 1e-3f);

    // Applying is what is checked here on the document's robot; the checks above read the fit's
    // own result.
    ASSERT_TRUE(fit.OnApplyResults());
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), Vector(2.5f, -1.5f, 3.0f), 0.01f);
}

TEST_F(CalibrationTest, ExactDataStopsAfterTheStepShrinksAndListsZeroErrors) {
    CalibrationFit fit(doc);
    fit.Init();
    jointSets.resize(3);
    fit.dataFile = DataFile(ToolPositions(Transform()));
    ASSERT_TRUE(fit.Calculate());
    // The start is already the optimum, so no trial move helps and the step just shrinks. 62
    // agrees with a step of 1 multiplied by 0.8 per failed iteration and a stop at 1e-6: after 61
    // iterations it is about 1.23e-6, after 62 about 9.8e-7, the first value below the stop.
    EXPECT_EQ(fit.iterationCount, 62);
    const std::vector<std::string> expected = {
        "Point 0   Error (0.000000, 0.000000, 0.000000)  Magnitude 0.000000",
        "Point 1   Error (0.000000, 0.000000, 0.000000)  Magnitude 0.000000",
        "Point 2   Error (0.000000, 0.000000, 0.000000)  Magnitude 0.000000",
        " After 62 interations,   Sum of square of errors = 0.000000"};
    EXPECT_EQ(fit.resultList, expected);
    EXPECT_EQ(host.LastBoxText(), "Optimal.");
    // A tolerance of zero demands equality: rejected trial moves may leave no rounding residue in
    // the base.
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), Vector(0, 0, 0), 0.0f);
}

TEST_F(CalibrationTest, SettingsThatNeverShrinkTheStepBelowTheStopAreRefused) {
    struct Case {
        float failGain, stopping;
    };
    // Each row spoils one setting and leaves the other usable, so the refusal can be traced to it.
    // With a factor of 1 the step would stay as it is, and with 1.5 it would grow, so on exact
    // data the search would have no end; a stop of 0 or less is no threshold a positive step can
    // pass below.
    const Case cases[] = {{1.0f, 1e-6f}, {1.5f, 1e-6f}, {0.0f, 1e-6f}, {-0.5f, 1e-6f}, {0.8f, 0.0f}, {0.8f, -1.0f}};
    jointSets.resize(3);
    // The data is valid and shared by the cases, which rules out a refusal over the file.
    const std::string data = DataFile(ToolPositions(Transform()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failGain);
        CalibrationFit fit(doc);
        fit.Init();
        fit.dataFile = data;
        fit.failGain = c.failGain;
        fit.stoppingPerturbation = c.stopping;
        EXPECT_FALSE(fit.Calculate());
        EXPECT_EQ(host.LastBoxText(), CalibrationFit::kSettingsText);
        // The settings are checked before the first iteration, not discovered by running.
        EXPECT_EQ(fit.iterationCount, 0);
    }
}

TEST_F(CalibrationTest, ABaseUnderAMovedParentLandsWhereTheFitPutIt) {
    const std::uint16_t parent = doc.AddUserGroup(0);
    doc.groups[parent]->relativeTransform = Transform(0, 0, 30);
    doc.groups[parent]->relativeTransform.SetPosition(Vector(10, 0, 0));
    // Setting the flag and resolving the table bring worldTransform up to date. It is read below
    // for the expected pose, so a stale value would spoil the comparison.
    doc.groups[parent]->changed = 1;
    doc.ResolveGroupTable();
    doc.AttachGroup(doc.robot.baseGroup, parent);
    doc.UpdateRobot();
    Transform truth(0, 0, 5);
    truth.SetPosition(Vector(1, 2, 0));
    const std::vector<Vector> measured = ToolPositions(truth);  // the base at truth under its parent
    Transform expected;
    // Parent first, then the pose under it. With the parent at (10, 0, 0) turned 30 degrees about
    // Z, the point (1, 2, 0) lands near (9.87, 2.23, 0).
    expected.Product(doc.groups[parent]->worldTransform, truth);

    CalibrationFit fit(doc);
    fit.Init();
    fit.dataFile = DataFile(measured);
    ASSERT_TRUE(fit.Calculate());
    ASSERT_TRUE(fit.OnApplyResults());
    // Writing the fitted world pose straight into the base's parent-relative transform would count
    // the parent twice and miss this position.
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), Position(expected), 0.01f);

    // Cancel puts it back where it stood in the world when the fit started.
    const Vector start = Position(fit.startBase);
    ASSERT_TRUE(fit.OnCancelRestore());
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), start, 1e-4f);
}

TEST_F(CalibrationTest, StopEndsTheFitAtItsNextStep) {
    Transform truth(0, 0, 10);
    truth.SetPosition(Vector(2.5f, -1.5f, 3.0f));
    CalibrationFit fit(doc);
    fit.Init();
    fit.dataFile = DataFile(ToolPositions(truth));
    // The host calls this whenever the fit pumps messages, which stands in for a user pressing
    // stop during the first iteration.
    host.onPump = [](int) { platform::StopFlag::Set(); };
    // A stopped fit still counts as a success: it returns true and lists the errors reached so
    // far, but must not claim to be optimal.
    ASSERT_TRUE(fit.Calculate());
    // The hook goes before the flag is cleared, otherwise a later pump would set it again. The
    // flag is shared by the whole process, so leaving it set would stop other fits as well.
    host.onPump = nullptr;
    platform::StopFlag::Clear();
    EXPECT_EQ(fit.iterationCount, 1);
    EXPECT_NE(host.LastBoxText(), "Optimal.");
    EXPECT_FALSE(fit.resultList.empty());
}

TEST_F(CalibrationTest, ListsTheErrorsAsItGoesAndCancelRestoresTheStartingBase) {
    std::vector<Vector> measured = ToolPositions(Transform());
    // Shifting the measured points by 5 along X makes the right answer a pure move of the base to
    // (5, 0, 0).
    for (Vector& p : measured) p.x += 5.0f;
    CalibrationFit fit(doc);
    fit.Init();
    fit.dataFile = DataFile(measured);
    fit.iterationsBeforeUpdate = 2;  // list and update the model every third iteration
    int listings = 0;
    std::vector<std::string> firstListing;
    fit.onList = [&] {
        // Later listings overwrite resultList, so the first is copied while it is current.
        if (++listings == 1) firstListing = fit.resultList;
    };
    ASSERT_TRUE(fit.Calculate());
    ExpectNearVector(Position(fit.fittedBase), Vector(5, 0, 0), 1e-3f);
    // The first listing comes at iteration 3, after two moves of one along x.
    ASSERT_EQ(firstListing.size(), 7u);
    // The error is model minus measurement: two steps of 1 towards 5 leave 2 - 5 = -3. Over six
    // points the squares add up to 6 * 9 = 54.
    EXPECT_EQ(firstListing[0], platform::Format("Point 0   Error (%f, %f, %f)  Magnitude %f", -3.0, 0.0, 0.0, 3.0));
    EXPECT_EQ(firstListing[6], " After 3 interations,   Sum of square of errors = 54.000000");
    // The model follows the listings.
    EXPECT_NEAR(Position(doc.robot.GetBaseWorld()).x, 5.0f, 1e-3f);

    ASSERT_TRUE(fit.OnCancelRestore());
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), Vector(0, 0, 0), 0.0f);
}

TEST_F(CalibrationTest, FitsTheSelectedMeasuringGroup) {
    CalibrationFit fit(doc);
    fit.Init();
    fit.mode = CalibrationFit::kMoveSelectedGroup;
    doc.selectedObject = -1;
    EXPECT_FALSE(fit.Calculate());
    EXPECT_EQ(host.LastBoxText(), "You must select a group before using this calibration mode!");
    EXPECT_TRUE(fit.OnApplyResults());  // before any group fit: nothing to apply

    const int camera = doc.NewGroupWithFrame(0, 1.0f);
    doc.groups[static_cast<std::size_t>(camera)]->relativeTransform.SetPosition(Vector(1, 2, 3));
    // The group to fit is found through a selected object, so one of its members is selected, not
    // the group itself.
    doc.selectedObject = doc.groups[static_cast<std::size_t>(camera)]->members[0];
    Transform truth(0, 0, 0);
    truth.SetPosition(Vector(1.5f, 2, 2.5f));
    Transform truthInverse;
    truth.Inverse(truthInverse);
    std::vector<Vector> measured = ToolPositions(Transform());
    // A measuring group sees points in its own frame, so the world positions go through the
    // inverse of its true pose. As that pose is a pure shift, a world point (10, 0, 0) is measured
    // as (8.5, -2, -2.5).
    for (Vector& p : measured) truthInverse.TransformPoint(p, p);
    fit.dataFile = DataFile(measured);
    ASSERT_TRUE(fit.Calculate());
    EXPECT_EQ(fit.group, camera);
    ExpectNearVector(Position(fit.measuringFrame), Vector(1.5f, 2, 2.5f), 0.01f);
    ASSERT_TRUE(fit.OnApplyResults());
    ExpectNearVector(Position(doc.groups[static_cast<std::size_t>(camera)]->relativeTransform), Vector(1.5f, 2, 2.5f),
                     0.01f);
    ASSERT_TRUE(fit.OnCancelRestore());
    ExpectNearVector(Position(doc.groups[static_cast<std::size_t>(camera)]->relativeTransform), Vector(1, 2, 3), 0.0f);
    // In this mode the robot base is not the thing being fitted and has to stay where it was
    // through fit, apply and cancel.
    ExpectNearVector(Position(doc.robot.GetBaseWorld()), Vector(0, 0, 0), 0.0f);
}

TEST_F(CalibrationTest, DamagedDataFilesSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        const char* text;  // null: no such file
        const char* message;
    };
    const char* few = "You must have at least 3 calibration points!";
    const char* joints = "Invalid Number of Joints!\n";
    // The last two files hold four points, of which the first two and the fourth are good. They
    // are still refused, which shows that reading ends at the first bad value: skipping the bad
    // point would have left three and let the fit run.
    const Case cases[] = {
        {"missing file", nullptr, "Could not open Calibration data file!"},
        {"thirteen joints", "13\n", joints},
        {"no joints", "0\n1 2 3\n", joints},
        {"joint count not a number", "six\n", joints},
        {"empty file", "", joints},
        {"third point without its measured line", "1\n0\n1 2 3\n10\n4 5 6\n20\n", few},
        {"word in a joint value", "1\n0\n1 2 3\n10\n4 5 6\nten\n7 8 9\n30\n1 1 1\n", few},
        {"infinite measured value", "1\n0\n1 2 3\n10\n4 5 6\n20\n7 inf 9\n30\n1 1 1\n", few},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationFit fit(doc);
        fit.Init();
        fit.dataFile = c.text != nullptr ? folder.Write("bad.txt", c.text) : folder.File("none.txt");
        // Boxes from the previous case would otherwise upset the count of exactly one message per
        // failure.
        host.boxes.clear();
        EXPECT_FALSE(fit.Calculate());
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.message);
        EXPECT_EQ(host.boxes[0].caption, platform::kAppTitle);
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::None);
        EXPECT_TRUE(fit.resultList.empty());
        ExpectNearVector(Position(doc.robot.GetBaseWorld()), Vector(0, 0, 0), 0.0f);
    }
}

TEST_F(CalibrationTest, ReadsPointsAcrossLinesAndDropsAnIncompleteLastOne) {
    CalibrationFit fit(doc);
    fit.Init();
    // Point 0 ends its lines with CR LF and extra words; point 1 spreads its joints 5 and 15 and
    // its position 4 5 6 over four lines. The final 7 8 fills a joint set but has no measured
    // position, so two points remain.
    fit.dataFile = folder.Write("d.txt", "2 joints\r\n0 10 rest\r\n1 2 3 rest\r\n5\n15\n4 5\n6\n7 8\n");
    ASSERT_EQ(fit.ReadData(), 1);
    ASSERT_EQ(fit.PointCount(), 2);
    ExpectNearVector(fit.measuredPoints[1], Vector(4, 5, 6), 0.0f);
    FloatArray q;
    q.SetSize(2);
    q[0] = 5;
    q[1] = 15;
    Transform tool;
    doc.robot.ForwardKinematicsAt(q, tool);
    // The stored pose is relative to the base, yet can be compared with the world pose because the
    // base stands at the origin here. Two joint values are enough for the six-joint robot.
    ExpectNearVector(Position(fit.relativeToolPoses[1]), Position(tool), 1e-5f);
}

TEST_F(CalibrationTest, TheDocumentCommandRunsTheWindow) {
    // The services of the fixture just count the request, so no window opens.
    doc.RunExtrinsicCalibration();
    EXPECT_EQ(services.calibrationRuns, 1);
}

}  // namespace
