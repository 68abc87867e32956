/*
 * Checks a robot's joint handling, kinematics, move checks, peer messages and archive records.
 * Most tests build an arm fixture that joins a robot to a fake document, set the joints, call one
 * robot method and then compare the joints, the group transforms and a log of strings. The fake
 * peer is given the document's own log, so document and peer entries land in one list and their
 * relative order can be asserted. Message boxes go to a recording host that is in place for the
 * scope of a case. The record tests compare bytes, and borrow the link list and trajectory
 * portions from those types' own serializers.
 */
#include <gtest/gtest.h>

#include "FakeDocument.h"
#include "support/Bytes.h"
#include "platform/RecordingHost.h"

namespace {

using platform::Icon;

// Compares the three upper rows only, so a difference in row 3 goes unnoticed here and has to be
// checked separately. A tolerance of 0 demands equal values; the default leaves room for float
// rounding along a chain of joint rotations.
void ExpectSameTransform(const Transform& a, const Transform& b, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << i << "," << j;
}

TEST(RobotTest, ConstructionWiresTheMembersToTheRobot) {
    Robot robot;
    // The solver and the trajectory point back at the robot that holds them, so these compare
    // addresses, not contents.
    EXPECT_EQ(robot.solver.robot, &robot);
    EXPECT_EQ(robot.trajectory.GetRobot(), &robot);
    EXPECT_EQ(robot.peerConnected, 0);
    EXPECT_EQ(robot.peer, nullptr);
    EXPECT_EQ(robot.controlMode, Robot::kSimulate);
    EXPECT_EQ(robot.requestPort, 700);
    EXPECT_EQ(robot.sendPort, 701);
}

TEST(RobotTest, SetJointsSetsOnlyTheJointsGiven) {
    ArmFixture f;
    f.robot.SetJoints(Joints({1, 2, 3, 4, 5, 6}));
    // Clears the marks left by the first call, so that the flags read below can come only from the
    // second one.
    for (auto& link : f.robot.links) link->dirty = 0;

    // Three values for six joints: joints 0 to 2 take 10, 20 and 30 and become dirty, while joints
    // 3 to 5 keep 4, 5 and 6 and stay unmarked.
    f.robot.SetJoints(Joints({10, 20, 30}));
    FloatArray out;
    f.robot.GetJoints(out);
    ASSERT_EQ(out.GetSize(), 6);
    const float expected[6] = {10, 20, 30, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
        EXPECT_EQ(f.robot.links[i]->dirty, i < 3 ? 1 : 0) << i;
    }

    // Extra values are ignored.
    f.robot.SetJoints(Joints({-1, -2, -3, -4, -5, -6, -7, -8}));
    f.robot.GetJoints(out);
    EXPECT_EQ(out.GetSize(), 6);
    // The sixth value is the last one used; -7 and -8 have no joint to go to.
    EXPECT_FLOAT_EQ(out[5], -6.0f);
}

TEST(RobotTest, ForwardKinematicsAgreesWithTheGroupTree) {
    ArmFixture f;
    // An offset and a scale on one joint make the two calculations differ if either treats the
    // joint value as the plain angle.
    f.robot.links[2]->offset = 5.0f;
    f.robot.links[2]->scale = 2.0f;
    f.robot.SetJoints(Joints({20, -35, 15, 60, -45, 120}));
    // The world transforms compared below are read from the groups, so the document has to bring
    // them in line with the new joints first.
    f.doc.UpdateRobot(RobotUpdate::Normal);

    Transform tool;
    f.robot.ForwardKinematics(tool);
    ExpectSameTransform(tool, f.doc.groups[f.robot.toolGroup]->worldTransform);
    ExpectSameTransform(tool, f.robot.GetToolWorld());
    // Also compares every intermediate frame, which shows at which link a disagreement starts.
    for (auto& link : f.robot.links) ExpectSameTransform(link->frame, f.doc.groups[link->group]->worldTransform);
}

TEST(RobotTest, ForwardKinematicsAtRestoresTheJoints) {
    ArmFixture f;
    const FloatArray start = Joints({1, 2, 3, 4, 5, 6});
    const FloatArray other = Joints({30, -20, 10, 40, 50, -60});
    // The reference pose comes from really setting the other joints. The robot is then put back to
    // the start, and the call under test has to reach the same pose from there.
    f.robot.SetJoints(other);
    Transform expected;
    f.robot.ForwardKinematics(expected);

    f.robot.SetJoints(start);
    f.doc.UpdateRobot(RobotUpdate::Normal);
    Transform tool;
    f.robot.ForwardKinematicsAt(other, tool);
    ExpectSameTransform(tool, expected, 1e-6f);
    FloatArray now;
    f.robot.GetJoints(now);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(now[i], start[i]);
        // The joint values are back where they began, yet each link has to be marked dirty after
        // the call.
        EXPECT_EQ(f.robot.links[i]->dirty, 1);
    }
}

// One row of the move check table. The log gives the order as well as the content: a limit
// violation is reported before the trial update, while interference can only be reported after it.
// The result is 1 for either finding, and suppressing the message changes neither the result nor
// the status sent.
struct CheckMoveCase {
    const char* what;
    bool outOfLimits;  // joints 2 and 5 outside their limits
    bool interference;
    bool show;
    int expected;
    const char* text;  // of the box, or null when none is shown
    std::vector<std::string> log;
};

TEST(RobotTest, CheckMoveReportsLimitsAndInterference) {
    const char* limits = "Move would violate the position limits\nfor joint(s):  2  5  \n";
    // The table keeps only a pointer into this string, so it has to stay alive and unchanged while
    // the cases run.
    const std::string both = std::string(limits) + "Interference Detected!";
    const CheckMoveCase cases[] = {
        {"limits", true, false, true, 1, limits, {"status 4 id 7", "trial-update"}},
        {"limits and interference", true, true, true, 1, both.c_str(), {"status 4 id 7", "trial-update"}},
        {"interference", false, true, true, 1, "Interference Detected!", {"trial-update", "status 2 id 7"}},
        {"limits, no message", true, false, false, 1, nullptr, {"status 4 id 7", "trial-update"}},
        {"interference, no message", false, true, false, 1, nullptr, {"trial-update", "status 2 id 7"}},
        {"free move", false, false, true, 0, nullptr, {"trial-update"}},
    };
    for (const CheckMoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        ArmFixture f;
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        f.robot.peerConnected = 1;
        f.robot.peer = std::make_unique<FakePeer>(f.doc.log);
        // Reappears as "id 7" in the expected status entries.
        f.robot.requestId = 7;
        for (auto& link : f.robot.links) {
            link->enforceLimits = 1;
            link->lowerLimit = -90.0f;
            link->upperLimit = 90.0f;
        }
        f.doc.interferenceEnabled = true;
        // The lambda refers to the current case, which outlives the fixture created in the same
        // pass of the loop.
        f.doc.interferenceFor = [&c](FakeDocument&) { return c.interference; };
        f.robot.SetJoints(Joints({1, 2, 3, 4, 5, 6}));

        // With limits of -90 and 90, 91 breaks the upper limit of joint 2 and -95 the lower limit
        // of joint 5. Joints 3 and 4 sit exactly on -90 and 90 and must not be listed, so the
        // limits themselves are allowed.
        const FloatArray move = c.outOfLimits ? Joints({0, 91, -90, 90, -95, 0}) : Joints({0, 45, 0, 0, 0, 0});
        EXPECT_EQ(f.robot.CheckMove(move, c.show), c.expected);
        EXPECT_EQ(f.doc.log, c.log);
        if (c.text == nullptr) {
            EXPECT_TRUE(host.boxes.empty());
        } else {
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].text, c.text);
            EXPECT_EQ(host.boxes[0].caption, "Limit Error");
            EXPECT_EQ(host.boxes[0].icon, Icon::Error);
        }
        // The robot's joints are as before the call.
        FloatArray now;
        f.robot.GetJoints(now);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(now[i], float(i + 1));
    }
}

TEST(RobotTest, CheckMoveLooksOnlyAtTheJointsGiven) {
    ArmFixture f;
    for (auto& link : f.robot.links) {
        link->enforceLimits = 1;
        link->upperLimit = 10.0f;
    }
    // Joints 4 to 6 stand at 50, above their limit of 10. The move names only joints 1 and 2, so
    // the others must not make it fail.
    f.robot.SetJoints(Joints({0, 0, 0, 50, 50, 50}));  // the current joints are outside
    EXPECT_EQ(f.robot.CheckMove(Joints({1, 2}), true), 0);
}

// The trial runs only when interference checking and aborting are both switched on. In the first
// two rows interference would be found, yet the result is 0 because nothing is tried.
TEST(RobotTest, TestInterferenceTriesTheJointsAndRestoresThem) {
    struct Case {
        bool enabled, abort, found;
        int expected;
        bool tried;
    } cases[] = {
        {false, true, true, 0, false},
        {true, false, true, 0, false},
        {true, true, false, 0, true},
        {true, true, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.enabled << c.abort << c.found);
        ArmFixture f;
        // A connected peer shares the log, so a message sent during the trial would show up as an
        // extra entry.
        f.robot.peerConnected = 1;
        f.robot.peer = std::make_unique<FakePeer>(f.doc.log);
        f.doc.interferenceEnabled = c.enabled;
        f.doc.abortPaths = c.abort;
        f.doc.interferenceFor = [&c](FakeDocument&) { return c.found; };
        f.robot.SetJoints(Joints({1, 2, 3, 4, 5, 6}));

        EXPECT_EQ(f.robot.TestInterference(Joints({10, 20, 30})), c.expected);
        if (c.tried) {
            // One trial update, with the tried joints in place, and nothing to the peer.
            EXPECT_EQ(f.doc.log, std::vector<std::string>{"trial-update"});
            ASSERT_EQ(f.doc.updatedJoints.size(), 1u);
            EXPECT_FLOAT_EQ(f.doc.updatedJoints[0][0], 10.0f);
            EXPECT_FLOAT_EQ(f.doc.updatedJoints[0][2], 30.0f);
            // The trial was given three joints; the fourth keeps its current value of 4 while the
            // trial runs.
            EXPECT_FLOAT_EQ(f.doc.updatedJoints[0][3], 4.0f);
        } else {
            EXPECT_TRUE(f.doc.log.empty());
        }
        FloatArray now;
        f.robot.GetJoints(now);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(now[i], float(i + 1));
    }
}

// The sign of the result picks the limit: negative for lower, positive for upper, and 0 for no
// box. Its size does not matter, as 5 reads the same as 1. Joint indices count from 0 but the text
// counts from 1, so index 11 is shown as joint 12.
TEST(RobotTest, ReportLimit) {
    struct Case {
        int joint, result;
        const char* text;
    } cases[] = {
        {2, -1, "Move would exceed the lower limit of joint 3"},
        {0, 1, "Move would exceed the upper limit of joint 1"},
        {11, 5, "Move would exceed the upper limit of joint 12"},
        {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        // This robot has no links, so the number in the text has to come from the argument alone.
        Robot robot;
        robot.ReportLimit(c.joint, c.result);
        if (c.text == nullptr) {
            EXPECT_TRUE(host.boxes.empty());
            continue;
        }
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].caption, platform::kAppTitle);
        EXPECT_EQ(host.boxes[0].icon, Icon::Error);
    }
}

// Messages need both a peer object and the connected flag. The status then goes out in all three
// modes tried, the description only in link mode.
TEST(RobotTest, StatusAndDescriptionReachOnlyAConnectedPeer) {
    struct Case {
        bool installed, connected;
        std::uint8_t mode;
        std::vector<std::string> log;
    } cases[] = {
        {false, true, Robot::kLinkMode, {}},
        {true, false, Robot::kLinkMode, {}},
        {true, true, Robot::kSimulate, {"status 3 id 9"}},
        {true, true, Robot::kVal, {"status 3 id 9"}},
        {true, true, Robot::kLinkMode, {"status 3 id 9", "description"}},
    };
    for (const Case& c : cases) {
        // Declared before the robot so that it outlives the peer, which writes to it.
        std::vector<std::string> log;
        Robot robot;
        if (c.installed) robot.peer = std::make_unique<FakePeer>(log);
        robot.peerConnected = c.connected ? 1 : 0;
        robot.controlMode = c.mode;
        // The return value is 1 even when there is no peer to receive the status.
        EXPECT_EQ(robot.SendStatus(Robot::kStatusNoSolution, 9), 1);
        robot.SendRobotDescription();
        EXPECT_EQ(log, c.log);
    }
}

TEST(RobotTest, SetBaseTransformResolvesRedrawsAndDescribes) {
    ArmFixture f;
    f.robot.peerConnected = 1;
    f.robot.peer = std::make_unique<FakePeer>(f.doc.log);
    f.robot.controlMode = Robot::kLinkMode;
    Transform base(0.0f, 90.0f, 0.0f);
    base.SetPosition(Vector(5.0f, 6.0f, 7.0f));
    base.m[3][0] = 3.0f;  // only rotation and translation are taken

    f.robot.SetBaseTransform(base);
    // The order matters: the new base is resolved and redrawn before the peer is told about it.
    EXPECT_EQ(f.doc.log, (std::vector<std::string>{"resolve", "redraw", "description"}));
    Transform got;
    f.robot.GetBaseTransform(got);
    ExpectSameTransform(got, base, 0.0f);
    // The transform comparison above skips row 3, so the stray 3 set in the input is checked here.
    EXPECT_FLOAT_EQ(got.m[3][0], 0.0f);
    ExpectSameTransform(f.robot.GetBaseWorld(), base, 1e-6f);
}

// Either argument may be null, which leaves that part as it was. Each combination causes exactly
// one update, including the one where both are null.
TEST(RobotTest, SetBaseAndJointsUpdatesOnce) {
    struct Case {
        bool base, joints;
    } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        ArmFixture f;
        const Transform before = f.doc.groups[f.robot.baseGroup]->relativeTransform;
        Transform base(0.0f, 0.0f, 45.0f);
        base.SetPosition(Vector(1.0f, 1.0f, 1.0f));
        const FloatArray joints = Joints({5, 6});

        f.robot.SetBaseAndJoints(c.base ? &base : nullptr, c.joints ? &joints : nullptr);
        EXPECT_EQ(f.doc.log, std::vector<std::string>{"update"});
        ExpectSameTransform(f.doc.groups[f.robot.baseGroup]->relativeTransform, c.base ? base : before, 0.0f);
        FloatArray now;
        f.robot.GetJoints(now);
        EXPECT_FLOAT_EQ(now[1], c.joints ? 6.0f : 0.0f);
    }
}

TEST(RobotTest, ScaleAndDeleteLinks) {
    ArmFixture f;
    for (auto& link : f.robot.links) link->dirty = 0;
    // Returns the number of links scaled. The lengths a and d are multiplied and the angle alpha
    // is left alone, since a larger arm keeps its shape.
    EXPECT_EQ(f.robot.Scale(2.5f), 6);
    const auto arm = SixJointArm();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(f.robot.links[i]->parameters.a, arm[i].a * 2.5f);
        EXPECT_FLOAT_EQ(f.robot.links[i]->parameters.d, arm[i].d * 2.5f);
        EXPECT_FLOAT_EQ(f.robot.links[i]->parameters.alpha, arm[i].alpha);
        EXPECT_EQ(f.robot.links[i]->dirty, 1);
    }
    f.robot.DeleteLinks();
    EXPECT_EQ(f.robot.LinkCount(), 0);
    EXPECT_EQ(f.robot.Scale(3.0f), 0);
}

TEST(RobotTest, TrajectoryLimitsComeFromTheLinks) {
    ArmFixture f;
    f.robot.links[1]->velocityLimit = 12.0f;
    f.robot.links[1]->accelerationLimit = 0.5f;
    EXPECT_EQ(f.robot.JointCount(), 6);
    EXPECT_FLOAT_EQ(f.robot.VelocityLimit(1), 12.0f);
    EXPECT_FLOAT_EQ(f.robot.AccelerationLimit(1), 0.5f);
    // Index 6 is one past the last joint and -1 is before the first; both give 0 instead of
    // reading outside the links.
    EXPECT_FLOAT_EQ(f.robot.VelocityLimit(6), 0.0f);
    EXPECT_FLOAT_EQ(f.robot.AccelerationLimit(-1), 0.0f);
}

// ---------------------------------------------------------------- records

std::vector<std::uint8_t> LinkListBytes(int count) {
    // Lets the archive write the list, so the robot record tests need not repeat the link layout
    // and stay valid when it changes. The groups number 4, 5, 6 and so on, which lets a reader's
    // result be told apart link by link.
    std::vector<std::unique_ptr<Link>> links;
    for (int i = 0; i < count; ++i) {
        links.push_back(std::make_unique<Link>());
        links.back()->group = std::uint16_t(i + 4);
    }
    platform::Archive ar;
    ar.ObjectList(links);
    return ar.Bytes();
}

std::vector<std::uint8_t> TrajectoryBytes(float spacing) {
    // Does the same for the trajectory embedded at the end of the robot record; only its spacing
    // differs from the defaults.
    Trajectory t;
    t.cartesianSpacing = spacing;
    platform::Archive ar;
    ar.Embedded(t);
    return ar.Bytes();
}

TEST(RobotTest, RecordBytesAreExact) {
    // Gives the archived fields distinct values where it can, so that two swapped fields of the
    // same width change the bytes.
    Robot robot;
    robot.baseGroup = 1;
    robot.toolGroup = 8;
    robot.iterationLimit = 40;
    robot.lineSteps = 12;
    robot.positionTolerance = 0.02f;
    robot.orientationTolerance = 0.03f;
    robot.minPerturbation = 0.0005f;
    robot.damping = 0.8f;
    robot.revoluteStep = 1.5f;
    robot.prismaticStep = 2.5f;
    robot.stoppingConditions = 3;
    for (int i = 0; i < 2; ++i) {
        robot.links.push_back(std::make_unique<Link>());
        robot.links.back()->group = std::uint16_t(i + 4);
    }
    robot.trajectory.cartesianSpacing = 4.0f;
    // Not archived.
    robot.robustnessThreshold = 0.5f;
    robot.timeScale = 3.0f;

    platform::Archive out;
    robot.Serialize(out);
    Bytes expected;
    // Version 3 first, then four words: base group, tool group, iteration limit and line steps.
    // The six solver floats and the stopping conditions byte follow, then the links and the
    // trajectory.
    expected.U8(3).U16(1).U16(8).U16(40).U16(12);
    expected.Floats({0.02f, 0.03f, 0.0005f, 0.8f, 1.5f, 2.5f}).U8(3);
    expected.Raw(LinkListBytes(2)).Raw(TrajectoryBytes(4.0f));
    EXPECT_EQ(out.Bytes(), expected.b);

    platform::Archive in(out.Bytes());
    Robot back;
    back.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    platform::Archive again;
    back.Serialize(again);
    // Writing the loaded robot again must give the same bytes, which covers every archived field
    // without naming each.
    EXPECT_EQ(again.Bytes(), out.Bytes());
    // Fields outside the record keep their constructed values in the loaded robot, not the 0.5 and
    // 3.0 of the one that was saved.
    EXPECT_FLOAT_EQ(back.robustnessThreshold, 0.001f);
    EXPECT_FLOAT_EQ(back.timeScale, 1.0f);
}

TEST(RobotTest, EveryVersionReads) {
    struct Case {
        std::uint8_t version;
        bool solverApplied;  // the two words and the solver floats
        bool trajectory;
        bool stepsReset;
    } cases[] = {
        {0, false, false, true},
        {1, false, true, true},
        {2, true, true, true},
        {3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        Bytes b;
        // The four words are present in every version. Versions 0 and 1 must still consume 33 and
        // 4 to reach the links, though they keep the defaults of 50 and 10.
        b.U8(c.version).U16(2).U16(9).U16(33).U16(4);
        if (c.version >= 2) b.Floats({0.02f, 0.03f, 0.0005f, 0.8f, 1.5f, 2.5f}).U8(1);
        b.Raw(LinkListBytes(3));
        if (c.trajectory) b.Raw(TrajectoryBytes(7.0f));

        Robot robot;
        // 9 is neither the reset value nor the stored one, so a step that the reader left alone
        // would be noticed.
        robot.revoluteStep = 9.0f;
        robot.prismaticStep = 9.0f;
        platform::Archive in(b.b);
        robot.Serialize(in);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(robot.baseGroup, 2);
        EXPECT_EQ(robot.toolGroup, 9);
        ASSERT_EQ(robot.LinkCount(), 3);
        EXPECT_EQ(robot.links[2]->group, 6);
        EXPECT_EQ(robot.iterationLimit, c.solverApplied ? 33 : 50);
        EXPECT_EQ(robot.lineSteps, c.solverApplied ? 4 : 10);
        EXPECT_FLOAT_EQ(robot.positionTolerance, c.solverApplied ? 0.02f : 0.01f);
        EXPECT_FLOAT_EQ(robot.damping, c.solverApplied ? 0.8f : 1.0f);
        EXPECT_EQ(robot.stoppingConditions, c.solverApplied ? 1 : 7);
        // Version 2 stores steps of 1.5 and 2.5, but they are read past and replaced by 0.5; only
        // version 3 keeps them.
        EXPECT_FLOAT_EQ(robot.revoluteStep, c.stepsReset ? 0.5f : 1.5f);
        EXPECT_FLOAT_EQ(robot.prismaticStep, c.stepsReset ? 0.5f : 2.5f);
        EXPECT_FLOAT_EQ(robot.trajectory.cartesianSpacing, c.trajectory ? 7.0f : 3.0f);
    }
}

TEST(RobotTest, DamagedRecordsAreRefused) {
    Robot robot;
    robot.links.push_back(std::make_unique<Link>());
    platform::Archive out;
    robot.Serialize(out);
    // Cuts the record at every length from empty to one byte short, so each field is at some point
    // the one that runs out.
    for (std::size_t size = 0; size < out.Bytes().size(); ++size) {
        std::vector<std::uint8_t> cut(out.Bytes().begin(), out.Bytes().begin() + std::ptrdiff_t(size));
        platform::Archive in(cut);
        Robot r;
        EXPECT_THROW(r.Serialize(in), platform::ArchiveError) << size;
    }
}

TEST(RobotTest, GroupIndicesThatNameNoGroupAreNeverFollowed) {
    // As a damaged file may leave them: base, tool and link groups past the list.
    ArmFixture f;
    const int groups = f.doc.GroupCount();
    f.robot.baseGroup = 999;
    // The group count itself is the smallest invalid index, which catches a bound check that is
    // off by one.
    f.robot.toolGroup = std::uint16_t(groups);
    f.robot.links[0]->group = 60000;
    std::vector<Transform> before;
    for (auto& g : f.doc.groups) before.push_back(g->relativeTransform);

    Transform tool;
    f.robot.ForwardKinematics(tool);
    // An index that names no group reads as a default transform.
    ExpectSameTransform(f.robot.GetBaseWorld(), Transform(), 0.0f);
    ExpectSameTransform(f.robot.GetToolRelative(), Transform(), 0.0f);
    f.robot.SetBaseTransform(Transform(10.0f, 20.0f, 30.0f));
    f.robot.SetBaseAndJoints(&tool, nullptr);
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    f.robot.MoveToolBy(Transform(0.0f, 0.0f, 5.0f));
    for (int i = 0; i < groups; ++i) {
        bool linkGroup = false;
        // Groups that belong to a link are left out of the comparison, because updating the joints
        // may rightly change them. All others must be exactly as before.
        for (auto& link : f.robot.links) linkGroup = linkGroup || link->group == i;
        if (!linkGroup) ExpectSameTransform(f.doc.groups[i]->relativeTransform, before[i], 0.0f);
    }
}

}  // namespace
