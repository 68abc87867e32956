// The statements that move the robot, warp and interpolate to stored states,
// change the control mode and talk to the peer, on a generated robot.

#include <cmath>
#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "robot/PeerLink.h"
#include "robot/Robot.h"

namespace {

// Runs short programs on the generated three-joint robot and checks the joints, the message boxes,
// the observer's lines and what goes to a peer. FakePeer turns calls into strings in the order
// they arrive, and RobotStatementTest adds helpers for setting, reading and comparing joints. Many
// programs end in "note after": its line reaches the observer only when the run got past the
// statement before it. Names, the trajectory and the control mode outlive a Run, so later runs in
// a test can build on earlier ones or must reset them.
class FakePeer : public PeerLink {
public:
    std::vector<std::string> sent;
    void SendStatus(std::uint16_t status, std::uint16_t) override { sent.push_back("status " + std::to_string(status)); }
    void SendRobotDescription(const Robot&) override { sent.push_back("description"); }
    void SendTrajectoryMark(std::uint8_t kind, std::uint16_t, float) override {
        sent.push_back("mark " + std::to_string(kind));
    }
    void SendJointValues(const FloatArray&) override { sent.push_back("joints"); }
    void SendJointMove(const FloatArray& joints, float speed) override {
        // Both numbers are cut to whole ones, so a speed of 2.7 is recorded as 2. The joint list
        // must not be empty.
        sent.push_back("move " + std::to_string(int(joints[0])) + " " + std::to_string(int(speed)));
    }
    void SendRelay(std::uint16_t relay, std::uint8_t value) override {
        sent.push_back("relay " + std::to_string(relay) + " " + std::to_string(value));
    }
    void SendPeripheralValue(std::uint16_t device, float value) override {
        // The value is written with six decimals, so 2.5 becomes "2.500000".
        sent.push_back("peripheral " + std::to_string(device) + " " + std::to_string(value));
    }
};

class RobotStatementTest : public LanguageTest {
public:
    // Public because StepRecorder is not derived from this class and cannot call the protected
    // Joints.
    std::vector<float> CurrentJoints() const { return Joints(); }

protected:
    std::vector<float> Joints() const {
        FloatArray j;
        doc.robot.GetJoints(j);
        std::vector<float> out;
        for (int i = 0; i < j.GetSize(); ++i) out.push_back(j[i]);
        return out;
    }
    void SetJoints(std::vector<float> values) {
        FloatArray j;
        for (std::size_t i = 0; i < values.size(); ++i) j.SetAtGrow(int(i), values[i]);
        doc.robot.SetJointsAndUpdate(j);
    }
    // The robot takes ownership and the returned pointer is only for looking at what was sent, so
    // it is valid as long as the robot keeps this peer. The connected flag is set separately,
    // because the peer object alone does not count as a connection.
    FakePeer* ConnectPeer() {
        auto peer = std::make_unique<FakePeer>();
        FakePeer* raw = peer.get();
        doc.robot.peer = std::move(peer);
        doc.robot.peerConnected = 1;
        return raw;
    }
    void ExpectJoints(const std::vector<float>& expected) {
        const std::vector<float> actual = Joints();
        // Stops before the loop could index past the shorter list. It leaves only this helper; the
        // calling test goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << i;
    }
};

TEST_F(RobotStatementTest, JogAddsWithoutLimitsAndIgnoresOtherJoints) {
    for (auto& link : doc.robot.links) link->enforceLimits = 1;
    SetJoints({170, 0, 0});
    // Joints are numbered from 0, so the first statement gives 170 + 20 = 190 even with limits
    // enforced. There is no joint 99 or -1, and those statements are passed over without ending
    // the run.
    Run("jog 0 20\njog 99 10\njog -1 10\nnote after\n");
    ExpectJoints({190, 0, 0});
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
}

TEST_F(RobotStatementTest, JointMoveInSimulateMovesOrEndsTheRunWhenLimitsRefuse) {
    struct Case {
        const char* program;
        std::vector<float> joints;
        bool goesOn;
    };
    // The value 500 lies outside the limits, in the first joint for jmove and in the third for
    // path. A refused move leaves all three joints at 0, including those whose own values would
    // have been allowed.
    const Case cases[] = {
        {"joints js 10 20 30\njmove js 1\nnote after\n", {10, 20, 30}, true},
        {"joints js 500 20 30\njmove js 1\nnote after\n", {0, 0, 0}, false},
        {"joints js 10 20 30\npath js\nnote after\n", {10, 20, 30}, true},
        {"joints js 10 20 500\npath js\nnote after\n", {0, 0, 0}, false},
    };
    for (auto& link : doc.robot.links) link->enforceLimits = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        SetJoints({0, 0, 0});
        // A path case leaves its trajectory on the robot, which would otherwise carry over into
        // the next case.
        doc.robot.trajectory.Clear();
        observer.lines.clear();
        Run(c.program);
        ExpectJoints(c.joints);
        EXPECT_EQ(observer.lines.size(), c.goesOn ? 1u : 0u);
    }
}

TEST_F(RobotStatementTest, JointMoveOutsideSimulateGoesToThePeer) {
    FakePeer* peer = ConnectPeer();
    SetJoints({0, 0, 0});
    // Outside Simulate the model itself stays at 0, and the move appears only as a message to the
    // peer.
    Run("mode VAL\njoints js 10 20 30\njmove js 2.7\nnote after\n");
    ExpectJoints({0, 0, 0});
    EXPECT_EQ(peer->sent.back(), "move 10 2");
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
}

TEST_F(RobotStatementTest, PathBuildsClearsAndRunsTheTrajectory) {
    Run("joints a 10 0 0\njoints b 20 0 0\npath a\npath b\n");
    // A path statement with a name only adds to the trajectory, which is still there after the run
    // has ended.
    EXPECT_FALSE(doc.robot.trajectory.IsEmpty());
    Run("path CLEAR\n");
    EXPECT_TRUE(doc.robot.trajectory.IsEmpty());

    // "VAL" does not run a trajectory: the run ends without a message.
    Run("joints a 10 0 0\npath a\nmode VAL\npath RUN\nnote after\n");
    EXPECT_TRUE(observer.lines.empty());
    EXPECT_TRUE(host.boxes.empty());

    // "LINK" streams it to a connected peer and the run goes on.
    FakePeer* peer = ConnectPeer();
    // This program adds no path of its own and relies on the trajectory left by the run above. The
    // stream starts with mark 1 and ends with mark 2.
    Run("mode LINK\npath RUN\nnote after\n");
    ASSERT_FALSE(peer->sent.empty());
    EXPECT_EQ(peer->sent.front(), "mark 1");
    EXPECT_EQ(peer->sent.back(), "mark 2");
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
}

TEST_F(RobotStatementTest, WrongNamesGiveTheirSyntaxErrors) {
    struct Case {
        const char* program;
        const char* text;
    };
    // The message starts with the offending word as the program wrote it. A known name of the
    // wrong kind, such as the int n, gets the same text as an unknown one.
    const Case cases[] = {
        {"int n 1\njmove n 1\n", "n:  Unrecognized path type."},
        {"jmove nothing 1\n", "nothing:  Unrecognized path type."},
        {"path sBase\n", "sBase:  Unrecognized path type."},
        {"float f 1\npath f\n", "f:  Unrecognized path type."},
        {"warp nothing\n", "nothing:  Unrecognized warp type."},
        {"joints js 1 2 3\ninterp js 4\n", "js:  must be a state in order to interpolate."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        host.boxes.clear();
        observer.lines.clear();
        Run(std::string(c.program) + "note after\n");
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].caption, "Syntax Error");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
        EXPECT_TRUE(observer.lines.empty());
    }
}

TEST_F(RobotStatementTest, WarpSetsJointsAndStates) {
    for (auto& link : doc.robot.links) link->enforceLimits = 1;
    // Limits are enforced here, yet warp puts the first joint at 300 as given.
    Run("joints js 300 5 6\nwarp js\n");
    ExpectJoints({300, 5, 6});

    // The first place of a state names its joints and the second its base transform; a star leaves
    // a place unset.
    Run("joints js 1 2 3\ntrans t 4 5 6 0 0 90\nstate s js t * *\nwarp s\n");
    ExpectJoints({1, 2, 3});
    Transform base;
    doc.robot.GetBaseTransform(base);
    Vector p, r;
    base.GetPosition(p);
    base.GetFixedAngles(r);
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    EXPECT_NEAR(p.z, 6, 1e-4);
    EXPECT_NEAR(r.z, 90, 1e-3);
}

// The poses the model passes through, one per step of a statement.
class StepRecorder {
public:
    // The pose before the statement is the first one seen; it is no step.
    explicit StepRecorder(RobotStatementTest& test, platform::RecordingHost& host) : seen{test.CurrentJoints()} {
        // The callback keeps references to this recorder and the test, and it stays on the host
        // after the recorder is gone. It must be replaced or removed before anything pumps again,
        // as the loop over the scale cases does.
        host.onPump = [this, &test](int) {
            std::vector<float> now = test.CurrentJoints();
            // Pumps that find the same pose add nothing, so several pumps within one step still
            // count as one. A step that left the joints unchanged would not be counted.
            if (seen.empty() || seen.back() != now) seen.push_back(std::move(now));
        };
    }
    std::vector<std::vector<float>> seen;
};

TEST_F(RobotStatementTest, InterpolationPassesThroughEqualSteps) {
    SetJoints({0, 0, 0});
    Run("joints js 40 80 -40\nstate s js * * *\n");
    // Created after the state is defined, so the first recorded pose is the start at 0 and only
    // interp adds to it.
    StepRecorder steps(*this, host);
    Run("interp s 4\n");
    // The start pose and four steps make five. The first step is at 10, 20, -10, a quarter of the
    // way.
    ASSERT_EQ(steps.seen.size(), 5u);
    for (int i = 1; i <= 4; ++i) {
        const float s = float(i) / 4.0f;
        EXPECT_NEAR(steps.seen[std::size_t(i)][0], 40 * s, 1e-3);
        EXPECT_NEAR(steps.seen[std::size_t(i)][1], 80 * s, 1e-3);
        EXPECT_NEAR(steps.seen[std::size_t(i)][2], -40 * s, 1e-3);
    }
}

TEST_F(RobotStatementTest, InterpolationStepsFollowTheScale) {
    struct Case {
        const char* program;
        int steps;
    };
    // The step count is the number given times sInterpScale, with a minimum of 1: 10 * 0.5 gives
    // 5, while 10 * 0.01 = 0.1 and the counts 0 and -5 all give a single step.
    const Case cases[] = {
        {"interp s 10\n", 10},
        {"float sInterpScale 0.5\ninterp s 10\n", 5},
        {"interp s 0\n", 1},
        {"interp s -5\n", 1},
        {"float sInterpScale 0.01\ninterp s 10\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // The recorder of the previous case no longer exists, so its callback has to go before the
        // next Run.
        host.onPump = nullptr;
        SetJoints({0, 0, 0});
        // Setting the scale back to 1 is needed because a value from an earlier case stays defined
        // in the interpreter.
        Run("float sInterpScale 1\njoints js 10 20 30\nstate s js * * *\n");
        StepRecorder steps(*this, host);
        Run(c.program);
        EXPECT_EQ(int(steps.seen.size()) - 1, c.steps);
        ExpectJoints({10, 20, 30});
    }
}

TEST_F(RobotStatementTest, StopEndsInterpolationEarly) {
    SetJoints({0, 0, 0});
    Run("joints js 10 0 0\nstate s js * * *\n");
    // The flag goes up at the first pump, when one of the ten steps has been made, so the first
    // joint stands at 10 / 10 = 1. The stop also ends the program, without a message.
    host.onPump = [](int) { platform::StopFlag::Set(); };
    Run("interp s 10\nnote after\n");
    ExpectJoints({1, 0, 0});
    EXPECT_TRUE(observer.lines.empty());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(RobotStatementTest, ModeSetsTheControlModeByte) {
    struct Case {
        const char* program;
        std::uint8_t mode;
    };
    // The mode words are case-sensitive: "val" in the last case leaves LINK in force.
    const Case cases[] = {
        {"mode VAL\n", Robot::kVal},
        {"mode LINK\n", Robot::kLinkMode},
        {"mode VAL\nmode SIMULATE\n", Robot::kSimulate},
        {"mode LINK\nmode val\n", Robot::kLinkMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // The mode is kept on the robot between runs, so each case starts again from Simulate.
        doc.robot.controlMode = Robot::kSimulate;
        Run(c.program);
        EXPECT_EQ(doc.robot.controlMode, c.mode);
    }
}

TEST_F(RobotStatementTest, SlaveModeTellsTheUserAndTheProgramGoesOn) {
    Run("slave_mode\nval\nnote after\n");
    ASSERT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(host.boxes[0].text, "Slave mode Initiated.\nUse 'Stop!' to end.");
    EXPECT_EQ(host.boxes[1].text, "Slave mode ended.\nProgram will continue...");
    EXPECT_EQ(host.boxes[0].caption, "Mode Change");
    EXPECT_EQ(host.boxes[1].caption, "Mode Change");
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
}

TEST_F(RobotStatementTest, WaitEndsOnThePeerSignalOrAStop) {
    struct Case {
        const char* program;
        int signalAtPump;  // 0: no signal, the user stops at pump 3
        std::vector<std::string> lines;
    };
    // The first wait ends when signal 3 arrives. The other two are ended by the stop flag, but
    // only after "wait -1" does the program go on; a stop during "wait 4" ends the run.
    const Case cases[] = {
        {"wait 3\nnote after\n", 2, {"Waiting for response 3 from the Link...", " after"}},
        {"wait -1\nnote after\n", 0, {"Waiting for response -1 from the Link...", " after"}},
        {"wait 4\nnote after\n", 0, {"Waiting for response 4 from the Link..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        observer.lines.clear();
        // The callback acts at pump 2 or 3, so the count has to start again for each case.
        host.pumpCount = 0;
        host.onPump = [&](int count) {
            if (c.signalAtPump != 0 && count == c.signalAtPump) doc.robot.lastPeerSignal = 3;
            if (c.signalAtPump == 0 && count == 3) platform::StopFlag::Set();
        };
        Run(c.program);
        EXPECT_EQ(observer.lines, c.lines);
    }
}

TEST_F(RobotStatementTest, RelayAndPeripheralValuesGoToAConnectedPeer) {
    Run("relay 2 1\n");  // no peer: nothing to send to
    FakePeer* peer = ConnectPeer();
    Run("relay 3 1\ntransmitperip 4 2.5\n");
    // Relay 2 is not in the list, since it ran before there was a peer, and it was not kept for
    // sending later.
    EXPECT_EQ(peer->sent, (std::vector<std::string>{"relay 3 1", "peripheral 4 2.500000"}));
    // The peer object stays in place; clearing the flag alone is enough to hold back relay 5.
    doc.robot.peerConnected = 0;
    Run("relay 5 0\n");
    EXPECT_EQ(peer->sent.size(), 2u);
}

TEST_F(RobotStatementTest, SerialOpenNeedsAPortNumber) {
    // An unknown word after serial is passed over without a message; only open insists on a
    // number.
    Run("serial open 2\nserial close\nserial other\nnote after\n");
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
    Run("serial open com\nnote after\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Must Specify a Serial Port Number!");
    EXPECT_EQ(host.boxes[0].caption, "Serial I/O Error");
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
}

}  // namespace

namespace {

TEST_F(RobotStatementTest, PathMoveGoesOnOnlyWhenThePoseIsReached) {
    // The tool is already at this pose, so the arm can certainly reach it.
    language().DefineTransform("here", std::make_unique<Transform>(doc.robot.GetToolWorld()));
    Run("path here\nnote after\n");
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
    EXPECT_FALSE(doc.robot.trajectory.IsEmpty());

    observer.lines.clear();
    // This point is far out of the small arm's reach, so the path statement ends the run before
    // the note.
    Run("trans far 1000 1000 1000 0 0 0\npath far\nnote after\n");
    EXPECT_TRUE(observer.lines.empty());
}

}  // namespace
