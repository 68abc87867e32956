// The robot's motion commands: path planning into via points, single steps,
// joint moves by control mode, execution and streaming to the peer, stops,
// refused nesting, joint increments, signal waits and slave mode.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "FakeDocument.h"
#include "foundation/CartesianInterpolator.h"
#include "foundation/EulerParameterInterpolator.h"
#include "platform/NumberText.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"

namespace {

// Joins the values with single spaces; an empty array gives an empty string. %g keeps six
// significant digits, so comparing two such texts ignores rounding below that, and 10.0f compares
// as "10".
std::string Text(const FloatArray& values) {
    std::string text;
    for (int i = 0; i < values.GetSize(); ++i) text += platform::Format(i == 0 ? "%g" : " %g", double(values[i]));
    return text;
}

// A peer that logs every message it is sent, one line each.
class RecordingPeer : public PeerLink {
public:
    // Each log line starts with its own word (status, description, mark, joints, move). Tests
    // filter and scan on that word, so changing a prefix or its spacing breaks them.
    void SendStatus(std::uint16_t status, std::uint16_t requestId) override {
        log.push_back(platform::Format("status %d id %d", status, requestId));
    }
    void SendRobotDescription(const Robot&) override { log.push_back("description"); }
    void SendTrajectoryMark(std::uint8_t kind, std::uint16_t sampleCount, float timeSpacing) override {
        log.push_back(platform::Format("mark %d %d %g", kind, sampleCount, double(timeSpacing)));
    }
    void SendJointValues(const FloatArray& joints) override { log.push_back("joints " + Text(joints)); }
    void SendJointMove(const FloatArray& joints, float speed) override {
        log.push_back("move " + Text(joints) + platform::Format(" speed %g", double(speed)));
    }
    std::vector<std::string> log;
};

// A host whose event wait is scripted: each wait runs the next step (a
// peer's message, say) and the script can raise the stop flag.
class WaitingHost : public platform::RecordingHost {
public:
    void WaitForEvents() override {
        // The wait is logged and counted before the script runs, so the script sees 1 on the first
        // wait and may change robot state or raise the stop flag before the waiting loop looks
        // again.
        log.push_back("wait");
        ++waits;
        // An unset script makes the wait return at once. A loop that depends on events would then
        // go round without end, so a test that expects waiting must set onWait.
        if (onWait) onWait(waits);
    }
    int waits = 0;
    std::function<void(int)> onWait;
};

// Three prismatic joints along the world's z, y and x axes, starting at the
// origin with the identity orientation, so Cartesian lines are exact.
std::vector<LinkParameters> Gantry() {
    return {Prismatic(0, 0, 0), Prismatic(-90, 0, 0, 90), Prismatic(90, 0, 0)};
}

std::vector<LinkParameters> ThreeJoints() { return {Revolute(0, 0, 0), Revolute(-90, 0, 0), Revolute(0, 10, 0)}; }

// A robot on its document, brought up to date at the start joints.
struct Rig {
    // Building the robot and setting the start joints write to the document's logs themselves.
    // Clearing them last means a test sees just what the command under test did to the model.
    Rig(const std::vector<LinkParameters>& links, const FloatArray& start) {
        doc.BuildRobot(robot, links);
        robot.SetJointsAndUpdate(start);
        doc.log.clear();
        doc.updatedJoints.clear();
    }
    void ConnectPeer() {
        // The plain pointer is taken before the move, because the unique_ptr is null afterwards.
        // The robot owns the peer from then on, and the connected flag has to be set separately.
        auto recording = std::make_unique<RecordingPeer>();
        peer = recording.get();
        robot.peer = std::move(recording);
        robot.peerConnected = 1;
    }
    // The tool pose the model shows, with the translation replaced.
    Transform ToolAt(float x, float y, float z) const {
        // Works on a copy, so the model's group keeps its pose. Keeping the shown orientation
        // matters for the Gantry, whose sliding joints can reach a new position but not a new
        // rotation.
        Transform pose = doc.groups[robot.toolGroup]->worldTransform;
        pose.SetPosition(Vector(x, y, z));
        return pose;
    }
    Vector PositionAt(const FloatArray& joints) {
        Transform pose;
        robot.ForwardKinematicsAt(joints, pose);
        Vector p;
        return pose.GetPosition(p);
    }
    // Via points store joint values, not poses, so the position is recovered by running forward
    // kinematics on the stored joints.
    Vector ViaPosition(int k) { return PositionAt(*robot.trajectory.ViaPoints()[k]); }
    FloatArray Current() const {
        FloatArray joints;
        robot.GetJoints(joints);
        return joints;
    }
    std::string CurrentText() const { return Text(Current()); }
    // The tool pose the model shows against forward kinematics of the joints.
    void ExpectModelMatchesJoints() {
        Transform fromJoints;
        robot.ForwardKinematics(fromJoints);
        const Transform& shown = doc.groups[robot.toolGroup]->worldTransform;
        // Catches a command that changes the joints without updating the model, or the reverse.
        // Small tolerances are needed because the two poses are reached by different chains of
        // float arithmetic.
        EXPECT_LT(DistanceBetween(fromJoints, shown), 1e-4);
        EXPECT_LT(AngleBetween(fromJoints, shown), 1e-3);
    }

    // Members are destroyed in reverse order, so the robot goes first, while the document it was
    // built on still exists.
    FakeDocument doc;
    Robot robot;
    // Not owned; null until ConnectPeer runs. Tests that also run without a peer must check their
    // own withPeer before reading its log.
    RecordingPeer* peer = nullptr;
};

class MotionTest : public ::testing::Test {
protected:
    // The stop flag is shared by the whole process, not held by a robot. It is cleared before and
    // after each test so that a stop raised in one cannot end a motion in the next.
    void SetUp() override { platform::StopFlag::Clear(); }
    void TearDown() override { platform::StopFlag::Clear(); }

    // Forgets what the host saw, between the cases of a table.
    void ResetHost() {
        host.log.clear();
        host.statusTexts.clear();
        host.boxes.clear();
        host.pumpCount = 0;
        host.waits = 0;
        // The hooks often capture locals of the previous case by reference. They have to be
        // dropped before the next case pumps or waits, or they would touch objects that no longer
        // exist.
        host.onPump = nullptr;
        host.onWait = nullptr;
        platform::StopFlag::Clear();
    }

    WaitingHost host;
    // Declared after host, so it is set up once the host exists and is taken down before the host
    // is destroyed.
    platform::ScopedHost scope{host};
};

// ---------------------------------------------------------------- paths

TEST_F(MotionTest, PathMoveChoosesTheViaPointCountAndSegmentTimes) {
    struct Case {
        const char* name;
        float distance, spacing;
        std::uint16_t minimal;
        float velocity;
        bool extends;  // the trajectory already holds a via point
        // The number of steps between start and target. Length 30 at spacing 3 gives 11 steps,
        // while lengths 12 and 0 give 5, the minimal count in those cases.
        int n;
        // Total time for the path, distance over velocity: 12 at 6 takes 2 s and 30 at 6 takes 5
        // s. With velocity 0 there is nothing to divide by and the path takes 1 s.
        float time;
    };
    const Case cases[] = {
        {"length 12 on an empty trajectory", 12, 3, 5, 6, false, 5, 2},
        {"length 12 extending a trajectory", 12, 3, 5, 6, true, 5, 2},
        {"length 30", 30, 3, 5, 6, false, 11, 5},
        {"zero length", 0, 3, 5, 6, false, 5, 0},
        {"no spacing takes the minimal count", 30, 0, 4, 6, false, 4, 5},
        {"no velocity takes one second", 12, 3, 5, 0, false, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(Gantry(), Joints({0, 0, 0}));
        Trajectory& trajectory = rig.robot.trajectory;
        trajectory.cartesianSpacing = c.spacing;
        trajectory.minimalCount = c.minimal;
        trajectory.cartesianVelocity = c.velocity;
        if (c.extends) trajectory.AddViaPoint(std::make_unique<FloatArray>(rig.Current()), 0.0f);
        const int before = trajectory.ViaPoints().GetSize();

        ASSERT_EQ(rig.robot.PathMove(rig.ToolAt(c.distance, 0, 0)), 0);

        // On an empty trajectory the start is stored too, giving n + 1 points at fractions 0/n to
        // n/n. When extending, the start is already the last via point, so the new ones run from
        // 1/n to n/n.
        const int count = c.extends ? c.n : c.n + 1;
        ASSERT_EQ(trajectory.ViaPoints().GetSize(), before + count);
        for (int k = 0; k < count; ++k) {
            const float s = float(c.extends ? k + 1 : k) / float(c.n);
            // The total is shared evenly among the points added, the start included. For length 12
            // that is 2 s over 6 points, 1/3 s each, on an empty trajectory, and 2 s over 5
            // points, 0.4 s each, when extending.
            EXPECT_FLOAT_EQ(trajectory.SegmentTimes()[before + k], c.time / float(count));
            const Vector p = rig.ViaPosition(before + k);
            EXPECT_NEAR(p.x, c.distance * s, 0.01);
            EXPECT_NEAR(p.y, 0.0, 0.01);
            EXPECT_NEAR(p.z, 0.0, 0.01);
            EXPECT_EQ(trajectory.ViaPoints()[before + k]->GetSize(), 3);
        }
        // The status counts from zero over the whole trajectory, not over this move. One old point
        // plus five new ones ends at "Via Point 5", the same as six points on an empty trajectory.
        EXPECT_EQ(host.LastStatus(), platform::Format("Via Point %d", before + count - 1));
        // Planned only: the model follows the last solution once, without a redraw.
        EXPECT_EQ(rig.doc.log, std::vector<std::string>{"update"});
        // Planning leaves the robot's joints at the last via point, so a following move continues
        // from the end of this one.
        EXPECT_EQ(rig.CurrentText(), Text(*trajectory.ViaPoints()[before + count - 1]));
        rig.ExpectModelMatchesJoints();
        EXPECT_EQ(rig.robot.busy, 0);
    }
}

TEST_F(MotionTest, JointInterpolationMakesASingleStep) {
    struct Case {
        const char* name;
        bool extends;
        bool onlyShowViaPoints;
        std::vector<std::string> docLog;
    };
    const Case cases[] = {
        {"empty trajectory gets the start", false, false, {"update"}},
        {"extending appends the target", true, false, {"update"}},
        {"showing via points redraws", false, true, {"update", "redraw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(Gantry(), Joints({0, 0, 0}));
        // With position interpolation 0, PathMove goes to the target in one step and ignores
        // spacing and minimal count, so no intermediate points appear.
        rig.robot.positionInterpolation = 0;
        rig.robot.onlyShowViaPoints = c.onlyShowViaPoints ? 1 : 0;
        if (c.extends) rig.robot.trajectory.AddViaPoint(std::make_unique<FloatArray>(rig.Current()), 0.0f);

        ASSERT_EQ(rig.robot.PathMove(rig.ToolAt(7, -2, 4)), 0);

        // One via point for the target, preceded by the start on an empty trajectory.
        const FloatArray& times = rig.robot.trajectory.SegmentTimes();
        // Both ways lead to two points: either the move stores the start itself, or the test
        // stored it beforehand and the move adds just the target. The start carries time 0 and the
        // step 1 s.
        ASSERT_EQ(times.GetSize(), 2);
        EXPECT_FLOAT_EQ(times[0], 0.0f);
        EXPECT_FLOAT_EQ(times[1], 1.0f);
        const Vector p = rig.ViaPosition(1);
        EXPECT_NEAR(p.x, 7, 0.01);
        EXPECT_NEAR(p.y, -2, 0.01);
        EXPECT_NEAR(p.z, 4, 0.01);
        EXPECT_EQ(rig.doc.log, c.docLog);
        EXPECT_EQ(host.LastStatus(), "Via Point 1");
        rig.ExpectModelMatchesJoints();
    }
}

TEST_F(MotionTest, PathCountIsBoundedAndTheStatusBarSaysSo) {
    struct Case {
        const char* name;
        float spacing;
        std::uint16_t minimal;
        int n;
        const char* status;
    };
    const Case cases[] = {
        {"no spacing and no minimal count", 0.0f, 0, 1, "Via point count raised to 1."},
        {"a spacing too fine for 16-bit counts", 0.0001f, 5, Robot::kMaxPathCount,
         "Via point count limited to 65535."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(Gantry(), Joints({0, 0, 0}));
        rig.robot.trajectory.cartesianSpacing = c.spacing;
        rig.robot.trajectory.minimalCount = c.minimal;
        // Stop after the first via point; its segment time tells the count.
        host.onPump = [](int) { platform::StopFlag::Set(); };

        ASSERT_EQ(rig.robot.PathMove(rig.ToolAt(12, 0, 0)), 0);

        // The notice about the count comes after the via point's own text. In the other order the
        // progress texts would overwrite it and the user would not see it.
        EXPECT_EQ(host.statusTexts, (std::vector<std::string>{"Via Point 0", c.status}));
        ASSERT_EQ(rig.robot.trajectory.SegmentTimes().GetSize(), 1);
        // The path takes 2 s in total, shared by n + 1 points. One step gives 2/2 = 1 s; the upper
        // bound gives 2/65536 s. Length 12 at spacing 0.0001 would need about 120000 steps, far
        // above what 16 bits hold.
        EXPECT_FLOAT_EQ(rig.robot.trajectory.SegmentTimes()[0], float(2.0 / (c.n + 1)));
    }
}

TEST_F(MotionTest, StopAfterKViaPointsKeepsThemAndExecutesNothing) {
    const std::uint8_t modes[] = {Robot::kSimulate, Robot::kLinkMode};
    for (const std::uint8_t mode : modes) {
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", stop after " + std::to_string(k));
            ResetHost();
            Rig rig(SixJointArm(), Joints({20, -35, 15, 60, -45, 120}));
            rig.robot.controlMode = mode;
            rig.ConnectPeer();
            // Copied before planning, since PathMove brings the model up to date and so changes
            // the group's pose.
            const Transform start = rig.doc.groups[rig.robot.toolGroup]->worldTransform;
            Vector p;
            start.GetPosition(p);
            // Length 10.4 with spacing 3: six via points unless stopped.
            const Transform target = rig.ToolAt(p.x + 6.0f, p.y - 6.0f, p.z + 6.0f);
            // The host is pumped once per via point, so raising the flag at pump k leaves exactly
            // k points. The k is captured by value because the hook outlives this statement.
            host.onPump = [k](int pumps) {
                if (pumps >= k) platform::StopFlag::Set();
            };

            ASSERT_EQ(rig.robot.PathMove(target), 0);

            ASSERT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), k);
            EXPECT_EQ(rig.CurrentText(), Text(*rig.robot.trajectory.ViaPoints()[k - 1]));
            // The model is brought up to date with the last solution, without a redraw.
            EXPECT_EQ(rig.doc.log, std::vector<std::string>{"update"});
            rig.ExpectModelMatchesJoints();

            const std::string joints = rig.CurrentText();
            rig.doc.log.clear();
            // The stop raised during planning is still set here. ExecuteTrajectory returns 0
            // without clearing it, so planning followed directly by execution does not run a path
            // the user has already stopped.
            EXPECT_EQ(rig.robot.ExecuteTrajectory(), 0);
            EXPECT_TRUE(platform::StopFlag::IsSet());
            EXPECT_EQ(rig.CurrentText(), joints);
            EXPECT_TRUE(rig.doc.log.empty());
            EXPECT_TRUE(rig.peer->log.empty());
            EXPECT_EQ(rig.robot.playing, 0);
        }
    }
}

TEST_F(MotionTest, ViaPointWithoutSolutionReturnsTheJointsToTheStart) {
    struct Case {
        const char* name;
        bool withPeer;
        bool onlyShowViaPoints;
        std::vector<std::string> boxes;
        std::vector<std::string> peerLog;
        // Showing via points logs "update" and "redraw" for the start, then one more "update" when
        // the joints are put back. Without it the model was not touched during planning, so
        // nothing has to be restored in it.
        std::vector<std::string> docLog;
    };
    const Case cases[] = {
        {"no peer: a box", false, false, {"No Inverse Kinematic Solution Found."}, {}, {}},
        {"a peer is told instead", true, false, {}, {"status 3 id 7"}, {}},
        {"via points shown on the way", false, true, {"No Inverse Kinematic Solution Found."}, {},
         {"update", "redraw", "update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(Gantry(), Joints({1, 2, 3}));
        // The peer's status message carries this id back, which is why the expected line ends in
        // "id 7".
        rig.robot.requestId = 7;
        rig.robot.onlyShowViaPoints = c.onlyShowViaPoints ? 1 : 0;
        if (c.withPeer) rig.ConnectPeer();
        // Sliding joints cannot turn the tool: only the start has a solution.
        Transform target = rig.doc.groups[rig.robot.toolGroup]->worldTransform;
        const Transform turn(0.0f, 0.0f, 60.0f);
        // The target is both operand and result, so this relies on Product working when its output
        // is one of its inputs.
        target.Product(target, turn);

        EXPECT_EQ(rig.robot.PathMove(target), 2);

        // The start was solved before the failure and stays in the trajectory, even though the
        // joints go back. A failed move therefore does not leave the trajectory as it found it.
        EXPECT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), 1);
        EXPECT_EQ(rig.CurrentText(), "1 2 3");
        std::vector<std::string> boxes;
        for (const auto& box : host.boxes) boxes.push_back(box.text);
        EXPECT_EQ(boxes, c.boxes);
        if (c.withPeer) {
            EXPECT_EQ(rig.peer->log, c.peerLog);
        }
        EXPECT_EQ(rig.doc.log, c.docLog);
        rig.ExpectModelMatchesJoints();
        EXPECT_EQ(rig.robot.busy, 0);
    }
}

TEST_F(MotionTest, ViaPointBeyondALimitIsRefused) {
    Rig rig(Gantry(), Joints({0, 0, 0}));
    Link& slide = *rig.robot.links[2];
    slide.enforceLimits = 1;
    // The limits are symmetrical so the test holds whichever way the slide points; the sign is
    // found from forward kinematics just below.
    slide.lowerLimit = -20.0f;
    slide.upperLimit = 20.0f;
    const float direction = rig.PositionAt(Joints({0, 0, 1})).x;  // the slide runs along ±x
    ASSERT_NEAR(std::fabs(direction), 1.0f, 1e-5);

    // Spacing 3 over 30: eleven steps of 30/11; the start and seven steps fit within 20.
    EXPECT_EQ(rig.robot.PathMove(rig.ToolAt(30.0f * direction, 0, 0)), 3);

    // Step 7 lies at 7 * 30/11 = 19.1, inside the limit, and step 8 at 21.8, outside it. The seven
    // steps and the start make eight points, which stay although the joints return to zero.
    EXPECT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), 8);
    EXPECT_EQ(rig.CurrentText(), "0 0 0");
    // The limit is reported first, then the missing solution that follows from it. The result is 3
    // for a limit, against 2 when the pose cannot be reached at all.
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].caption, "Limit Error");
    EXPECT_EQ(host.boxes[1].text, "No Inverse Kinematic Solution Found.");
}

// ---------------------------------------------------------------- joint moves

TEST_F(MotionTest, JointMoveByMode) {
    struct Case {
        const char* name;
        std::uint8_t mode;
        bool withPeer;
        FloatArray joints;
        // 0 means moved or sent, 1 that no peer is connected, 3 that a limit refused the move.
        int result;
        std::string after;  // the joints afterwards
        // A simulated move on an empty trajectory stores the start and the target, hence 2. Moves
        // sent to the peer store nothing and leave the robot's own joints as they were.
        int viaPoints;
        std::vector<std::string> moves;  // joint moves the peer got
        std::string box;
        std::string status;
    };
    const std::string noPeer = "No peer is connected to the Link.";
    const Case cases[] = {
        {"simulate moves the model", Robot::kSimulate, true, Joints({10, 20, 30}), 0, "10 20 30", 2, {}, "", ""},
        {"simulate refuses a limit", Robot::kSimulate, true, Joints({10, 95, 30}), 3, "1 2 3", 0, {}, "Limit Error", ""},
        {"val sends the move", Robot::kVal, true, Joints({10, 20, 30}), 0, "1 2 3", 0, {"move 10 20 30 speed 0.5"}, "",
         ""},
        {"link sends the move", Robot::kLinkMode, true, Joints({10, 20, 30}), 0, "1 2 3", 0, {"move 10 20 30 speed 0.5"},
         "", ""},
        {"missing joints keep their values", Robot::kLinkMode, true, Joints({10}), 0, "1 2 3", 0,
         {"move 10 2 3 speed 0.5"}, "", ""},
        {"val without a peer fails", Robot::kVal, false, Joints({10, 20, 30}), 1, "1 2 3", 0, {}, "", noPeer},
        {"link without a peer fails", Robot::kLinkMode, false, Joints({10, 20, 30}), 1, "1 2 3", 0, {}, "", noPeer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(ThreeJoints(), Joints({1, 2, 3}));
        Link& elbow = *rig.robot.links[1];
        elbow.enforceLimits = 1;
        elbow.lowerLimit = -90.0f;
        elbow.upperLimit = 90.0f;
        rig.robot.controlMode = c.mode;
        if (c.withPeer) rig.ConnectPeer();

        EXPECT_EQ(rig.robot.JointMove(c.joints, 0.5f), c.result);

        EXPECT_EQ(rig.CurrentText(), c.after);
        EXPECT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), c.viaPoints);
        if (c.withPeer) {
            // Picks out the joint moves alone, so other messages to the peer do not disturb the
            // comparison.
            std::vector<std::string> moves;
            for (const auto& line : rig.peer->log)
                if (line.rfind("move", 0) == 0) moves.push_back(line);
            EXPECT_EQ(moves, c.moves);
        }
        EXPECT_EQ(host.boxes.empty() ? std::string() : host.boxes.back().caption, c.box);
        EXPECT_EQ(host.LastStatus(), c.status);
        // Only a simulated move touches the model, and then without a redraw.
        const bool moved = c.mode == Robot::kSimulate && c.result == 0;
        EXPECT_EQ(rig.doc.log, moved ? std::vector<std::string>{"update"} : std::vector<std::string>{});
        rig.ExpectModelMatchesJoints();
    }
}

TEST_F(MotionTest, JointMovesAppendFullJointVectors) {
    Rig rig(ThreeJoints(), Joints({1, 2, 3}));

    ASSERT_EQ(rig.robot.JointMoveLocal(Joints({10, 20, 30})), 0);
    // One value is given for three joints. The others are filled from the current joints, left at
    // 10 20 30 by the first move, so the stored point is -5 20 30. The start is not stored a
    // second time.
    ASSERT_EQ(rig.robot.JointMoveLocal(Joints({-5})), 0);

    const Trajectory& t = rig.robot.trajectory;
    const char* expected[] = {"1 2 3", "10 20 30", "-5 20 30"};
    const float times[] = {0.0f, 1.0f, 1.0f};
    ASSERT_EQ(t.ViaPoints().GetSize(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Text(*t.ViaPoints()[k]), expected[k]);
        EXPECT_FLOAT_EQ(t.SegmentTimes()[k], times[k]);
    }
    EXPECT_EQ(rig.doc.log, (std::vector<std::string>{"update", "update"}));
    rig.ExpectModelMatchesJoints();
}

TEST_F(MotionTest, IncrementJointIgnoresLimitsAndIndicesThatNameNoJoint) {
    struct Case {
        const char* name;
        // Counted from zero, so with three joints the index 3 is already out of range. Such an
        // index changes nothing and does not update the model.
        int joint;
        float increment;
        std::string after;
        std::vector<std::string> docLog;
    };
    const Case cases[] = {
        {"past the enforced limit", 1, 100.0f, "1 102 3", {"update", "redraw"}},
        {"first joint, negative", 0, -4.0f, "-3 2 3", {"update", "redraw"}},
        {"index equal to the link count", 3, 1.0f, "1 2 3", {}},
        {"negative index", -1, 1.0f, "1 2 3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(ThreeJoints(), Joints({1, 2, 3}));
        // The limit of 90 is enforced, yet 2 + 100 = 102 is accepted: IncrementJoint does not
        // check limits as JointMoveLocal does. Unlike the planned moves, it also redraws.
        rig.robot.links[1]->enforceLimits = 1;
        rig.robot.links[1]->upperLimit = 90.0f;

        rig.robot.IncrementJoint(c.joint, c.increment);

        EXPECT_EQ(rig.CurrentText(), c.after);
        EXPECT_EQ(rig.doc.log, c.docLog);
        rig.ExpectModelMatchesJoints();
    }
}

// ---------------------------------------------------------------- execution

TEST_F(MotionTest, ExecuteTrajectoryByMode) {
    struct Case {
        const char* name;
        // The mode is matched as a whole value: 5 ends without streaming, just as the unknown mode
        // 2 does. A test on single bits would change that.
        std::uint8_t mode;
        bool withPeer;
        int result;
        bool streams;
        std::string status;
    };
    const std::string noPeer = "No peer is connected to the Link.";
    const Case cases[] = {
        {"val times and ends", Robot::kVal, true, 1, false, ""},
        {"an unknown mode ends", 2, true, 1, false, ""},
        {"val with the link bit ends", 5, true, 1, false, ""},
        {"link streams", Robot::kLinkMode, true, 0, true, ""},
        {"link without a peer fails", Robot::kLinkMode, false, 1, false, noPeer},
        {"val without a peer fails", Robot::kVal, false, 1, false, noPeer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig({Revolute(0, 0, 0), Revolute(-90, 0, 0)}, Joints({0, 0}));
        rig.robot.controlMode = c.mode;
        if (c.withPeer) rig.ConnectPeer();
        rig.robot.trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({0, 0})), 0.0f);
        // The slowest joint sets the segment time: 90 at 10 per second takes 9 s, and 30 takes 3
        // s, so the segment gets 9 s. The 1 s passed in here is overwritten when the trajectory is
        // timed.
        rig.robot.trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({90, -30})), 1.0f);

        EXPECT_EQ(rig.robot.ExecuteTrajectory(), c.result);

        // Timed in every mode: 90 at 10 per second takes 9 s.
        EXPECT_TRUE(rig.robot.trajectory.IsTimed());
        EXPECT_FLOAT_EQ(rig.robot.trajectory.SegmentTimes()[1], 9.0f);
        if (c.withPeer) {
            EXPECT_EQ(!rig.peer->log.empty(), c.streams);
        }
        EXPECT_EQ(host.LastStatus(), c.status);
        // Sending samples to the peer, or refusing to, does not move the local model; only the
        // peer is expected to move.
        EXPECT_TRUE(rig.doc.log.empty());  // the model stays where it is
        EXPECT_EQ(rig.CurrentText(), "0 0");
    }
}

TEST_F(MotionTest, LinkModeStreamsTheSamplesBetweenMarks) {
    // The robot's third joint starts at 7. The planned samples have just two joints, so the 7 in
    // each streamed message comes from the robot's own joints.
    Rig rig(ThreeJoints(), Joints({0, 0, 7}));
    rig.robot.controlMode = Robot::kLinkMode;
    rig.ConnectPeer();
    for (auto& link : rig.robot.links) link->accelerationLimit = 0.0f;  // blends take no time
    Trajectory& trajectory = rig.robot.trajectory;
    trajectory.timeSpacing = 0.5f;
    trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({0, 0, 7})), 0.0f);
    trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({10, -10, 7})), 1.0f);
    // A short via point: the plan covers two joints, the third keeps its value.
    trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({20, -20})), 1.0f);

    ASSERT_EQ(rig.robot.ExecuteTrajectory(), 0);

    // Total 2 s: samples every 0.5 s up to 2.5 s, the last two at the end pose.
    const std::vector<std::string> expected = {
        "mark 1 6 0.5",    "joints 0 0 7",    "joints 5 -5 7", "joints 10 -10 7",
        "joints 15 -15 7", "joints 20 -20 7", "joints 20 -20 7", "mark 2 0 0",
    };
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(rig.peer->log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        float got[3], want[3];
        // Scan returns how many values it read, so 3 singles out the joint lines. Marks fail the
        // match and are compared as exact text instead.
        if (platform::Scan(expected[i].c_str(), "joints %f %f %f", &want[0], &want[1], &want[2]) == 3) {
            // Within the rounding of the instantaneous blends.
            ASSERT_EQ(platform::Scan(rig.peer->log[i].c_str(), "joints %f %f %f", &got[0], &got[1], &got[2]), 3);
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[j], want[j], 1e-3);
        } else {
            EXPECT_EQ(rig.peer->log[i], expected[i]);
        }
    }
    EXPECT_TRUE(rig.doc.log.empty());
}

// ---------------------------------------------------------------- nesting

TEST_F(MotionTest, MotionCommandsAreRefusedWhileAPathIsPlanned) {
    struct Case {
        const char* name;
        std::function<int(Robot&)> command;
        int result;
    };
    const Case cases[] = {
        {"path move", [](Robot& r) { return r.PathMove(Transform()); }, 3},
        {"run path",
         [](Robot& r) {
             CartesianInterpolator position;
             EulerParameterInterpolator orientation;
             return r.RunPath(position, orientation, 3, 1.0f);
         },
         3},
        {"step move", [](Robot& r) { return r.StepMove(Transform()); }, 3},
        {"local joint move", [](Robot& r) { return r.JointMoveLocal(Joints({5, 5, 5})); }, 3},
        {"joint move", [](Robot& r) { return r.JointMove(Joints({5, 5, 5}), 1.0f); }, 3},
        {"execute", [](Robot& r) { return r.ExecuteTrajectory(); }, 1},
        {"playback", [](Robot& r) { return r.PlayTrajectory(); }, 1},
        {"increment",
         [](Robot& r) {
             // IncrementJoint returns nothing, so the 0 merely fits the table. The refusal shows
             // in the status text and in the unchanged joints.
             r.IncrementJoint(0, 5.0f);
             return 0;
         },
         0},
        {"slave mode",
         [](Robot& r) {
             // Slave mode returns at once in simulate mode, which would hide whether nesting was
             // refused. The mode is switched for this call and put back so that the outer path
             // goes on as it began.
             r.controlMode = Robot::kLinkMode;
             r.RunSlaveMode();
             r.controlMode = Robot::kSimulate;
             return 0;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Rig rig(Gantry(), Joints({0, 0, 0}));
        // Stays -1 if the hook does not run, which matches none of the expected results, so a path
        // that stopped pumping would fail the test.
        int nested = -1;
        std::string status;
        host.onPump = [&](int pumps) {
            // By the second pump the path is under way with via points stored. Later pumps are
            // ignored, so the nested command is issued once per case.
            if (pumps != 2) return;
            const int viaPoints = rig.robot.trajectory.ViaPoints().GetSize();
            const std::string joints = rig.CurrentText();
            const std::size_t shown = rig.doc.log.size();
            nested = c.command(rig.robot);
            // Read at once, since the outer path soon overwrites the status with its next via
            // point text.
            status = host.LastStatus();
            EXPECT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), viaPoints);
            EXPECT_EQ(rig.CurrentText(), joints);
            EXPECT_EQ(rig.doc.log.size(), shown);
            // Slave mode sleeps on the event wait, so a count of zero shows that it did not enter
            // its loop.
            EXPECT_EQ(host.waits, 0);
        };

        ASSERT_EQ(rig.robot.PathMove(rig.ToolAt(12, 0, 0)), 0);

        EXPECT_EQ(nested, c.result);
        EXPECT_EQ(status, "Another motion is still running.");
        EXPECT_EQ(rig.robot.trajectory.ViaPoints().GetSize(), 6);  // the outer path is whole
        // The outer path clears the flag when it ends; left set, it would refuse every later
        // motion.
        EXPECT_EQ(rig.robot.motionRunning, 0);
    }
}

// ---------------------------------------------------------------- waiting

TEST_F(MotionTest, WaitForSignalEndsOnTheSignalOrAStop) {
    struct Case {
        const char* name;
        int signal;
        std::vector<int> delivered;  // the peer's last signal after each wait
        int stopAtWait;              // 0: never
        int waits;
    };
    const Case cases[] = {
        {"minus one returns at once", -1, {}, 0, 0},
        {"the awaited signal ends it", 5, {3, 4, 5, 6}, 0, 3},
        {"a stop ends it", 5, {3, 3, 3, 3}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        Robot robot;
        // A stale value from before the call. WaitForSignal must reset it to -1 first, or an old
        // signal could be taken for the awaited one.
        robot.lastPeerSignal = 9;
        host.onWait = [&](int waits) {
            // The first wait finds -1, and each later one finds what the previous wait delivered.
            // This shows that the reset happens once, before the loop; resetting on every pass
            // could drop a signal.
            EXPECT_EQ(robot.lastPeerSignal, waits == 1 ? -1 : c.delivered[std::size_t(waits - 2)]);
            robot.lastPeerSignal = c.delivered[std::size_t(waits - 1)];
            // The flag goes up during the second wait and no third follows, so it is looked at
            // after each wait. The signal is still 3 then, so the stop alone ends the loop.
            if (waits == c.stopAtWait) platform::StopFlag::Set();
        };

        robot.WaitForSignal(c.signal);

        // It sleeps on the event wait and never spins on the pump.
        EXPECT_EQ(host.waits, c.waits);
        EXPECT_EQ(host.pumpCount, 0);
        if (c.waits == 0) {
            // Even when there is nothing to wait for, the last signal is reset before the call
            // returns.
            EXPECT_EQ(robot.lastPeerSignal, -1);
        }
        // The flag stays set after the wait, so the caller can tell a stop from the signal and end
        // its own sequence too.
        EXPECT_EQ(platform::StopFlag::IsSet(), c.stopAtWait != 0);  // never cleared here
    }
}

TEST_F(MotionTest, SlaveModeWaitsAndFollowsOnlyThePeersJointMessages) {
    Rig rig(ThreeJoints(), Joints({1, 2, 3}));
    rig.robot.controlMode = Robot::kLinkMode;
    platform::StopFlag::Set();  // a stop left from before does not end it before it starts
    // Each wait delivers one event: the peer's joint values, or something else.
    host.onWait = [&](int waits) {
        // Waits 1 and 3 deliver nothing that concerns the joints, so they must not update the
        // model. Five waits therefore give just two pairs of update and redraw.
        if (waits == 2) rig.robot.SetJoints(Joints({10, 20, 30}));
        if (waits == 4) rig.robot.SetJoints(Joints({-1, -2, -3}));
        if (waits == 5) platform::StopFlag::Set();
    };

    rig.robot.RunSlaveMode();

    EXPECT_EQ(host.waits, 5);
    EXPECT_EQ(host.pumpCount, 0);  // it waited rather than spun
    EXPECT_EQ(rig.doc.log, (std::vector<std::string>{"update", "redraw", "update", "redraw"}));
    ASSERT_EQ(rig.doc.updatedJoints.size(), 2u);
    EXPECT_EQ(Text(rig.doc.updatedJoints[0]), "10 20 30");
    EXPECT_EQ(Text(rig.doc.updatedJoints[1]), "-1 -2 -3");
    rig.ExpectModelMatchesJoints();

    // In "SIMULATE" mode there is nothing to follow.
    ResetHost();
    rig.robot.controlMode = Robot::kSimulate;
    rig.robot.RunSlaveMode();
    EXPECT_EQ(host.waits, 0);
    EXPECT_EQ(rig.doc.log.size(), 4u);
}

}  // namespace
