// The hand tools of the robot: joint control, the teach pendant, the
// Denavit–Hartenberg table, the Jacobian text and the robustness tracker.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/FloatArray.h"
#include "motion_tools/DhParameters.h"
#include "motion_tools/JointControl.h"
#include "motion_tools/KinematicsTools.h"
#include "motion_tools/MotionToolsFixture.h"
#include "motion_tools/Pendant.h"

namespace {

Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

class HandToolsTest : public MotionToolsTest {
protected:
    // A six-joint arm bent out of its plane, so the tool can move in space.
    void SpatialArm() {
        Generate(6);
        const float alphas[6] = {0, -90, 0, -90, 90, -90};
        for (int i = 0; i < 6; ++i) {
            doc.robot.links[static_cast<std::size_t>(i)]->parameters.alpha = alphas[i];
            doc.robot.links[static_cast<std::size_t>(i)]->parameters.d = i == 0 ? 0.0f : 2.0f;
            doc.robot.links[static_cast<std::size_t>(i)]->dirty = 1;
        }
        FloatArray joints;
        joints.SetSize(6);
        const float pose[6] = {20, 30, 60, 10, -40, 5};
        for (int i = 0; i < 6; ++i) joints[i] = pose[i];
        doc.robot.SetJoints(joints);
        doc.UpdateRobot();
    }
};

TEST_F(HandToolsTest, JointControlShowsAppliesStepsAndRefusesLimits) {
    Generate(4);
    JointControl control;
    control.document = &doc;
    doc.robot.links[1]->SetUserValue(12.5f);
    control.Refresh();
    EXPECT_EQ(control.values[1], 12.5f);
    EXPECT_EQ(control.values[4], 0.0f);  // joints the robot lacks show 0
    // The generated joints stand at 15 degrees.
    EXPECT_EQ(control.CopyText(), "  15.000000  12.500000  15.000000  15.000000");

    control.values = {5, 6, 7, 8, 99, 99};
    ASSERT_TRUE(control.Apply());
    EXPECT_EQ(doc.robot.links[3]->GetUserValue(), 8.0f);
    EXPECT_TRUE(doc.IsModified());

    // A revolute joint steps by the rotation increment.
    control.StepJoint(1, 1);
    EXPECT_EQ(doc.robot.links[0]->GetUserValue(), 15.0f);
    EXPECT_EQ(control.values[0], 15.0f);
    control.StepJoint(5, 1);  // no fifth joint: nothing
    EXPECT_EQ(control.values[4], 99.0f);

    // Past a limit: the limit message and no move, for a step and for Apply.
    Link& j1 = *doc.robot.links[0];
    j1.enforceLimits = 1;
    j1.upperLimit = 20.0f;
    host.boxes.clear();
    control.StepJoint(1, 1);
    EXPECT_EQ(j1.GetUserValue(), 15.0f);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Move would exceed the upper limit of joint 1");
    control.values[0] = 50.0f;
    EXPECT_FALSE(control.Apply());
    EXPECT_EQ(j1.GetUserValue(), 15.0f);
}

TEST_F(HandToolsTest, PasteFillsTheFieldsItHasNumbersFor) {
    JointControl control;
    control.values = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(control.Paste("  10.0\t20.0 "), 2);
    EXPECT_EQ(control.values, (std::array<float, 6>{10, 20, 3, 4, 5, 6}));
    EXPECT_EQ(control.Paste("1 2 3 4 5 6 7 8"), 6);
    EXPECT_EQ(control.Paste("7 inf 9"), 1);  // no infinite joint value
    EXPECT_EQ(control.values[1], 2.0f);
    EXPECT_EQ(control.Paste("words"), 0);
}

TEST_F(HandToolsTest, PendantModesLabelsAndSpeed) {
    Pendant pendant;
    EXPECT_EQ(pendant.AxisLabels()[5], "J6");
    pendant.mode = Pendant::kWorld;
    EXPECT_EQ(pendant.AxisLabels()[3], "Rx");
    pendant.mode = Pendant::kJoints13to18;
    EXPECT_EQ(pendant.AxisLabels()[0], "J13");
    for (int i = 0; i < 3; ++i) pendant.OnSpinSpeed(-1);
    EXPECT_NEAR(pendant.speedFactor, 1.728f, 1e-5f);
    for (int i = 0; i < 3; ++i) pendant.OnSpinSpeed(+1);
    EXPECT_NEAR(pendant.speedFactor, 1.0f, 1e-6f);
}

TEST_F(HandToolsTest, PendantJointJogsFollowTheModeAndTheSpeed) {
    Generate(6);
    Pendant pendant;
    pendant.document = &doc;
    const float start = doc.robot.links[1]->GetUserValue();
    pendant.OnSpinAxis(2, -1);  // up: one rotation increment forwards
    EXPECT_EQ(doc.robot.links[1]->GetUserValue(), start + 10.0f);
    pendant.OnSpinSpeed(-1);
    pendant.OnSpinAxis(2, +1);
    EXPECT_NEAR(doc.robot.links[1]->GetUserValue(), start - 2.0f, 1e-4f);
    pendant.mode = Pendant::kJoints7to12;  // a six-joint robot has none of these
    view.poses.clear();
    pendant.OnSpinAxis(1, -1);
    EXPECT_TRUE(view.poses.empty());
}

TEST_F(HandToolsTest, PendantToolAndWorldJogsMoveTheToolAsForwardKinematicsSays) {
    SpatialArm();
    Pendant pendant;
    pendant.document = &doc;
    const Transform before = doc.robot.GetToolWorld();
    Vector x, y, z;
    before.GetAxes(x, y, z);

    // Tool Z up: along the tool's own Z by the position increment.
    pendant.mode = Pendant::kTool;
    pendant.OnSpinAxis(3, -1);
    Transform tool;
    doc.robot.ForwardKinematics(tool);
    const Vector p0 = Position(before);
    ExpectNearVector(Position(tool), Vector(p0.x + 3 * z.x, p0.y + 3 * z.y, p0.z + 3 * z.z), 0.05f);

    // World Rz: the tool turns about the world Z through its own origin.
    pendant.mode = Pendant::kWorld;
    host.boxes.clear();
    const Transform start = doc.robot.GetToolWorld();
    pendant.OnSpinAxis(6, -1);
    doc.robot.ForwardKinematics(tool);
    ExpectNearVector(Position(tool), Position(start), 0.05f);
    Vector sx, sy, sz, tx, ty, tz;
    start.GetAxes(sx, sy, sz);
    tool.GetAxes(tx, ty, tz);
    const double c = std::cos(10.0 * M_PI / 180.0), s = std::sin(10.0 * M_PI / 180.0);
    ExpectNearVector(tx, Vector(float(c * sx.x - s * sx.y), float(s * sx.x + c * sx.y), sx.z), 0.01f);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(HandToolsTest, DhTableWrapsAppliesEditsAndShowsNothingWithoutLinks) {
    Generate(3);
    DhParameters table;
    table.document = &doc;
    ASSERT_TRUE(table.Refresh());
    ASSERT_EQ(table.LinkLines().size(), 3u);
    EXPECT_EQ(table.LinkLines()[1], "2\t    0.0\t   10.0\t    0.0\t   15.0\tRevolute");

    table.SpinLink(+1);  // up on link 1 shows the last
    EXPECT_EQ(table.currentLink, 2);
    table.SpinLink(-1);
    EXPECT_EQ(table.currentLink, 0);

    // A typed d applied before another link is shown; the tool moves with it.
    const Vector toolBefore = Position(doc.robot.GetToolWorld());
    table.d = 4.0f;
    table.editedD = 1;
    table.SelectLink(1);
    EXPECT_EQ(doc.robot.links[0]->parameters.d, 4.0f);
    EXPECT_NEAR(Position(doc.robot.GetToolWorld()).z - toolBefore.z, 4.0f, 1e-4f);
    EXPECT_EQ(table.currentLink, 1);

    table.SpinParameter(3, -1);  // theta up by the rotation increment
    EXPECT_EQ(doc.robot.links[1]->parameters.theta, 25.0f);

    for (int i = 0; i < 3; ++i) table.RemoveLink();
    EXPECT_EQ(doc.robot.LinkCount(), 0);
    EXPECT_FALSE(table.Refresh());
    EXPECT_EQ(table.currentLink, 0);
    EXPECT_TRUE(table.LinkLines().empty());
    table.SpinLink(-1);  // nothing to show, nothing read
    table.Apply();
}

TEST_F(HandToolsTest, JacobianTextHasARowPerVelocityWithAColumnPerJoint) {
    Generate(6);
    const std::string text = JacobianText(doc.robot);
    std::size_t rows = 0;
    for (std::size_t at = text.find("\r\r\n"); at != std::string::npos; at = text.find("\r\r\n", at + 3)) ++rows;
    EXPECT_EQ(rows, 6u);
    EXPECT_EQ(text.size(), 6u * (6u * 12u + 3u));
}

TEST_F(HandToolsTest, RobustnessStatisticsAndTheTrussCheck) {
    Generate(3);
    RobustnessTracker tracker;
    tracker.document = &doc;
    for (float v : {0.2f, 0.5f, 0.3f}) tracker.AddSample(v);
    EXPECT_EQ(tracker.Text(0), "0.200000");
    EXPECT_EQ(tracker.Text(1), "0.500000");
    EXPECT_EQ(tracker.Text(2), "0.333333");
    EXPECT_EQ(tracker.Text(4), "3");
    tracker.Reset();
    EXPECT_EQ(tracker.Text(0), "1000000.000000");
    EXPECT_EQ(tracker.Text(4), "0");
    EXPECT_EQ(tracker.Text(3), "0.300000");

    // Fewer than six linkages: the truss Jacobian is refused.
    EXPECT_FALSE(tracker.SetTruss(true));
    EXPECT_EQ(host.LastBoxText(), RobustnessTracker::kTrussRefusedText);
    EXPECT_EQ(doc.robot.trussJacobian, 0);
    EXPECT_TRUE(tracker.SetTruss(false));
}

}  // namespace
