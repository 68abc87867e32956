// The robot's link on a recorded connection: accepting the two ports,
// sends that fail, and what each peer message does to the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "links/LinkFixture.h"
#include "support/Bytes.h"

namespace {

// A frame whose total length says payloadLength, whatever bytes it carries.
std::vector<std::uint8_t> FrameOfLength(std::uint16_t type, std::vector<std::uint8_t> payload, int payloadLength) {
    // The length field counts the four header bytes plus the declared payload, while the frame on
    // the wire carries ten more bytes behind that. A signal with a payload of 2 therefore says 6
    // and takes 16 bytes. The resize pads with zeros, or cuts a payload that is longer than
    // payloadLength + 10.
    payload.resize(std::size_t(payloadLength) + 10, 0);
    std::vector<std::uint8_t> f = Bytes().U16(std::uint16_t(payloadLength + 4)).U16(type).b;
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

// Joint values as the peer sends them: payload length 2 + 4 × count.
std::vector<std::uint8_t> JointFrame(const std::vector<float>& values, std::uint16_t count) {
    // The values start at byte 4, after the count and two zero bytes, so the declared length ends
    // two bytes before the last value does. Six values declare 26 but reach byte 28; the ten extra
    // bytes of FrameOfLength hold the rest.
    Bytes b;
    b.U16(count).U16(0);
    for (float v : values) b.F32(v);
    return FrameOfLength(LinkJointValues, b.b, 2 + 4 * int(values.size()));
}

// Appends the transform as 16 floats, 64 bytes, and returns the same builder so that a caller can
// go straight on to its bytes.
Bytes& Matrix(Bytes& b, const Transform& t) {
    float e[16];
    t.GetElements(e);
    for (float v : e) b.F32(v);
    return b;
}

// Copies the joints into a vector so that a whole set can be compared in one expectation.
std::vector<float> JointsOf(const Robot& robot) {
    FloatArray a;
    robot.GetJoints(a);
    return std::vector<float>(a.GetData(), a.GetData() + a.GetSize());
}

Vector PositionOf(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

float Distance(const Vector& a, const Vector& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// ---------------------------------------------------------------- ports and sends

class PeerConnectionTest : public LinkTest {};

// The two ports have separate effects. The request port alone marks the peer as connected but
// leaves the robot simulating; accepting the send port changes the mode and puts exactly one
// message, the description, on the wire.
TEST_F(PeerConnectionTest, SendPortSwitchesToLinkAndDescribes) {
    link->OnAccept(ControllerLink::Port::Request, std::make_unique<FakeTransport>(received));
    EXPECT_EQ(doc.robot.peerConnected, 1);
    EXPECT_EQ(doc.robot.controlMode, Robot::kSimulate);

    link->OnAccept(ControllerLink::Port::Send, std::make_unique<FakeTransport>(sent));
    EXPECT_EQ(doc.robot.controlMode, Robot::kLinkMode);
    const std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Type(), LinkRobotDescription);
    EXPECT_EQ(sent.bytes.size(), 230u);
    EXPECT_TRUE(host.boxes.empty());
}

// Three ways for a send to fail, all with the same outcome: one box, and peerConnected back to 0.
// With just the request port open the robot believes in a peer but has no port to send on, so the
// first send is what finds out.
TEST_F(PeerConnectionTest, FailedSendsReportAndStopSending) {
    const struct {
        const char* name;
        bool withSendPort;
        bool fail;
        bool shortSend;
    } cases[] = {
        {"only the request port", false, false, false},
        {"peer gone", true, true, false},
        {"short send", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Wire wire;
        link->OnAccept(ControllerLink::Port::Request, std::make_unique<FakeTransport>(received));
        if (c.withSendPort) link->OnAccept(ControllerLink::Port::Send, std::make_unique<FakeTransport>(wire));
        // The faults are set after the accept, because accepting the send port already sends the
        // description. Set earlier, they would spoil that message instead of the status under
        // test. Clearing the bytes then drops the description from the count.
        wire.fail = c.fail;
        wire.shortSend = c.shortSend;
        wire.bytes.clear();
        host.boxes.clear();
        ASSERT_EQ(doc.robot.peerConnected, 1);

        doc.robot.SendStatus(Robot::kStatusStop, 0);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Sent a packet with the incorrect size!\nClose and reconnect to Tethra.");
        EXPECT_EQ(doc.robot.peerConnected, 0);

        // Nothing more goes out, and nothing more is said, until the peer connects again.
        wire.fail = false;
        // With the transport working again, the silence of the second send can come from
        // peerConnected being 0 and not from another failure.
        wire.shortSend = false;
        const std::size_t before = wire.bytes.size();
        doc.robot.SendStatus(Robot::kStatusStop, 0);
        EXPECT_EQ(wire.bytes.size(), before);
        EXPECT_EQ(host.boxes.size(), 1u);
        // Closes the port before wire goes out of scope, since the transport writes into it. In
        // the first case the send port was never opened, and closing it must do no harm.
        link->OnClose(ControllerLink::Port::Send);
    }
}

// A stalled transport differs from a failed one: the link gives up with a text of its own and
// drops the send port itself. The sends that follow find peerConnected at 0, which is why 50 of
// them still add up to one box.
TEST_F(PeerConnectionTest, PeerThatStopsReadingIsLetGoWithOneMessage) {
    Connect();
    sent.stalled = true;
    for (int k = 0; k < 50; ++k) doc.robot.SendStatus(Robot::kStatusStop, 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, ControllerLink::kStalledText);
    EXPECT_EQ(doc.robot.peerConnected, 0);
    EXPECT_FALSE(link->HasConnection(ControllerLink::Port::Send));
    EXPECT_TRUE(sent.bytes.empty());
}

// Both types are ones the peer sends to the robot. Sending one returns 0 and ends the belief in a
// peer, but without the box that a failed transport raises. Since peerConnected drops to 0, each
// type needs its own Connect.
TEST_F(PeerConnectionTest, TypesThatCannotBeSentPutNothingOnTheStream) {
    for (std::uint16_t type : {std::uint16_t(LinkPoseMove), std::uint16_t(LinkPathCommand)}) {
        Connect();
        LinkPacket p;
        p.SetType(type);
        EXPECT_EQ(link->SendPacket(p), 0);
        EXPECT_TRUE(sent.bytes.empty());
        EXPECT_EQ(doc.robot.peerConnected, 0);
        EXPECT_TRUE(host.boxes.empty());
    }
}

// peerConnected is what the robot believes, not the state of the ports. Closing both ports leaves
// it at 1 and keeps link mode; it is corrected, with a box, by the next send.
TEST_F(PeerConnectionTest, CloseKeepsModeAndBelief) {
    Connect();
    link->OnClose(ControllerLink::Port::Send);
    link->OnClose(ControllerLink::Port::Request);
    EXPECT_FALSE(link->HasConnection(ControllerLink::Port::Send));
    EXPECT_EQ(doc.robot.peerConnected, 1);
    EXPECT_EQ(doc.robot.controlMode, Robot::kLinkMode);
    // The first send after the close finds no connection.
    doc.robot.SendStatus(Robot::kStatusStop, 0);
    EXPECT_EQ(doc.robot.peerConnected, 0);
    EXPECT_EQ(host.boxes.size(), 1u);
}

// No port has been accepted here, so peerConnected was never set and the sends return quietly.
// Compare the request-port case above, where the robot believes in a peer and the same send raises
// a box.
TEST_F(PeerConnectionTest, SendsWithoutPeerDoNothing) {
    doc.robot.SendStatus(Robot::kStatusStop, 0);
    link->SendJointValues(FloatArray());
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(sent.bytes.empty());
}

// ---------------------------------------------------------------- received messages

class PeerMessageTest : public LinkTest {
protected:
    // The order matters: the base fixture comes first, then the connection. The pending flag is
    // cleared after connecting so that a 1 seen later comes from the message under test, and the
    // joints are read last as the reference for messages that must change nothing.
    void SetUp() override {
        LinkTest::SetUp();
        Connect();
        doc.updatePending = 0;
        initial = JointsOf(doc.robot);
    }

    std::vector<float> initial;  // the generated robot's joints
};

// Received joints must not bounce back to the peer that sent them. The message sets jointEcho to
// 0, the first UpdateRobot stays silent because of it and arms the echo again, and the second one
// sends.
TEST_F(PeerMessageTest, JointValuesSetJointsWithoutEcho) {
    Receive(JointFrame({1, 2, 3, 4, 5, 6}, 6));
    EXPECT_EQ(JointsOf(doc.robot), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(doc.robot.jointEcho, 0);
    EXPECT_EQ(doc.updatePending, 1);
    EXPECT_TRUE(sent.bytes.empty());

    // The update they ask for does not send them back; the next one does.
    doc.UpdateRobot();
    EXPECT_TRUE(sent.bytes.empty());
    doc.UpdateRobot();
    const std::vector<LinkPacket> echo = Messages(sent.bytes);
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].Type(), LinkJointValues);
    // Values start at byte 4 in this direction too, so byte 24 holds the sixth joint.
    EXPECT_EQ(echo[0].GetFloat(4 + 4 * 5), 6.0f);
}

// The number of joints set is the smaller of what the robot has and what the declared length
// holds; the count field has no say. With a count of 2 and six values all six are set, and with a
// count of 65535 and two values just two are.
TEST_F(PeerMessageTest, JointValuesSetOnlyWhatTheyCarry) {
    const struct {
        const char* name;
        std::vector<float> values;
        std::uint16_t count;
        std::vector<float> expected;
    } cases[] = {
        {"fewer values than joints", {7, 8}, 2, {7, 8, 0, 0, 0, 0}},
        {"more values than joints", {1, 2, 3, 4, 5, 6, 7, 8}, 8, {1, 2, 3, 4, 5, 6}},
        {"no values", {}, 0, {0, 0, 0, 0, 0, 0}},
        // The robot's own count of joints counts, not the message's, but only
        // values the frame holds are taken.
        {"count beyond the values", {1, 2}, 65535, {1, 2, 0, 0, 0, 0}},
        {"count one past the values", {1, 2}, 3, {1, 2, 0, 0, 0, 0}},
        {"count below the values", {1, 2, 3, 4, 5, 6}, 2, {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The joints go back to zero before each case, so a zero in the expected list means that
        // the message left that joint alone.
        doc.robot.SetJoints(FloatArray());
        for (auto& l : doc.robot.links) l->SetUserValue(0.0f);
        Receive(JointFrame(c.values, c.count));
        EXPECT_EQ(JointsOf(doc.robot), c.expected);
    }
}

// While busy is set, joint values change nothing and do not ask for an update either.
TEST_F(PeerMessageTest, BusyRobotIgnoresJointValues) {
    doc.robot.busy = 1;
    Receive(JointFrame({1, 2, 3, 4, 5, 6}, 6));
    EXPECT_EQ(JointsOf(doc.robot), initial);
    EXPECT_EQ(doc.updatePending, 0);
}

// Two kinds of refusal. A total length out of range is a framing error and opens a box; a
// well-framed message that is too short, empty or of a type the robot does not take is passed over
// in silence. Neither may change the model or draw a reply.
TEST_F(PeerMessageTest, MalformedMessagesAreRefused) {
    const Transform frameBefore = doc.robot.workingFrame;
    // The short lengths are one byte less than the fields need: 63 for 16 floats, 32 for 4 + 28 +
    // 1, 107 for 44 + 64, 115 for 52 + 64, 51 for 4 + 48. FrameOfLength still puts the missing
    // byte on the wire, so the refusal has to come from the declared length and not from running
    // out of data.
    const struct {
        const char* name;
        std::vector<std::uint8_t> frame;
        bool framingError;
    } cases[] = {
        {"total length 600", Bytes().U16(600).U16(LinkSignal).U16(1).b, true},
        {"total length 2", Bytes().U16(2).U16(LinkSignal).U16(1).b, true},
        {"joint values without room for a value", FrameOfLength(LinkJointValues, Bytes().U16(6).b, 1), false},
        {"short working frame", FrameOfLength(LinkWorkingFrame, Bytes().Floats({2, 0, 0, 0}).b, 63), false},
        {"short joint settings", FrameOfLength(LinkJointSettings, Bytes().U16(0).U16(0).F32(-1.0f).b, 32), false},
        {"short inverse request", FrameOfLength(LinkInverseRequest, Bytes().U16(7).b, 107), false},
        {"short group request", FrameOfLength(LinkGroupTransform, Bytes().U8(1).Str("").b, 115), false},
        {"short rate request", FrameOfLength(LinkRateRequest, Bytes().U32(0).F32(1.0f).b, 51), false},
        {"empty text", FrameOfLength(LinkText, {}, 0), false},
        {"unknown type", FrameOfLength(999, {1, 2, 3}, 3), false},
        {"type sent only by the robot", FrameOfLength(LinkJointMove, Bytes().F32(1.0f).b, 28), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connect();  // a fresh connection: its first framing error opens a box
        host.boxes.clear();
        Receive(c.frame);
        if (c.framingError) {
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].text, "Received a packet with an incorrect size.");
        } else {
            EXPECT_TRUE(host.boxes.empty());
        }
        EXPECT_TRUE(sent.bytes.empty());
        EXPECT_EQ(doc.updatePending, 0);
        EXPECT_EQ(JointsOf(doc.robot), initial);
        // The short joint settings carry -1 as the lower limit of link 0, so -180 shows that they
        // were not applied.
        EXPECT_EQ(doc.robot.links[0]->lowerLimit, -180.0f);
        // The short working frame starts with a 2, which would land in this element if any of it
        // were taken.
        EXPECT_EQ(doc.robot.workingFrame.m[0][0], frameBefore.m[0][0]);
        // The next well-formed message is read as usual.
        Receive(FrameOfLength(LinkSignal, Bytes().U16(42).b, 2));
        // Reading this signal shows that the refused bytes are gone from the receive buffer. The
        // two framing cases send just six bytes, so the link must drop them at once and not wait
        // for the announced length.
        EXPECT_EQ(doc.robot.lastPeerSignal, 42);
        // Reset so that the next case cannot pass on the 42 left by this one.
        doc.robot.lastPeerSignal = 0;
    }
}

// A host whose message box, like a real one, runs events while it is open:
// here more of the peer's input arrives during the box.
class BusyBoxHost : public platform::RecordingHost {
public:
    // Runs once, inside the next box that opens, and is then used up.
    std::function<void()> duringBox;
    platform::Answer MessageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                platform::Icon icon) override {
        // The box is recorded before the callback runs, so it comes ahead of whatever the nested
        // input causes.
        const platform::Answer answer = RecordingHost::MessageBox(text, caption, buttons, icon);
        if (duringBox) {
            // The callback is taken out of the member before it runs, because the input it
            // delivers could open another box and come back here. A moved-from std::function has
            // no specified content, hence the explicit reset.
            const std::function<void()> run = std::move(duringBox);
            duringBox = nullptr;
            run();
        }
        return answer;
    }
};

// While a peer's box is open, further texts and size errors go to the status line and the log, in
// order of arrival, and no second box opens on top. This holds across kinds too: a text that
// arrives during a size error is diverted as well.
TEST_F(PeerMessageTest, PeerBoxesNeverStack) {
    const std::vector<std::uint8_t> text = FrameOfLength(LinkText, {'H', 'i', 0}, 3);
    const std::vector<std::uint8_t> malformed = Bytes().U16(600).U16(LinkSignal).b;
    const struct {
        const char* name;
        std::vector<std::uint8_t> first;
        std::vector<std::vector<std::uint8_t>> meanwhile;
        std::vector<std::string> laterTexts;
    } cases[] = {
        {"texts during a text", text, {text, text}, {"Hi", "Hi"}},
        {"malformed frames during one", malformed, {malformed, malformed, malformed},
         {ControllerLink::kReceiveSizeText, ControllerLink::kReceiveSizeText, ControllerLink::kReceiveSizeText}},
        {"a text during a malformed frame", malformed, {text}, {"Hi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size error opens a box once per connection, so the cases that begin with a malformed
        // frame need a new one.
        Connect();
        BusyBoxHost busy;
        // Takes the place of the fixture's host until the end of this case, so the boxes are
        // counted on busy and not on host.
        platform::ScopedHost scoped(busy);
        busy.duringBox = [&] {
            // This calls into the receive path again while the first message is still being
            // handled, which the link must withstand.
            for (const auto& frame : c.meanwhile) Receive(frame);
        };
        Receive(c.first);
        EXPECT_EQ(busy.boxes.size(), 1u);
        EXPECT_EQ(busy.statusTexts, c.laterTexts);
        EXPECT_EQ(busy.logMessages, c.laterTexts);
        // Once the box is closed the next one opens as usual.
        Receive(text);
        // A text is used for the second box since a second malformed frame on this connection
        // would not open one.
        EXPECT_EQ(busy.boxes.size(), 2u);
    }
}

// The limit here is per connection, not per open box. The first error opens the box and the other
// 49 go to the status line and the log; Connect lifts the limit again.
TEST_F(PeerMessageTest, FiftyMalformedFramesRaiseOneBox) {
    // Each arrives on its own, after the box of the first has been closed.
    const std::vector<std::uint8_t> malformed = Bytes().U16(600).U16(LinkSignal).b;
    for (int k = 0; k < 50; ++k) Receive(malformed);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, ControllerLink::kReceiveSizeText);
    EXPECT_EQ(host.statusTexts.size(), 49u);
    EXPECT_EQ(host.logMessages.size(), 49u);
    // The stream goes on, and a new connection says it again.
    Receive(FrameOfLength(LinkSignal, Bytes().U16(42).b, 2));
    EXPECT_EQ(doc.robot.lastPeerSignal, 42);
    Connect();
    Receive(malformed);
    EXPECT_EQ(host.boxes.size(), 2u);
}

// A batch ends after kBatchMessages messages or when its time is used up, and the return value
// says whether messages are left. OnReceive handles the first batch itself; HandleBatch takes the
// later ones.
TEST_F(PeerMessageTest, AFloodIsHandledInBatches) {
    std::vector<std::uint8_t> flood;
    // The five extra messages leave the last batch partly filled. The signals are numbered from 1,
    // so lastPeerSignal tells how many have been handled.
    const int total = 3 * ControllerLink::kBatchMessages + 5;
    for (int k = 1; k <= total; ++k) {
        const std::vector<std::uint8_t> f = FrameOfLength(LinkSignal, Bytes().U16(std::uint16_t(k)).b, 2);
        flood.insert(flood.end(), f.begin(), f.end());
    }
    EXPECT_TRUE(link->OnReceive(flood.data(), flood.size()));
    EXPECT_EQ(doc.robot.lastPeerSignal, ControllerLink::kBatchMessages);
    // Starts at 1 for the batch that OnReceive has done. Two calls of HandleBatch then handle full
    // batches and return true, and the third handles the remaining five and returns false, which
    // makes 4.
    int batches = 1;
    for (bool more = true; more; ++batches) more = link->HandleBatch();
    EXPECT_EQ(batches, 4);
    EXPECT_EQ(doc.robot.lastPeerSignal, total);
    EXPECT_EQ(link->Buffered(), 0u);

    // Slow messages end a batch early: here each one takes the whole time.
    host.advancePerTick = ControllerLink::kBatchMilliseconds;
    const std::vector<std::uint8_t> two = [&] {
        std::vector<std::uint8_t> b = FrameOfLength(LinkSignal, Bytes().U16(1).b, 2);
        const std::vector<std::uint8_t> f = FrameOfLength(LinkSignal, Bytes().U16(2).b, 2);
        b.insert(b.end(), f.begin(), f.end());
        return b;
    }();
    EXPECT_TRUE(link->OnReceive(two.data(), two.size()));
    EXPECT_EQ(doc.robot.lastPeerSignal, 1);
    EXPECT_FALSE(link->HandleBatch());
    EXPECT_EQ(doc.robot.lastPeerSignal, 2);
}

// One report per run, whatever the port: the call for 701 is swallowed just like the repeat for
// 700. It goes to the status line and the log and never opens a box here.
TEST(ListenFailureReport, SaidOncePerRun) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    // Whether the report was made is kept outside any link object and outlives a test. It is
    // cleared before, so that an earlier test cannot silence this one, and again at the end for
    // those that follow.
    ControllerLink::ForgetListenFailureReport();
    ControllerLink::ReportListenFailure(700, "Permission denied");
    ControllerLink::ReportListenFailure(700, "Permission denied");
    ControllerLink::ReportListenFailure(701, "Permission denied");
    const std::vector<std::string> once = {"The controller link cannot listen on port 700: Permission denied"};
    EXPECT_EQ(host.statusTexts, once);
    EXPECT_EQ(host.logMessages, once);
    EXPECT_TRUE(host.boxes.empty());
    ControllerLink::ForgetListenFailureReport();
}

// Messages need not arrive in step with reads. The signal frame takes 16 bytes, so the cut at 20
// delivers it whole along with the four header bytes of the joint frame, which must wait in the
// buffer until the rest comes.
TEST_F(PeerMessageTest, JoinedMessagesAreAllHandled) {
    std::vector<std::uint8_t> both = FrameOfLength(LinkSignal, Bytes().U16(5).b, 2);
    const std::vector<std::uint8_t> second = JointFrame({9, 8, 7, 6, 5, 4}, 6);
    both.insert(both.end(), second.begin(), second.end());
    Receive(std::vector<std::uint8_t>(both.begin(), both.begin() + 20));
    EXPECT_EQ(doc.robot.lastPeerSignal, 5);
    EXPECT_EQ(JointsOf(doc.robot), initial);
    Receive(std::vector<std::uint8_t>(both.begin() + 20, both.end()));
    EXPECT_EQ(JointsOf(doc.robot), (std::vector<float>{9, 8, 7, 6, 5, 4}));
}

TEST_F(PeerMessageTest, SmallSettingMessages) {
    // Text box, working frame, signal.
    Receive(FrameOfLength(LinkText, {'H', 'e', 'l', 'l', 'o', 0}, 6));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Hello");
    EXPECT_EQ(host.boxes[0].buttons, platform::Buttons::Ok);

    Transform frame;
    frame.SetPosition(Vector(1, 2, 3));
    Bytes fb;
    // The matrix alone is the payload, 64 bytes, the length that the malformed case above misses
    // by one.
    Receive(FrameOfLength(LinkWorkingFrame, Matrix(fb, frame).b, 64));
    EXPECT_EQ(PositionOf(doc.robot.workingFrame).y, 2.0f);

    // Joint settings: a link index names a link, or nothing happens.
    Receive(FrameOfLength(LinkJointSettings,
                          Bytes().U16(1).U16(0).Floats({-10, 20, 1.5f, 2.0f, 3.0f, 4.0f, 0.5f}).U8(1).b, 36));
    // The payload is a link index, two zero bytes, seven floats and a flag byte. The expectations
    // below follow the order of the floats on the wire, each with a different value so that a swap
    // would show.
    const Link& l = *doc.robot.links[1];
    EXPECT_EQ(l.lowerLimit, -10.0f);
    EXPECT_EQ(l.upperLimit, 20.0f);
    EXPECT_EQ(l.offset, 1.5f);
    EXPECT_EQ(l.scale, 2.0f);
    EXPECT_EQ(l.velocityLimit, 3.0f);
    EXPECT_EQ(l.accelerationLimit, 4.0f);
    EXPECT_EQ(l.authority, 0.5f);
    EXPECT_EQ(l.enforceLimits, 1);
    // The robot has six links, so 6 is the first index past the end. The limit of -1 must then
    // turn up on no link.
    Receive(FrameOfLength(LinkJointSettings, Bytes().U16(6).U16(0).F32(-1.0f).b, 36));
    for (const auto& each : doc.robot.links) EXPECT_NE(each->lowerLimit, -1.0f);
    // None of the messages in this test asks for a model update, unlike joint values.
    EXPECT_EQ(doc.updatePending, 0);
}

TEST_F(PeerMessageTest, PathParametersAndTheirFlags) {
    const struct {
        // Any non-zero expand byte gives 2 and any non-zero compress byte gives 1, so {9, 1}
        // yields 3. The flags are replaced, not added to: after {1, 0} has set 2, {0, 7} leaves
        // just 1.
        std::uint8_t expand, compress, flags;
    } cases[] = {{0, 0, 0}, {1, 0, 2}, {0, 7, 1}, {9, 1, 3}};
    for (const auto& c : cases) {
        Receive(FrameOfLength(
            LinkPathParameters,
            Bytes().Floats({1.5f, 2.5f, 0.1f, 0.01f, 0.3f}).U16(4).U16(50).U16(12).U8(c.expand).U8(c.compress).b, 28));
        const Trajectory& t = doc.robot.trajectory;
        EXPECT_EQ(t.flags, c.flags);
        EXPECT_EQ(t.cartesianSpacing, 1.5f);
        EXPECT_EQ(t.cartesianVelocity, 2.5f);
        EXPECT_EQ(t.timeSpacing, 0.1f);
        EXPECT_EQ(t.perturbation, 0.01f);
        EXPECT_EQ(t.maxMove, 0.3f);
        EXPECT_EQ(t.minimalCount, 4);
        EXPECT_EQ(t.points, 50);
        EXPECT_EQ(t.searchSteps, 12);
    }
}

TEST_F(PeerMessageTest, InterferenceSwitch) {
    // Selector 5 sets the switch, and any non-zero value is stored as 1, as with 200. Selector 4
    // must leave it alone; its cases start from the opposite of the value sent, so a stray write
    // would show.
    const struct {
        std::uint16_t selector;
        std::uint8_t value;
        std::uint8_t before, after;
    } cases[] = {{5, 1, 0, 1}, {5, 0, 1, 0}, {5, 200, 0, 1}, {4, 1, 0, 0}, {4, 0, 1, 1}};
    for (const auto& c : cases) {
        doc.interferenceChecking = c.before;
        Receive(FrameOfLength(LinkStatus, Bytes().U16(c.selector).U8(c.value).U8(0).b, 4));
        EXPECT_EQ(doc.interferenceChecking, c.after) << c.selector << " " << int(c.value);
    }
}

TEST_F(PeerMessageTest, PeripheralValueByIndex) {
    doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
    // Cleared so that the 1 expected further down can come from the message alone.
    doc.peripherals[0]->pending = 0;
    // With one peripheral, index 1 is the first one out of range: no value is stored and no update
    // is asked for.
    Receive(FrameOfLength(LinkPeripheralValue, Bytes().U16(1).U16(0).F32(3.0f).b, 8));
    EXPECT_EQ(doc.updatePending, 0);
    EXPECT_EQ(doc.peripherals[0]->value, 0.0f);
    Receive(FrameOfLength(LinkPeripheralValue, Bytes().U16(0).U16(0).F32(3.0f).b, 8));
    EXPECT_EQ(doc.peripherals[0]->value, 3.0f);
    EXPECT_EQ(doc.peripherals[0]->pending, 1);
    EXPECT_EQ(doc.updatePending, 1);
}

// Byte 0 is 1 to ask for a transform and 0 to set it, the name fills bytes 1 to 51, and the matrix
// follows at 52, which makes 116 bytes.
std::vector<std::uint8_t> GroupTransformFrame(std::uint8_t request, const std::string& name, const Transform& t) {
    Bytes b;
    b.U8(request);
    for (char ch : name) b.U8(std::uint8_t(ch));
    // Pads the name with zeros up to the matrix. A name of 51 characters fills the field and
    // leaves no terminating zero.
    b.b.resize(52, 0);
    return FrameOfLength(LinkGroupTransform, Matrix(b, t).b, 116);
}

TEST_F(PeerMessageTest, GroupTransformByName) {
    Receive(GroupTransformFrame(1, "WORLD", Transform()));
    std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Type(), LinkGroupTransform);
    EXPECT_EQ(got[0].payloadLength, 116);
    // The answer carries 0 in the request byte, the same form that sets a transform when it is
    // received.
    EXPECT_EQ(got[0].GetByte(0), 0);
    EXPECT_EQ(got[0].GetText(1, 51), "WORLD");
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[0].GetFloat(52 + 16 * r + 4 * k), r == k ? 1.0f : 0.0f);

    // Setting a group's transform moves it; names of no group get nothing.
    const int g = doc.AddUserGroup(0);
    Transform moved;
    moved.SetPosition(Vector(4, 5, 6));
    // Cleared once for all that follows, so the last check covers the setting of a transform, both
    // unknown names and the unterminated one: none of them may draw an answer.
    sent.bytes.clear();
    Receive(GroupTransformFrame(0, doc.groups[std::size_t(g)]->name, moved));
    EXPECT_EQ(PositionOf(doc.groups[std::size_t(g)]->relativeTransform).z, 6.0f);
    Receive(GroupTransformFrame(1, "No such group", Transform()));
    Receive(GroupTransformFrame(0, "No such group", moved));
    // A name filling its whole field is cut at the field's end.
    Receive(GroupTransformFrame(1, std::string(51, 'W'), Transform()));
    EXPECT_TRUE(sent.bytes.empty());
}

// The first name takes bytes 0 to 49, the command sits at 50, and the second name starts at 116.
// Shorter names are followed by zeros, the second one by the padding of FrameOfLength. In the
// tests below 1 shows, 2 hides, 3 passes the group to the camera and 4 attaches it to the second
// name.
std::vector<std::uint8_t> GroupCommandFrame(const std::string& name, std::uint16_t command, const std::string& second) {
    Bytes b;
    for (char ch : name) b.U8(std::uint8_t(ch));
    b.b.resize(50, 0);
    b.U16(command);
    b.b.resize(116, 0);
    for (char ch : second) b.U8(std::uint8_t(ch));
    return FrameOfLength(LinkGroupCommand, b.b, 168);
}

TEST_F(PeerMessageTest, GroupCommands) {
    const int g = doc.AddUserGroup(0);
    const int h = doc.AddUserGroup(0);
    const std::string gName = doc.groups[std::size_t(g)]->name;
    const std::string hName = doc.groups[std::size_t(h)]->name;
    // The group's first member stands for the whole group here: showing or hiding the group must
    // reach the flags of its objects.
    Blob& frame = *doc.objects[doc.groups[std::size_t(g)]->members[0]];

    Receive(GroupCommandFrame(gName, 2, ""));
    EXPECT_EQ(frame.flags & Blob::kVisible, 0);
    Receive(GroupCommandFrame(gName, 1, ""));
    EXPECT_NE(frame.flags & Blob::kVisible, 0);

    // Attaching a group to itself changes nothing; to another group, moves it there.
    Receive(GroupCommandFrame(gName, 4, gName));
    EXPECT_EQ(doc.groups[std::size_t(g)]->parent, 0);
    Receive(GroupCommandFrame(gName, 4, hName));
    EXPECT_EQ(doc.groups[std::size_t(g)]->parent, h);

    // Other sub-commands, and the camera without a view, do nothing.
    Receive(GroupCommandFrame(gName, 9, "WORLD"));
    Receive(GroupCommandFrame(gName, 3, ""));
    EXPECT_EQ(doc.groups[std::size_t(g)]->parent, h);
    EXPECT_TRUE(sent.bytes.empty());
}

TEST_F(PeerMessageTest, CameraCommandHandsTheGroupToTheView) {
    // Static because the hook is a lambda without captures. The start value of -2 keeps "never
    // called" apart from the -1 that stands for an unknown group.
    static int mounted = -2;
    PeerInterpreter::viewCameraHook = [](CKovDoc&, int group) { mounted = group; };
    const int g = doc.AddUserGroup(0);
    Receive(GroupCommandFrame(doc.groups[std::size_t(g)]->name, 3, ""));
    EXPECT_EQ(mounted, g);
    Receive(GroupCommandFrame("No such group", 3, ""));
    // An unknown name still reaches the hook, as -1, whereas the other group messages ignore it.
    EXPECT_EQ(mounted, -1);
    // The hook is shared by all tests in the program; left set, it would write to mounted whenever
    // another test sends the camera command.
    PeerInterpreter::viewCameraHook = nullptr;
}

// The id is at byte 0 and the start joints begin at 4. Six of them end at 28 and zeros fill up to
// 44, where the matrix starts. It ends at 108, and the declared length is 112.
std::vector<std::uint8_t> InverseFrame(std::uint16_t id, const std::vector<float>& start, const Transform& d) {
    Bytes b;
    b.U16(id).U16(0);
    for (float v : start) b.F32(v);
    b.b.resize(44, 0);
    Matrix(b, d);
    return FrameOfLength(LinkInverseRequest, b.b, 112);
}

TEST_F(PeerMessageTest, InverseRequestOutOfReachAnswersNoSolution) {
    doc.robot.SetJoints(FloatArray());
    doc.UpdateRobot();
    // UpdateRobot may send the joints to the peer, so the wire is cleared to leave just the answer
    // to the request.
    sent.bytes.clear();
    const std::vector<float> before = JointsOf(doc.robot);
    Transform far;
    far.SetPosition(Vector(100000, 0, 0));
    Receive(InverseFrame(7, {1, 2, 3, 4, 5, 6}, far));
    ASSERT_EQ(sent.bytes.size(), 18u);
    // All words are little-endian. The length of 8 covers the header and four payload bytes, and
    // with the ten trailing bytes the frame comes to 18. The last word is the id of the request,
    // 7, by which the peer can match the refusal.
    EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin(), sent.bytes.begin() + 8),
              (std::vector<std::uint8_t>{0x08, 0x00, 0xA0, 0x00, 0x03, 0x00, 0x07, 0x00}));
    // The start joints in the request are input for the solver and must not stay on the robot,
    // even when no solution is found.
    EXPECT_EQ(JointsOf(doc.robot), before);
    EXPECT_EQ(doc.robot.busy, 0);
}

TEST_F(PeerMessageTest, InverseRequestAnswersJointsReachingTheTarget) {
    FloatArray pose;
    for (int i = 0; i < 6; ++i) pose.SetAtGrow(i, 10.0f + 5.0f * float(i));
    doc.robot.SetJoints(pose);
    doc.UpdateRobot();
    sent.bytes.clear();
    const Transform toolShown = doc.robot.GetToolWorld();
    Transform d;
    d.SetPosition(Vector(0.5f, 0.0f, 0.0f));
    Transform target;
    // The requested matrix is relative to the tool as the robot shows it now, not to the world and
    // not to the start joints of the request. The goal is therefore the shown tool pose times d.
    target.Product(toolShown, d);

    Receive(InverseFrame(9, {12, 22, 18, 27, 28, 37}, d));
    const std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    const LinkPacket& reply = got[0];
    EXPECT_EQ(reply.Type(), LinkInverseRequest);
    EXPECT_EQ(reply.payloadLength, 112);
    EXPECT_EQ(reply.GetU16(0), 9);
    ASSERT_EQ(reply.GetU16(2), 6);
    FloatArray solution;
    // The answer is checked through forward kinematics and not against fixed joint values, because
    // more than one set of joints may reach the same pose.
    for (int i = 0; i < 6; ++i) solution.SetAtGrow(i, reply.GetFloat(4 + 4 * i));
    for (int at = 44; at < 112; ++at) EXPECT_EQ(reply.GetByte(at), 0) << at;
    Transform reached;
    doc.robot.ForwardKinematicsAt(solution, reached);
    EXPECT_LT(Distance(PositionOf(reached), PositionOf(target)), 0.05f);
    // The robot keeps its joints, and the model was not updated.
    EXPECT_EQ(JointsOf(doc.robot), std::vector<float>(pose.GetData(), pose.GetData() + 6));
    EXPECT_EQ(doc.robot.busy, 0);
    EXPECT_EQ(doc.robot.requestId, 9);
}

TEST_F(PeerMessageTest, RateRequestSolvesTheJacobian) {
    // A spatial arm: the generated one moves in a plane.
    const float alpha[6] = {0, 90, 0, 90, -90, 90};
    // With these twists and offsets the Jacobian can reach full rank, which the check of the
    // product further down depends on.
    const float d[6] = {0, 0, 0, 8, 0, 2};
    for (int i = 0; i < 6; ++i) {
        doc.robot.links[std::size_t(i)]->parameters.alpha = alpha[i];
        doc.robot.links[std::size_t(i)]->parameters.d = d[i];
    }
    const std::vector<float> at = {10, 20, 30, 40, 50, 60};
    Bytes b;
    // Four bytes, then six floats for the wanted velocity and six for the joints: 4 + 24 + 24 =
    // 52.
    b.U8(1).U8(2).U8(3).U8(4).Floats({1, 0, 0, 0, 0, 0});
    for (float v : at) b.F32(v);
    Receive(FrameOfLength(LinkRateRequest, b.b, 52));
    const std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    const LinkPacket& reply = got[0];
    EXPECT_EQ(reply.Type(), LinkRateRequest);
    // The answer repeats the first 28 bytes, the four leading bytes and the velocity, and puts the
    // six joint rates in place of the joints.
    for (int k = 0; k < 28; ++k) EXPECT_EQ(reply.GetByte(k), b.b[std::size_t(k)]) << k;
    // Unlike an inverse request, this one leaves the robot at the joints it was sent.
    EXPECT_EQ(JointsOf(doc.robot), at);

    // J·x at the received joints gives back v when J has full rank.
    ASSERT_GT(doc.robot.GetRobustness(), 0.0f);
    Transform tool;
    doc.robot.ForwardKinematics(tool);
    std::array<FloatArray, 6> rows;
    doc.robot.ComputeJacobian(tool, rows);
    const float v[6] = {1, 0, 0, 0, 0, 0};
    // Each row of the Jacobian times the returned rates must give one component of the velocity: 1
    // for the first row and 0 for the other five.
    for (int k = 0; k < 6; ++k) {
        double sum = 0.0;
        for (int i = 0; i < 6; ++i) sum += double(rows[std::size_t(k)][i]) * reply.GetFloat(28 + 4 * i);
        EXPECT_NEAR(sum, v[k], 1e-3) << k;
    }
}

// The command is at byte 0, the kind at 2, the matrix from 4 to 68 and the id at 68, 70 bytes in
// all. Command 3 stores a pose, 2 runs the stored ones and 1 clears them.
std::vector<std::uint8_t> PathFrame(std::uint16_t command, std::uint8_t kind, const Transform& pose,
                                    std::uint16_t id) {
    Bytes b;
    b.U16(command).U8(kind).U8(0);
    Matrix(b, pose);
    b.U16(id);
    return FrameOfLength(LinkPathCommand, b.b, 70);
}

TEST_F(PeerMessageTest, StoredPosesRunAsOneTrajectory) {
    FloatArray pose;
    for (int i = 0; i < 6; ++i) pose.SetAtGrow(i, 10.0f + 5.0f * float(i));
    doc.robot.SetJoints(pose);
    doc.UpdateRobot();
    sent.bytes.clear();
    const Transform start = doc.robot.GetToolWorld();
    std::vector<Transform> targets;
    for (int k = 1; k <= 3; ++k) {
        Transform t = start;
        // The targets lie 0.5, 1.0 and 1.5 from the start along one axis, so the order in which
        // the path passes them can be told from the samples.
        t.m[0][3] += 0.5f * float(k);
        targets.push_back(t);
        Receive(PathFrame(3, 1, t, std::uint16_t(k)));
    }
    Receive(PathFrame(3, 4, start, 4));  // not a path kind: not stored
    EXPECT_EQ(link->Interpreter().storedKinds.size(), 3u);
    // The id is taken over even though the pose was not stored.
    EXPECT_EQ(doc.robot.requestId, 4);
    EXPECT_TRUE(sent.bytes.empty());

    Receive(PathFrame(2, 0, Transform(), 5));
    // Planning echoes the joints it shows; the stream starts at the begin mark.
    std::vector<LinkPacket> got = Messages(sent.bytes);
    const auto begin = std::find_if(got.begin(), got.end(), [](const LinkPacket& p) { return p.Type() == LinkTrajectoryMark; });
    ASSERT_NE(begin, got.end());
    got.erase(got.begin(), begin);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front().Type(), LinkTrajectoryMark);
    EXPECT_EQ(got.front().GetByte(0), PeerLink::kTrajectoryBegins);
    // The begin mark announces the number of samples, which is everything between the two marks:
    // the message count less 2.
    EXPECT_EQ(got.front().GetU16(2), got.size() - 2);
    EXPECT_EQ(got.back().Type(), LinkTrajectoryMark);
    EXPECT_EQ(got.back().GetByte(0), PeerLink::kTrajectoryEnded);
    // The samples pass the stored poses in order and end at the last.
    std::vector<float> nearest(3, 1e9f);
    std::vector<std::size_t> when(3, 0);
    // Skips the marks at both ends. For each target the loop keeps the smallest distance seen and
    // the sample where it occurred; the strict comparison keeps the earliest of equal ones.
    for (std::size_t s = 1; s + 1 < got.size(); ++s) {
        ASSERT_EQ(got[s].Type(), LinkJointValues);
        FloatArray joints;
        for (int i = 0; i < 6; ++i) joints.SetAtGrow(i, got[s].GetFloat(4 + 4 * i));
        Transform reached;
        doc.robot.ForwardKinematicsAt(joints, reached);
        for (std::size_t k = 0; k < 3; ++k) {
            const float dist = Distance(PositionOf(reached), PositionOf(targets[k]));
            if (dist < nearest[k]) {
                nearest[k] = dist;
                when[k] = s;
            }
        }
    }
    for (std::size_t k = 0; k < 3; ++k) EXPECT_LT(nearest[k], 0.05f) << k;
    // Being near each target is not enough: the closest samples must also come in the order in
    // which the poses were stored.
    EXPECT_LT(when[0], when[1]);
    EXPECT_LT(when[1], when[2]);
    FloatArray last;
    // The last message is the end mark, so the final sample is the one before it.
    for (int i = 0; i < 6; ++i) last.SetAtGrow(i, got[got.size() - 2].GetFloat(4 + 4 * i));
    Transform end;
    doc.robot.ForwardKinematicsAt(last, end);
    EXPECT_LT(Distance(PositionOf(end), PositionOf(targets[2])), 0.05f);

    // Clearing forgets the stored poses; running then does nothing.
    Receive(PathFrame(1, 0, Transform(), 6));
    EXPECT_TRUE(link->Interpreter().storedKinds.empty());
    // Clearing has to empty the via points of the trajectory as well as the list kept by the
    // interpreter.
    EXPECT_EQ(doc.robot.trajectory.ViaPoints().GetSize(), 0);
    sent.bytes.clear();
    Receive(PathFrame(2, 0, Transform(), 7));
    EXPECT_TRUE(sent.bytes.empty());
}

}  // namespace

namespace {

TEST_F(PeerMessageTest, PoseMoveStreamsAPathFromTheStartJoints) {
    const std::vector<float> start = {10, 15, 20, 25, 30, 35};
    FloatArray startJoints;
    for (int i = 0; i < 6; ++i) startJoints.SetAtGrow(i, start[std::size_t(i)]);
    Transform from;
    doc.robot.ForwardKinematicsAt(startJoints, from);
    doc.robot.SetJoints(startJoints);
    doc.UpdateRobot();
    sent.bytes.clear();
    // The working frame is shifted: the target is given in world coordinates.
    doc.robot.workingFrame.SetPosition(Vector(3, 0, 0));
    Vector target = PositionOf(from);
    target.x += 1.0f;
    Vector angles;
    // The target keeps the orientation of the start pose, given as fixed angles, so the move is a
    // plain shift by 1 in x.
    from.GetFixedAngles(angles);
    Bytes b;
    for (float v : start) b.F32(v);
    // Six start joints, then position and angles as three floats each: 24 + 12 + 12 = 48 bytes.
    b.Vec(target.x, target.y, target.z).Vec(angles.x, angles.y, angles.z);
    Receive(FrameOfLength(LinkPoseMove, b.b, 48));

    std::vector<LinkPacket> got = Messages(sent.bytes);
    // Joint values sent before the begin mark are not part of the stream and are cut off, as in
    // the test of the stored poses.
    const auto begin = std::find_if(got.begin(), got.end(), [](const LinkPacket& p) { return p.Type() == LinkTrajectoryMark; });
    ASSERT_NE(begin, got.end());
    got.erase(got.begin(), begin);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.back().GetByte(0), PeerLink::kTrajectoryEnded);
    FloatArray last;
    for (int i = 0; i < 6; ++i) last.SetAtGrow(i, got[got.size() - 2].GetFloat(4 + 4 * i));
    Transform end;
    doc.robot.ForwardKinematicsAt(last, end);
    EXPECT_LT(Distance(PositionOf(end), target), 0.05f);
}

}  // namespace
