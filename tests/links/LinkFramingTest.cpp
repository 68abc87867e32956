// The frame of every message the robot sends, the reassembly of the peer's
// byte stream, and the frames that are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "links/LinkFixture.h"
#include "support/Bytes.h"

namespace {

// Stores the values at indexes 0, 1, 2 and so on, growing the array as it goes. An empty list
// gives an empty array.
FloatArray Joints(std::initializer_list<float> values) {
    FloatArray a;
    int i = 0;
    for (float v : values) a.SetAtGrow(i++, v);
    return a;
}

// ---------------------------------------------------------------- sending

struct SendCase {
    // Shown by SCOPED_TRACE, so that a failure tells which row of the table it belongs to.
    const char* name;
    std::function<void(ControllerLink&)> send;
    // Only as many bytes as are listed here are compared. A row may stop early and leave the rest
    // of its frame to the size check alone.
    std::vector<std::uint8_t> prefix;  // the stream's first bytes
    std::size_t streamSize;            // total length + 10
};

class SendFramingTest : public LinkTest {};

TEST_F(SendFramingTest, EachSenderWritesItsFrame) {
    // A frame is a 16-bit total length, a 16-bit type, the payload and ten more bytes; the length
    // counts the first three. Status has 4 payload bytes, so its length is 8 and the stream 18.
    // For joint values the length is 6 plus 4 per joint, but the floats start at payload byte 4,
    // after the count and two zero bytes. With two joints they end at stream byte 16, two past the
    // length of 14, and so reach into the ten bytes that follow.
    const std::vector<SendCase> cases = {
        {"two joints", [](ControllerLink& l) { l.SendJointValues(Joints({10.0f, -5.0f})); },
         Bytes().U16(14).U16(10).U16(2).U16(0).F32(10.0f).F32(-5.0f).U32(0).U32(0).b, 24},
        {"six joints", [](ControllerLink& l) { l.SendJointValues(Joints({1, 2, 3, 4, 5, 6})); },
         Bytes().U16(30).U16(10).U16(6).U16(0).Floats({1, 2, 3, 4, 5, 6}).b, 40},
        {"no joints", [](ControllerLink& l) { l.SendJointValues(FloatArray()); }, Bytes().U16(6).U16(10).U16(0).b,
         16},
        {"status", [](ControllerLink& l) { l.SendStatus(3, 7); },
         {0x08, 0x00, 0xA0, 0x00, 0x03, 0x00, 0x07, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 18},
        {"trajectory begins", [](ControllerLink& l) { l.SendTrajectoryMark(PeerLink::kTrajectoryBegins, 12, 0.25f); },
         Bytes().U16(13).U16(30).U8(1).U8(0).U16(12).F32(0.25f).b, 23},
        {"trajectory ended", [](ControllerLink& l) { l.SendTrajectoryMark(PeerLink::kTrajectoryEnded, 0, 0.0f); },
         Bytes().U16(13).U16(30).U8(2).U8(0).U16(0).F32(0.0f).b, 23},
        // The speed follows six joints: a seventh value is not carried.
        {"joint move", [](ControllerLink& l) { l.SendJointMove(Joints({1, 2, 3, 4, 5, 6, 7}), 0.5f); },
         Bytes().U16(32).U16(70).Floats({1, 2, 3, 4, 5, 6, 0.5f}).U32(0).b, 42},
        {"joint move of two", [](ControllerLink& l) { l.SendJointMove(Joints({1, 2}), 9.0f); },
         Bytes().U16(32).U16(70).Floats({1, 2, 0, 0, 0, 0, 9.0f}).b, 42},
        {"relay", [](ControllerLink& l) { l.SendRelay(3, 1); }, Bytes().U16(8).U16(80).U16(3).U8(1).U8(0).b, 18},
        {"peripheral value", [](ControllerLink& l) { l.SendPeripheralValue(2, 1.5f); },
         Bytes().U16(12).U16(90).U16(2).U16(0).F32(1.5f).b, 22},
        {"description", [](ControllerLink& l) { l.SendRobotDescription(l.GetRobot()); }, Bytes().U16(220).U16(40).b,
         230},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Connecting again for each row clears the recorded bytes, so the sizes and prefixes below
        // belong to one send.
        Connect();
        c.send(*link);
        // Must stop the test on a mismatch: the next check builds a range of prefix.size() bytes
        // from the start of the stream, which has to be that long.
        ASSERT_EQ(sent.bytes.size(), c.streamSize);
        EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin(), sent.bytes.begin() + std::ptrdiff_t(c.prefix.size())),
                  c.prefix);
        // A successful send leaves the connection marked as up.
        EXPECT_EQ(doc.robot.peerConnected, 1);
    }
}

TEST_F(SendFramingTest, DescriptionCarriesLinksToolAndBase) {
    Robot& robot = doc.robot;
    // Distinct values for the fields of links[1] make a swapped pair of fields show up in the
    // checks below.
    robot.links[1]->parameters.alpha = 90.0f;
    robot.links[1]->parameters.a = 4.0f;
    robot.links[1]->parameters.d = 2.0f;
    robot.links[1]->parameters.theta = 30.0f;
    robot.links[1]->offset = 5.0f;
    robot.links[1]->scale = -1.0f;
    robot.links[2]->parameters.jointType = 0;
    Connect();
    link->SendRobotDescription(robot);
    const std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    const LinkPacket& p = got[0];
    // A link takes 28 payload bytes, so links[1] starts at 28: alpha, a, d and theta at +0, +4, +8
    // and +12, the joint type as a byte at +16, offset at +20 and scale at +24. The joint type of
    // links[2] is therefore at 56 + 16.
    EXPECT_EQ(p.GetFloat(28), 90.0f);
    EXPECT_EQ(p.GetFloat(32), 4.0f);
    EXPECT_EQ(p.GetFloat(36), 2.0f);
    EXPECT_EQ(p.GetFloat(40), 30.0f);
    EXPECT_EQ(p.GetByte(44), 1);
    EXPECT_EQ(p.GetFloat(48), 5.0f);
    EXPECT_EQ(p.GetFloat(52), -1.0f);
    EXPECT_EQ(p.GetByte(56 + 16), 0);  // link 3 is prismatic

    Vector toolPosition, toolAngles, basePosition, baseAngles;
    robot.GetToolRelative().GetPosition(toolPosition);
    robot.GetToolRelative().GetFixedAngles(toolAngles);
    robot.GetBaseWorld().GetPosition(basePosition);
    robot.GetBaseWorld().GetFixedAngles(baseAngles);
    // Six link records of 28 bytes end at 168. Twelve floats follow, 48 bytes, which fill the
    // payload of 216: tool position at 168, tool angles at 180, base position at 192 and base
    // angles at 204. The expected values come from the robot's own getters, so the test does not
    // depend on the generated pose.
    const float expected[12] = {toolPosition.x, toolPosition.y, toolPosition.z, toolAngles.x, toolAngles.y,
                                toolAngles.z,   basePosition.x, basePosition.y, basePosition.z, baseAngles.x,
                                baseAngles.y,   baseAngles.z};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(p.GetFloat(168 + 4 * k), expected[k]) << k;
}

TEST_F(SendFramingTest, RobotOfTwoLinksDescribesTwoRecords) {
    doc.robot.links.resize(2);
    Connect();
    link->SendRobotDescription(doc.robot);
    const std::vector<LinkPacket> got = Messages(sent.bytes);
    ASSERT_EQ(got.size(), 1u);
    // Two links fill the bytes up to 56. The places of the four absent links, up to 168 where the
    // tool values begin, must be zero, and the message still arrives as one whole packet.
    for (int at = 56; at < 168; ++at) EXPECT_EQ(got[0].GetByte(at), 0) << at;
}

TEST(LinkPacketTest, PayloadLengthByType) {
    // Frame() gives the number of bytes to put on the stream, which is the payload plus 4 for
    // length and type and 10 after it, or 0 for a type that cannot be sent. LinkRelay has 4
    // payload bytes, giving a total length of 8 and a frame of 18, the size the relay row above
    // expects.
    struct Case {
        std::uint16_t type;
        int payload;  // 0: cannot be sent
    } const cases[] = {{LinkWorkingFrame, 64},  {LinkTrajectoryMark, 9}, {LinkRobotDescription, 216},
                       {LinkRateRequest, 52},   {LinkJointMove, 28},     {LinkRelay, 4},
                       {LinkPeripheralValue, 8}, {LinkSignal, 2},        {LinkGroupTransform, 116},
                       {LinkGroupCommand, 168}, {LinkJointSettings, 36}, {LinkPathParameters, 28},
                       {LinkStatus, 4},         {LinkInverseRequest, 112}, {LinkPoseMove, 0},
                       {LinkPathCommand, 0},    {0, 0},                  {11, 0},
                       {0xFFFF, 0}};
    for (const Case& c : cases) {
        // A fresh packet for each type, so that no length set for an earlier one can carry over.
        LinkPacket p;
        p.SetType(c.type);
        EXPECT_EQ(p.Frame(), c.payload == 0 ? 0 : c.payload + 14) << c.type;
        if (c.payload != 0) {
            EXPECT_EQ(p.TotalLength(), c.payload + 4) << c.type;
        }
    }
}

TEST(LinkPacketTest, TextAndJointCountsSetTheirLength) {
    LinkPacket text;
    text.SetType(LinkText);
    // The NUL counts as payload: "OK" makes 3 bytes, a total length of 7 and a frame of 17. The
    // width of 100 is only an upper bound.
    text.PutText(0, "OK", 100);
    EXPECT_EQ(text.Frame(), 17);
    EXPECT_EQ(text.TotalLength(), 7);
    EXPECT_EQ(text.payloadLength, 3);

    // A text without its NUL inside the frame cannot be sent.
    LinkPacket unterminated;
    unterminated.SetType(LinkText);
    // Fills the whole payload with letters, so that a search for the closing NUL finds none.
    for (int i = 0; i < LinkPacket::kPayloadRoom; ++i) unterminated.PutByte(i, 'x');
    EXPECT_EQ(unterminated.Frame(), 0);

    // The stream for joint values is 16 plus 4 per value: 4 bytes of header, 2 of count and 10 at
    // the end, so six joints give 40. One value more than the maximum gives 0 and not a shortened
    // frame.
    const struct {
        std::uint16_t count;
        int stream;
    } counts[] = {{0, 16}, {6, 40}, {LinkPacket::kMaxJointValues, 16 + 4 * LinkPacket::kMaxJointValues},
                  {LinkPacket::kMaxJointValues + 1, 0}, {0xFFFF, 0}};
    for (const auto& c : counts) {
        LinkPacket p;
        p.SetType(LinkJointValues);
        p.PutU16(0, c.count);
        EXPECT_EQ(p.Frame(), c.stream) << c.count;
        EXPECT_LE(p.Frame(), LinkPacket::kBufferSize);
    }
}

TEST(LinkPacketTest, FieldsOutsideTheBufferAreNeitherReadNorWritten) {
    LinkPacket p;
    // The fill is not zero, so a 0 read below means that the access was refused and not that the
    // buffer happened to hold zeros.
    for (int i = 0; i < LinkPacket::kPayloadRoom; ++i) p.PutByte(i, 0xAB);
    // The offset kPayloadRoom - 1 lies inside, but a float there would need three bytes beyond the
    // end. It must be refused whole, which is why the byte at that offset is checked for its old
    // value after PutFloat.
    const int outside[] = {-1, LinkPacket::kPayloadRoom, LinkPacket::kPayloadRoom - 1, 100000};
    for (int at : outside) {
        EXPECT_EQ(p.GetFloat(at), 0.0f) << at;
        p.PutFloat(at, 1.0f);
        if (at >= 0 && at < LinkPacket::kPayloadRoom) {
            EXPECT_EQ(p.GetByte(at), 0xAB) << at;
        }
    }
    // A 16-bit value needs two bytes: at the last offset only one is left and the result is 0,
    // while one offset earlier both are inside.
    EXPECT_EQ(p.GetU16(LinkPacket::kPayloadRoom - 1), 0);
    EXPECT_EQ(p.GetU16(LinkPacket::kPayloadRoom - 2), 0xABAB);
    // A text field is cut at its end and at the buffer's.
    EXPECT_EQ(p.GetText(0, 3), "\xAB\xAB\xAB");
    EXPECT_EQ(p.GetText(LinkPacket::kPayloadRoom - 2, 50).size(), 2u);
    // The width of 4 includes the NUL, so three letters are kept. Reading ten bytes then stops at
    // that NUL and not at the older bytes behind it.
    p.PutText(0, "abcdef", 4);
    EXPECT_EQ(p.GetText(0, 10), "abc");
}

// ---------------------------------------------------------------- reassembly

TEST(PacketReaderTest, SplitAndJoinedMessagesReadTheSame) {
    std::vector<std::uint8_t> stream = PeerFrame(LinkSignal, Bytes().U16(4).b);
    const std::vector<std::uint8_t> second = PeerFrame(LinkText, {'h', 'i', 0});
    stream.insert(stream.end(), second.begin(), second.end());
    const std::vector<std::uint8_t> third = PeerFrame(LinkPeripheralValue, Bytes().U16(1).U16(0).F32(2.5f).b);
    stream.insert(stream.end(), third.begin(), third.end());

    // Tries every piece size from one byte to the whole stream, so the cuts fall inside lengths,
    // types, payloads and trailing bytes, and large pieces hold the end of one message and the
    // start of another.
    for (std::size_t chunk = 1; chunk <= stream.size(); ++chunk) {
        SCOPED_TRACE(chunk);
        PacketReader reader;
        std::vector<LinkPacket> got;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            reader.Append(stream.data() + at, std::min(chunk, stream.size() - at));
            LinkPacket p;
            // Declared outside the loop so that the result that ended it can be checked: running
            // out of bytes must read as Incomplete, never as Malformed.
            PacketReader::Result r;
            while ((r = reader.Next(p)) == PacketReader::Result::Packet) got.push_back(p);
            EXPECT_EQ(r, PacketReader::Result::Incomplete);
        }
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0].Type(), LinkSignal);
        EXPECT_EQ(got[0].payloadLength, 2);
        EXPECT_EQ(got[0].GetU16(0), 4);
        EXPECT_EQ(got[1].GetText(0, got[1].payloadLength), "hi");
        EXPECT_EQ(got[2].GetFloat(4), 2.5f);
        // Nothing may be left over, so the ten bytes after each payload are consumed along with
        // their message.
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(PacketReaderTest, RefusedLengthsDropTheHeldBytes) {
    // The accepted lengths run from 4, which is length and type with no payload, to 494, which
    // leaves a payload of 490.
    const struct {
        std::uint16_t length;
        bool refused;
    } cases[] = {{0, true}, {1, true}, {3, true}, {4, false}, {494, false}, {495, true}, {600, true}, {0xFFFF, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<std::uint8_t> stream = Bytes().U16(c.length).U16(LinkSignal).b;
        // Supplies all the bytes the length asks for, plus the ten after them, so that a refusal
        // comes from the length itself and not from a short stream.
        stream.resize(std::max<std::size_t>(stream.size(), std::size_t(c.length) + 10), 0x55);
        PacketReader reader;
        reader.Append(stream.data(), stream.size());
        LinkPacket p;
        if (c.refused) {
            EXPECT_EQ(reader.Next(p), PacketReader::Result::Malformed);
            // Everything held is dropped, not only the first four bytes, so the filler is not
            // taken for another header.
            EXPECT_EQ(reader.Buffered(), 0u);
        } else {
            ASSERT_EQ(reader.Next(p), PacketReader::Result::Packet);
            EXPECT_EQ(p.payloadLength, c.length - 4);
        }
        // The stream goes on with the bytes that arrive next.
        const std::vector<std::uint8_t> next = PeerFrame(LinkSignal, Bytes().U16(9).b);
        reader.Append(next.data(), next.size());
        ASSERT_EQ(reader.Next(p), PacketReader::Result::Packet);
        EXPECT_EQ(p.GetU16(0), 9);
    }
}

TEST(PacketReaderTest, ShortInputWaits) {
    // The 0x0E announces a total length of 14, which makes a stream of 24 bytes. The inputs stop
    // after 0, 1, 2 and 6 of them: before the length, in the middle of it, after it and inside the
    // payload.
    const std::vector<std::vector<std::uint8_t>> inputs = {{}, {0x0E}, {0x0E, 0x00}, {0x0E, 0x00, 0x0A, 0x00, 0, 0}};
    for (const auto& bytes : inputs) {
        PacketReader reader;
        reader.Append(bytes.data(), bytes.size());
        LinkPacket p;
        EXPECT_EQ(reader.Next(p), PacketReader::Result::Incomplete) << bytes.size();
        // Waiting consumes nothing, so the bytes are still there when the rest arrives.
        EXPECT_EQ(reader.Buffered(), bytes.size());
    }
}

}  // namespace

TEST(LinkPacketTest, NonFiniteFloatsFromThePeerReadAsZero) {
    LinkPacket packet;
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 2.5f};
    // The four floats go to offsets 0, 4, 8 and 12. NaN compares unequal to everything, so the
    // first check can pass only if the value really was replaced, and 2.5 shows that finite values
    // come through unchanged.
    for (int k = 0; k < 4; ++k) packet.PutFloat(4 * k, values[k]);
    EXPECT_EQ(packet.GetFloat(0), 0.0f);
    EXPECT_EQ(packet.GetFloat(4), 0.0f);
    EXPECT_EQ(packet.GetFloat(8), 0.0f);
    EXPECT_EQ(packet.GetFloat(12), 2.5f);
}
