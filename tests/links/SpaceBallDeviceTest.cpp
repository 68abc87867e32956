// Packet decoding of the SpaceBall: motion values with gains, switches and
// escapes, button packets and their side effects, and refused packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "links/SpaceBallDevice.h"
#include "support/RobotGeneratorServices.h"
#include "links/SpaceBallProperties.h"

namespace {

// The escape the device sends for a payload byte that would disturb the line.
inline void PutEscaped(std::vector<std::uint8_t>& out, std::uint8_t byte) {
    // The letter of a pair is the byte plus 0x40: 0x0D becomes 'M' (0x4D), 0x11 becomes 'Q'
    // (0x51), 0x13 becomes 'S' (0x53) and 0x1E becomes '^' (0x5E). A payload byte of 0x5E has no
    // pair here, so the packet values in these tests are chosen without it.
    switch (byte) {
        case 0x0D: out.insert(out.end(), {'^', 'M'}); break;
        case 0x11: out.insert(out.end(), {'^', 'Q'}); break;
        case 0x13: out.insert(out.end(), {'^', 'S'}); break;
        case 0x1E: out.insert(out.end(), {'^', '^'}); break;
        default: out.push_back(byte);
    }
}

// 'D', two period bytes, six big-endian values, CR.
inline std::vector<std::uint8_t> MotionPacket(const int (&w)[6]) {
    // The period bytes go in raw because neither 0x00 nor 0x20 needs an escape. Without escapes
    // the whole packet is 1 + 2 + 12 + 1 = 16 bytes, and each escaped byte adds one more.
    std::vector<std::uint8_t> out = {'D', 0x00, 0x20};
    for (int v : w) {
        // Narrowing to 16 bits with sign first gives the two's complement pattern, so -50 travels
        // as 0xFFCE. The unsigned type then makes the shift for the high byte bring in zeros, not
        // sign bits.
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        PutEscaped(out, static_cast<std::uint8_t>(u >> 8));
        PutEscaped(out, static_cast<std::uint8_t>(u & 0xFF));
    }
    // The closing CR must stay raw, since an escaped one would count as payload and the packet
    // would have no end.
    out.push_back('\r');
    return out;
}

// 'K', the two button bytes, CR.
inline std::vector<std::uint8_t> ButtonPacket(std::uint8_t first, std::uint8_t second) {
    std::vector<std::uint8_t> out = {'K'};
    // Escaping can double the payload: 0x11 and 0x13 make the six bytes 'K', '^', 'Q', '^', 'S',
    // CR.
    PutEscaped(out, first);
    PutEscaped(out, second);
    out.push_back('\r');
    return out;
}

// Adds neither escapes nor a closing CR, so a malformed packet can be spelled out byte by byte.
inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// The expected values are computed in double and narrowed here. EXPECT_FLOAT_EQ then allows four
// units in the last place, which absorbs the rounding of the gain products.
void ExpectVector(const Vector& v, double x, double y, double z, const std::string& what) {
    EXPECT_FLOAT_EQ(v.x, static_cast<float>(x)) << what;
    EXPECT_FLOAT_EQ(v.y, static_cast<float>(y)) << what;
    EXPECT_FLOAT_EQ(v.z, static_cast<float>(z)) << what;
}

// The default translation and rotation gain, which InitialisationCommandAndDefaults pins down. A
// raw value of 100 therefore gives a step of 3.052.
constexpr double g = 0.03052;

// Fixes the sign convention: y and z of the translation and y of the rotation are negated, the
// other three components keep their sign. With raw translations of 100, -50 and 20 the step is
// 3.052, 1.526 and -0.6104.
TEST(SpaceBallDecode, MotionPacketsGiveScaledSteps) {
    // The switches are written in their positive sense, and t and r are the expected translation
    // and rotation after gains, signs and switches.
    struct Case {
        const char* name;
        int w[6];
        bool robotControl;
        bool dominant;
        bool translations;
        bool rotations;
        double t[3];
        double r[3];
    };
    // With robot control off, z is also multiplied by the zoom gain of 0.1, so -0.6104 becomes
    // -0.06104. The dominant component is picked separately for translation and rotation: among 7,
    // -9 and 8 the -9 wins by magnitude and comes out as 9 * g. In the extremes row -32768 is
    // negated to 32768, which does not fit in 16 signed bits, so the sign change must happen in a
    // wider type.
    const Case cases[] = {
        {"all on", {100, -50, 20, 0, 0, 300}, true, false, true, true, {3.052, 1.526, -0.6104}, {0, 0, 9.156}},
        {"zoom while robot control is off", {100, -50, 20, 0, 0, 300}, false, false, true, true,
         {3.052, 1.526, -0.06104}, {0, 0, 9.156}},
        {"dominant", {100, -50, 20, 0, 0, 300}, true, true, true, true, {3.052, 0, 0}, {0, 0, 9.156}},
        {"dominant by magnitude", {-200, 100, 50, 7, -9, 8}, true, true, true, true, {-200 * g, 0, 0},
         {0, 9 * g, 0}},
        {"dominant tie keeps the first", {0, 40, -40, 5, -5, 0}, true, true, true, true, {0, -40 * g, 0},
         {5 * g, 0, 0}},
        {"dominant zeros", {0, 0, 0, 0, 0, 0}, true, true, true, true, {0, 0, 0}, {0, 0, 0}},
        {"translations off", {100, -50, 20, 1, 2, 3}, true, false, false, true, {0, 0, 0}, {g, -2 * g, 3 * g}},
        {"rotations off", {100, -50, 20, 1, 2, 3}, true, false, true, false, {3.052, 1.526, -0.6104}, {0, 0, 0}},
        // Values whose bytes are 0x0D, 0x11, 0x13 and 0x1E travel escaped.
        {"escaped bytes", {0x0D11, 0x131E, 0x1E0D, 0x0013, 0x1100, 0x0D0D}, true, false, true, true,
         {0x0D11 * g, -0x131E * g, -0x1E0D * g}, {0x0013 * g, -0x1100 * g, 0x0D0D * g}},
        {"extremes", {-32768, -32768, 32767, 32767, -32768, -32768}, true, false, true, true,
         {-32768 * g, 32768 * g, -32767 * g}, {32767 * g, 32768 * g, -32768 * g}},
    };
    for (const Case& c : cases) {
        // A fresh device per case keeps switches and steps of one row from reaching the next.
        SpaceBallDevice device;
        // The device stores this switch inverted, so robot control being on means 0.
        device.robotControlOff = c.robotControl ? 0 : 1;
        device.onlyApplyDominantComponent = c.dominant ? 1 : 0;
        device.applyTranslations = c.translations ? 1 : 0;
        device.applyRotations = c.rotations ? 1 : 0;
        // Starting with the buttons pressed makes it visible that a motion packet releases them.
        device.buttons.fill(1);
        const auto packet = MotionPacket(c.w);
        EXPECT_TRUE(device.ParsePacket(packet.data(), packet.size())) << c.name;
        ExpectVector(device.translation, c.t[0], c.t[1], c.t[2], c.name);
        ExpectVector(device.rotation, c.r[0], c.r[1], c.r[2], c.name);
        for (auto b : device.buttons) EXPECT_EQ(b, 0) << c.name;
        // The values are left byte-swapped in place.
        const auto first = static_cast<std::uint16_t>(static_cast<std::int16_t>(c.w[0]));
        // packetBytes holds the payload without the letter: entries 0 and 1 are the period, and
        // the first value starts at entry 2. For 100 the wire carries 0x00, 0x64 and the buffer
        // ends up with 0x64, 0x00.
        EXPECT_EQ(device.packetBytes[2], first & 0xFF) << c.name;
        EXPECT_EQ(device.packetBytes[3], first >> 8) << c.name;
    }
}

TEST(SpaceBallDecode, LetterMayFollowOtherBytes) {
    SpaceBallDevice device;
    device.robotControlOff = 0;
    // None of the leading bytes is 'D' or 'K', so the search for the letter has to pass over them.
    // A 'D' or 'K' in this noise would be taken as the start of the packet.
    auto packet = Bytes({'x', 0x00, '1'});
    const auto motion = MotionPacket({100, -50, 20, 0, 0, 300});
    packet.insert(packet.end(), motion.begin(), motion.end());
    EXPECT_TRUE(device.ParsePacket(packet.data(), packet.size()));
    ExpectVector(device.translation, 3.052, 1.526, -0.6104, "after noise");
}

// Refusal must leave the held steps, the gains and the switches as they were. Only the buttons are
// reset.
TEST(SpaceBallDecode, MalformedPacketsAreRefusedAndChangeNothing) {
    auto motion = MotionPacket({1, 2, 3, 4, 5, 6});
    auto shortMotion = motion;
    // Removes the last payload byte and keeps the CR. The values 1 to 6 need no escapes, so the
    // packet shrinks from 16 to 15 bytes.
    shortMotion.erase(shortMotion.end() - 2);
    auto longMotion = motion;
    // The extra byte goes in before the CR, so the terminator stays last and only the payload
    // length is wrong.
    longMotion.insert(longMotion.end() - 1, 0x01);
    auto badEscape = motion;
    // Places an unknown pair directly after the letter, where the period bytes would begin.
    badEscape.insert(badEscape.begin() + 1, {'^', 'X'});
    auto trailingCaret = motion;
    // Replaces the CR, which leaves an escape whose second byte is absent.
    trailingCaret.back() = '^';
    // Fifteen bytes before un-escaping, fourteen after.
    auto shrunk = Bytes({'D', 0, 0, '^', '^', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\r'});
    // The letter at the front makes sure the packet is recognised as motion, so its size is what
    // gets it refused.
    std::vector<std::uint8_t> huge(5000, 'x');
    huge[0] = 'D';
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // A button packet needs exactly two payload bytes after un-escaping, so one and three are both
    // refused. A motion packet needs exactly fourteen.
    const Case cases[] = {
        {"empty", {}},
        {"no letter", Bytes({'a', 'b', 'c', '\r'})},
        {"letter only", Bytes({'D'})},
        {"motion one byte short", shortMotion},
        {"motion one byte long", longMotion},
        {"caret before X", badEscape},
        {"caret at the end", trailingCaret},
        {"escape shortens it", shrunk},
        {"button two bytes", Bytes({'K', 0x01, '\r'})},
        {"button four bytes", Bytes({'K', 0x01, 0x02, 0x03, '\r'})},
        {"button bad escape", Bytes({'K', '^', 'Z', 0x01, '\r'})},
        {"longer than the packet buffer", huge},
    };
    for (const Case& c : cases) {
        SpaceBallDevice device;
        // Distinct non-zero values show whether a refused packet overwrites or clears any
        // component of the held step.
        device.translation = Vector(1, 2, 3);
        device.rotation = Vector(4, 5, 6);
        device.buttons.fill(1);
        EXPECT_FALSE(device.ParsePacket(c.bytes.data(), c.bytes.size())) << c.name;
        // The same bytes go in a second time, through Decode, which reports the refusal as
        // PacketKind::None where ParsePacket returns false.
        EXPECT_EQ(device.Decode(c.bytes.data(), c.bytes.size()), SpaceBallDevice::PacketKind::None) << c.name;
        ExpectVector(device.translation, 1, 2, 3, c.name);
        ExpectVector(device.rotation, 4, 5, 6, c.name);
        // The buttons are released even when the packet is empty or has no letter, so the reset
        // cannot depend on a successful decode.
        for (auto b : device.buttons) EXPECT_EQ(b, 0) << c.name;
        // Guards against side effects running before the length check. In the four-byte button
        // case the first byte is 0x01, which in a valid packet would cut the gain to 0.8 * g.
        EXPECT_DOUBLE_EQ(device.translationGain, g) << c.name;
        EXPECT_EQ(device.applyRotations, 1) << c.name;
    }
    SpaceBallDevice device;
    // A null pointer is refused even though the size claims ten bytes.
    EXPECT_FALSE(device.ParsePacket(nullptr, 10));
}

// Unescape works in place on the start of packetBytes and returns the new length, so eight bytes
// of pairs become four. An unknown or unfinished pair returns 0, which the table writes as an
// empty result.
TEST(SpaceBallDecode, UnescapeReplacesPairs) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> in;
        std::vector<std::uint8_t> out;
    };
    const Case cases[] = {
        {"plain", Bytes({1, 2, 3}), Bytes({1, 2, 3})},
        {"all pairs", Bytes({'^', 'M', '^', 'Q', '^', 'S', '^', '^'}), Bytes({0x0D, 0x11, 0x13, 0x1E})},
        {"caret before X", Bytes({1, '^', 'X', 2}), {}},
        {"lone caret", Bytes({1, '^'}), {}},
    };
    for (const Case& c : cases) {
        SpaceBallDevice device;
        // The input is put straight into the buffer, past the packet parsing, so only the pair
        // replacement is tested.
        std::copy(c.in.begin(), c.in.end(), device.packetBytes.begin());
        const int n = device.Unescape(static_cast<int>(c.in.size()));
        // The lengths must match before the contents are compared, because std::equal walks only
        // the expected bytes and would not notice extra output.
        ASSERT_EQ(n, static_cast<int>(c.out.size())) << c.name;
        EXPECT_TRUE(std::equal(c.out.begin(), c.out.end(), device.packetBytes.begin())) << c.name;
    }
}

TEST(SpaceBallDecode, ButtonPacketsSetButtonsSwitchesAndGains) {
    // The switch columns hold the state after one packet applied to a default device, and
    // gainFactor is relative to g.
    struct Case {
        const char* name;
        std::uint8_t first;
        std::uint8_t second;
        std::array<std::uint8_t, 9> buttons;
        std::uint8_t translations, rotations, dominant;
        double gainFactor;
    };
    // Bits 0x10, 0x02 and 0x01 of the first byte set entries 0, 3 and 4, and 0x08 with 0x04 sets
    // entries 1 and 2. Bits 0x01 to 0x08 of the second byte set entries 5 to 8 in order. The gain
    // steps 0.8 and 1.25 are reciprocal, so pressing both leaves the gain unchanged. In the last
    // row 0x13 sets entries 5 and 6 only, since its 0x10 bit has no entry in the second byte.
    const Case cases[] = {
        {"none", 0x00, 0x00, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 0, 1.0},
        {"first 0x10", 0x10, 0x00, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 0, 1.0},
        {"first 0x08 0x04", 0x0C, 0x00, {0, 1, 1, 0, 0, 0, 0, 0, 0}, 1, 1, 0, 1.0},
        {"smaller gains", 0x01, 0x00, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 1, 0, 0.8},
        {"larger gains", 0x02, 0x00, {0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, 1, 0, 1.25},
        {"both gain buttons", 0x03, 0x00, {0, 0, 0, 1, 1, 0, 0, 0, 0}, 1, 1, 0, 1.0},
        {"translations toggle", 0x00, 0x01, {0, 0, 0, 0, 0, 1, 0, 0, 0}, 0, 1, 0, 1.0},
        {"rotations toggle", 0x00, 0x02, {0, 0, 0, 0, 0, 0, 1, 0, 0}, 1, 0, 0, 1.0},
        {"dominant toggle", 0x00, 0x04, {0, 0, 0, 0, 0, 0, 0, 1, 0}, 1, 1, 1, 1.0},
        {"button nine", 0x00, 0x08, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 1, 0, 1.0},
        // 0x11 and 0x13 travel escaped.
        {"escaped first byte", 0x11, 0x13, {1, 0, 0, 0, 1, 1, 1, 0, 0}, 0, 0, 0, 0.8},
    };
    for (const Case& c : cases) {
        SpaceBallDevice device;
        const auto packet = ButtonPacket(c.first, c.second);
        EXPECT_EQ(device.Decode(packet.data(), packet.size()), SpaceBallDevice::PacketKind::Buttons) << c.name;
        EXPECT_EQ(device.buttons, c.buttons) << c.name;
        EXPECT_EQ(device.applyTranslations, c.translations) << c.name;
        EXPECT_EQ(device.applyRotations, c.rotations) << c.name;
        EXPECT_EQ(device.onlyApplyDominantComponent, c.dominant) << c.name;
        // The gains are products of 0.8 and 1.25, which may round, so a small tolerance replaces
        // the exact comparison.
        EXPECT_NEAR(device.translationGain, g * c.gainFactor, 1e-12) << c.name;
        EXPECT_NEAR(device.rotationGain, g * c.gainFactor, 1e-12) << c.name;
        // The gain buttons act on translation and rotation only, and the zoom gain keeps its
        // default.
        EXPECT_DOUBLE_EQ(device.zoomGain, 0.1) << c.name;
    }
}

// Switches and gains live in the device and outlast the packet that changed them, while the held
// steps are replaced by each motion packet.
TEST(SpaceBallDecode, ButtonEffectsCarryIntoLaterPackets) {
    SpaceBallDevice device;
    device.robotControlOff = 0;
    const auto rotationsOff = ButtonPacket(0x00, 0x02);
    ASSERT_TRUE(device.ParsePacket(rotationsOff.data(), rotationsOff.size()));
    // The rotation values are non-zero, so a zero rotation can come only from the switch.
    const auto motion = MotionPacket({100, -50, 20, 10, 20, 300});
    // Sending the same packet twice shows that the step is replaced, not added up, and that the
    // switch stays off.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(device.ParsePacket(motion.data(), motion.size()));
        ExpectVector(device.rotation, 0, 0, 0, "rotations off");
        ExpectVector(device.translation, 3.052, 1.526, -0.6104, "rotations off");
    }
    SpaceBallDevice larger;
    const auto up = ButtonPacket(0x02, 0x00);
    ASSERT_TRUE(larger.ParsePacket(up.data(), up.size()));
    // Repeated presses multiply: 1.25 * 1.25 = 1.5625.
    ASSERT_TRUE(larger.ParsePacket(up.data(), up.size()));
    EXPECT_NEAR(larger.translationGain, g * 1.5625, 1e-12);
    EXPECT_NEAR(larger.rotationGain, g * 1.5625, 1e-12);
}

TEST(SpaceBallDecode, GainButtonsStayWithinAThousandfoldOfTheDefaults) {
    SpaceBallDevice device;
    const auto up = ButtonPacket(0x02, 0x00);
    // The limit is reached at press 31, because 1.25 to the power 30 is about 808 and the next
    // step passes 1000. The remaining presses must hold the gain exactly at the bound.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(device.ParsePacket(up.data(), up.size()));
    EXPECT_DOUBLE_EQ(device.translationGain, g * 1e3);
    EXPECT_DOUBLE_EQ(device.rotationGain, g * 1e3);
    const auto down = ButtonPacket(0x01, 0x00);
    // Going from the upper to the lower bound spans a factor of a million, which takes 62 presses
    // of 0.8. Sixty would stop at about 0.0015 of the default, still above the bound.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(device.ParsePacket(down.data(), down.size()));
    EXPECT_DOUBLE_EQ(device.translationGain, g / 1e3);
    EXPECT_DOUBLE_EQ(device.rotationGain, g / 1e3);

    // The properties refuse gains outside the range, and say which.
    SpaceBallProperties p = SpaceBallProperties::From(SpaceBallDevice());
    EXPECT_EQ(p.Problem(), "");
    // One percent above the upper limit of 100, which is a thousand times the default zoom gain of
    // 0.1.
    p.zoomGain = 0.1 * 1e3 * 1.01;
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.Problem(), "The zoom gain must lie between 0.0001 and 100.");
    // The zoom gain is restored so that the next complaint can only be about the translation gain.
    p.zoomGain = 0.1;
    // Zero lies below the lower bound of g / 1000, so it is refused like any other gain that is
    // too small.
    p.translationGain = 0.0;
    EXPECT_FALSE(p.IsValid());
    EXPECT_NE(p.Problem().find("translation gain"), std::string::npos);
}

TEST(SpaceBallDevice, InitialisationCommandAndDefaults) {
    const std::string command = SpaceBallDevice::InitCommand();
    // The command opens with a CR and ends with one, and single CRs separate its parts. The text
    // must match byte for byte because it is sent to the device as it stands.
    EXPECT_EQ(command, std::string("\rCB\rNT\rFT?\rFR?\rP@r@r\rMSSV\rZ\rBcCc\r"));
    EXPECT_EQ(command.size(), 33u);
    SpaceBallDevice device;
    EXPECT_EQ(device.active, 0);
    EXPECT_EQ(device.port, 2);
    // Robot control starts switched off, so tests that expect the full z step or a moving robot
    // must clear this flag first.
    EXPECT_EQ(device.robotControlOff, 1);
    EXPECT_DOUBLE_EQ(device.translationGain, 0.03052);
    EXPECT_DOUBLE_EQ(device.zoomGain, 0.1);
    EXPECT_DOUBLE_EQ(device.rotationGain, 0.03052);
    EXPECT_EQ(device.applyRotations, 1);
    EXPECT_EQ(device.applyTranslations, 1);
    EXPECT_EQ(device.onlyApplyDominantComponent, 0);
}

TEST(SpaceBallProperties, RoundTripAndRefusal) {
    SpaceBallDevice device;
    SpaceBallProperties p = SpaceBallProperties::From(device);
    EXPECT_EQ(p.status, "SpaceBall is NOT ACTIVE");
    device.active = 1;
    // The properties are a snapshot, so a second From is needed to see the changed status.
    EXPECT_EQ(SpaceBallProperties::From(device).status, "SpaceBall is currently ACTIVE");

    p.translationGain = 0.5;
    p.rotationGain = 0.25;
    p.zoomGain = 2.0;
    p.applyTranslations = false;
    p.applyRotations = false;
    p.onlyApplyDominantComponent = true;
    // 13 is the highest port accepted, and the table of bad values tests 0 and 14 on either side
    // of the range.
    p.port = 13;
    ASSERT_TRUE(p.StoreInto(device));
    EXPECT_DOUBLE_EQ(device.translationGain, 0.5);
    EXPECT_DOUBLE_EQ(device.rotationGain, 0.25);
    EXPECT_DOUBLE_EQ(device.zoomGain, 2.0);
    EXPECT_EQ(device.applyTranslations, 0);
    EXPECT_EQ(device.applyRotations, 0);
    EXPECT_EQ(device.onlyApplyDominantComponent, 1);
    EXPECT_EQ(device.port, 13);

    // NaN compares false with both bounds, so a test for too small or too large alone would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Bad {
        const char* name;
        int port;
        double gain;
    };
    // Each row spoils either the port or the gain and keeps the other valid, so one bad field must
    // be enough for refusal.
    const Bad bad[] = {{"port 0", 0, 1.0}, {"port 14", 14, 1.0}, {"NaN gain", 1, nan}, {"infinite gain", 1, inf}};
    for (const Bad& b : bad) {
        SpaceBallProperties q = SpaceBallProperties::From(device);
        q.port = b.port;
        q.rotationGain = b.gain;
        // This differs from the 0 stored in the device, so a store that copied some fields before
        // finding the bad one would show up.
        q.applyRotations = true;
        EXPECT_FALSE(q.StoreInto(device)) << b.name;
        EXPECT_EQ(device.port, 13) << b.name;
        EXPECT_EQ(device.applyRotations, 0) << b.name;
    }
}

}  // namespace

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "links/SerialLine.h"
#include "platform/RecordingHost.h"
#include "robot/Robot.h"

namespace {

// A serial line that logs what is asked of it and fails where told to.
class FakeLine : public SerialLine {
public:
    bool exists = false;
    bool failCreate = false;
    bool failOpen = false;
    bool failWrite = false;
    // Stays 0 until Open is called, which lets a test tell whether that step was reached.
    int openedPort = 0;
    bool crLines = false;
    int rearms = 0;
    std::string written;
    const void* owner = nullptr;

    bool Exists() const override { return exists; }
    bool Create(const void* o) override {
        // A failed Create leaves the line absent and records no owner.
        if (failCreate) return false;
        exists = true;
        owner = o;
        return true;
    }
    bool Open(int port) override {
        // The port is recorded before the outcome is decided, so it can be checked after a failed
        // open too.
        openedPort = port;
        return !failOpen;
    }
    void UseCarriageReturnLines() override { crLines = true; }
    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (failWrite) return false;
        written.append(reinterpret_cast<const char*>(data), size);
        return true;
    }
    bool Destroy() override {
        // Reports whether there was a line to destroy. A line that has already gone gives false,
        // which makes the device report that it could not close the connection.
        const bool had = exists;
        exists = false;
        return had;
    }
    void Rearm() override { ++rearms; }
};

// Keeps the order of the boxes, so comparing the result with a list checks their number and
// sequence as well as the texts.
std::vector<std::string> BoxTexts(const platform::RecordingHost& host) {
    std::vector<std::string> texts;
    for (const auto& box : host.boxes) texts.push_back(box.text);
    return texts;
}

class SpaceBallDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.RobotGenerator();
        // The joint values set below are for six links, so the generated robot must have exactly
        // that many.
        ASSERT_EQ(doc.robot.LinkCount(), 6);
        // Away from the stretched start, where every direction is reachable.
        FloatArray joints;
        const float values[] = {10.0f, 30.0f, -40.0f, 20.0f, 30.0f, 10.0f};
        for (int i = 0; i < 6; ++i) joints.SetAtGrow(i, values[i]);
        doc.robot.SetBaseAndJoints(nullptr, &joints);
        // Boxes raised during the set-up must not count in the tests, which compare the complete
        // list.
        host.boxes.clear();
    }

    // Members are built in this order and destroyed in reverse. The host and the services come
    // before the scoped objects that refer to them, and the document is built after both scopes
    // and destroyed before they end.
    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    RobotGeneratorServices services;
    ScopedDocumentServices scopedServices{services};
    CKovDoc doc;
    FakeLine line;
    SpaceBallDevice device;
};

TEST_F(SpaceBallDriveTest, MotionPacketMovesTheToolInItsOwnFrame) {
    struct Case {
        const char* name;
        int w[6];
    };
    const Case cases[] = {
        {"along tool x", {30, 0, 0, 0, 0, 0}},
        {"along tool -y", {0, 30, 0, 0, 0, 0}},
        {"about tool z", {0, 0, 0, 0, 0, 100}},
        {"combined", {-20, -20, 0, 0, 0, -80}},
    };
    // The generated arm moves in its plane: the steps stay in the tool's x-y
    // plane and turn about its z axis.
    device.robotControlOff = 0;
    for (const Case& c : cases) {
        host.boxes.clear();
        // The pose is read anew for each case because the robot is not reset between them and each
        // step starts where the last one ended.
        const Transform worldFromTool = doc.robot.GetToolWorld();
        const auto packet = MotionPacket(c.w);
        const int rearmsBefore = line.rearms;
        // The final argument says whether the line was over-long, and here the packet is complete.
        device.HandlePacket(line, doc.robot, packet.data(), packet.size(), false);
        EXPECT_EQ(line.rearms, rearmsBefore + 1) << c.name;
        EXPECT_TRUE(host.boxes.empty()) << c.name;

        // The expected step, built independently of the device.
        const Vector step(float(c.w[0] * g), float(-c.w[1] * g), float(-c.w[2] * g));
        const Vector angles(float(c.w[3] * g), float(-c.w[4] * g), float(c.w[5] * g));
        ExpectVector(device.translation, step.x, step.y, step.z, c.name);
        Transform toolFromNewTool;
        toolFromNewTool.SetFixedAngles(angles);
        toolFromNewTool.SetPosition(step);
        Transform expected;
        // The step is multiplied on the right, so it is taken along and about the tool's own axes.
        // The reverse order would move the tool in world axes.
        expected.Product(worldFromTool, toolFromNewTool);
        const Transform actual = doc.robot.GetToolWorld();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-2) << c.name << " m" << i << j;
            }
        }
        // The step really moved something.
        float moved = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) moved += std::abs(actual.m[i][j] - worldFromTool.m[i][j]);
        }
        // Without this check the comparison would also pass if the expected step were too small to
        // matter. A raw translation of 30 gives a step of 0.9156, well above the limit.
        EXPECT_GT(moved, 0.1f) << c.name;
    }
}

TEST_F(SpaceBallDriveTest, OnlyMotionPacketsWithRobotControlMoveTheTool) {
    const auto motion = MotionPacket({10, 0, 0, 0, 0, 50});
    const auto buttons = ButtonPacket(0x00, 0x00);
    // The letter is valid but the pair after it is not, so the packet is refused while it is being
    // un-escaped.
    const auto garbage = Bytes({'D', '^', 'X', '\r'});
    struct Case {
        const char* name;
        bool robotControl;
        // Points at the vectors above, which outlive the table.
        const std::vector<std::uint8_t>* bytes;
        bool overlong;
    };
    const Case cases[] = {
        {"robot control off", false, &motion, false},
        {"button packet", true, &buttons, false},
        {"refused packet", true, &garbage, false},
        {"over-long line", true, &motion, true},
    };
    for (const Case& c : cases) {
        // A motion step is held from an earlier packet.
        SpaceBallDevice d;
        d.robotControlOff = 0;
        ASSERT_TRUE(d.ParsePacket(motion.data(), motion.size()));
        // Control is switched to the case's setting only after the held step was computed, so each
        // row starts with a step that a careless handler could apply again.
        d.robotControlOff = c.robotControl ? 0 : 1;
        const Transform before = doc.robot.GetToolWorld();
        const int rearmsBefore = line.rearms;
        // In the over-long row the bytes form a valid motion packet, so the flag alone must keep
        // the robot still.
        d.HandlePacket(line, doc.robot, c.bytes->data(), c.bytes->size(), c.overlong);
        // The line is re-armed once even when the packet is ignored, so a single bad packet does
        // not stop the reading.
        EXPECT_EQ(line.rearms, rearmsBefore + 1) << c.name;
        const Transform after = doc.robot.GetToolWorld();
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(after.m[i][j], before.m[i][j]) << c.name;
        }
    }
}

TEST_F(SpaceBallDriveTest, ActivationOpensInitialisesOrExplains) {
    const std::string init = SpaceBallDevice::InitCommand();
    struct Case {
        const char* name;
        bool failCreate, failOpen, failWrite;
        const char* message;
        std::uint8_t active;
        bool lineKept;
        std::string written;
    };
    // The rows follow the order of activation: create the line, open the port, send the command. A
    // later step is not reached once an earlier one fails, so nothing is written when the port
    // fails.
    const Case cases[] = {
        {"success", false, false, false, "SpaceBall Initialized!", 1, true, init},
        {"no line", true, false, false, "Could not create Communications Parameters", 0, false, ""},
        {"port fails", false, true, false, "Could not Open Serial Port.\nCheck SpaceBall Properties.", 0, false, ""},
        {"write fails", false, false, true, "Could not send Initialization string to SpaceBall.", 0, false, ""},
    };
    for (const Case& c : cases) {
        FakeLine l;
        l.failCreate = c.failCreate;
        l.failOpen = c.failOpen;
        l.failWrite = c.failWrite;
        SpaceBallDevice d;
        // Differs from the default port 2, which proves that the device's own setting reaches the
        // line.
        d.port = 7;
        host.boxes.clear();
        d.ToggleActive(l, this);
        EXPECT_EQ(BoxTexts(host), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(d.active, c.active) << c.name;
        // A failure after the line was created must destroy it again, or the next attempt would
        // find a leftover line.
        EXPECT_EQ(l.exists, c.lineKept) << c.name;
        EXPECT_EQ(l.written, c.written) << c.name;
        if (!c.failCreate) {
            EXPECT_EQ(l.openedPort, 7) << c.name;
        }
        if (c.active != 0) {
            EXPECT_TRUE(l.crLines) << c.name;
            EXPECT_EQ(l.owner, this) << c.name;
        }
    }
}

TEST_F(SpaceBallDriveTest, DeactivationAndRobotControl) {
    // Robot control cannot be switched on while the device is inactive.
    ASSERT_FALSE(device.ToggleRobotControl(line));
    EXPECT_EQ(BoxTexts(host), std::vector<std::string>{"The SpaceBall must be active in order to control the robot!"});
    EXPECT_EQ(device.robotControlOff, 1);
    // A refused switch must leave the line alone as well as the flag.
    EXPECT_EQ(line.rearms, 0);

    device.ToggleActive(line, this);
    ASSERT_EQ(device.active, 1);
    host.boxes.clear();
    ASSERT_TRUE(device.ToggleRobotControl(line));
    EXPECT_EQ(device.robotControlOff, 0);
    // Switching robot control on with an active device re-arms the line once.
    EXPECT_EQ(line.rearms, 1);
    EXPECT_TRUE(host.boxes.empty());

    // The same call closes the connection when the device is active. It leaves robot control
    // switched on, which is why the next toggle turns it off.
    device.ToggleActive(line, this);
    EXPECT_EQ(device.active, 0);
    EXPECT_FALSE(line.exists);
    EXPECT_EQ(BoxTexts(host), std::vector<std::string>{"SpaceBall Connection Closed."});

    // Switching robot control off is allowed without the device; no line, no re-arm.
    ASSERT_TRUE(device.ToggleRobotControl(line));
    EXPECT_EQ(device.robotControlOff, 1);
    EXPECT_EQ(line.rearms, 1);

    // The line went away meanwhile.
    device.ToggleActive(line, this);
    ASSERT_EQ(device.active, 1);
    // Simulates a line lost behind the device's back: Destroy now returns false while the device
    // still believes it is active.
    line.exists = false;
    host.boxes.clear();
    device.ToggleActive(line, this);
    EXPECT_EQ(BoxTexts(host), std::vector<std::string>{"Could not close SpaceBall connection!"});

    // A closing view releases the line only when it holds it.
    FakeLine held;
    held.exists = true;
    SpaceBallDevice idle;
    // An inactive device does not own the line, which may belong to another user, so Shutdown must
    // not destroy it.
    idle.Shutdown(held);
    EXPECT_TRUE(held.exists);
    SpaceBallDevice holder;
    holder.active = 1;
    holder.Shutdown(held);
    EXPECT_FALSE(held.exists);
    EXPECT_EQ(holder.active, 0);
}

}  // namespace
