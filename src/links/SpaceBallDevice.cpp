/*
 * Turns serial packets into motion steps or setting changes, and runs the commands that open,
 * close and steer the line. HandlePacket passes the bytes to Decode, which copies what follows the
 * packet letter into packetBytes, lets Unescape shorten it, and accepts it only at one exact
 * length. A motion packet fills translation and rotation, which MotionStep combines for the robot;
 * a button packet changes the gains and switches that scale later motion packets. Views can share
 * one line object, so active records whether this view holds it.
 */
#include "links/SpaceBallDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "links/SerialLine.h"
#include "platform/Host.h"
#include "robot/Robot.h"

namespace {

constexpr std::uint8_t kEscape = '^';
// A motion packet: two bytes, six 16-bit values, the carriage return.
constexpr int kMotionLength = 15;
// A button packet: two button bytes and the carriage return.
constexpr int kButtonLength = 3;

void Tell(const char* text) {
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::None);
}

// Keeps only the component of the largest magnitude (the first on ties).
void KeepDominant(int (&w)[3]) {
    int keep = 0;
    for (int i = 1; i < 3; ++i) {
        // The strict comparison keeps the earlier component on a tie: {3, -7, 7} becomes {0, -7,
        // 0}.
        if (std::abs(w[i]) > std::abs(w[keep])) keep = i;
    }
    for (int i = 0; i < 3; ++i) {
        if (i != keep) w[i] = 0;
    }
}

}  // namespace

void SpaceBallDevice::ClearButtons() { buttons.fill(0); }

std::string SpaceBallDevice::InitCommand() { return "\rCB\rNT\rFT?\rFR?\rP@r@r\rMSSV\rZ\rBcCc\r"; }

// Each escape pair shrinks to one byte, so the bytes 01 '^' 'M' 02 become 01 0D 02 and the result
// is 3. Decode compares this shortened length, not the length on the wire, with the packet forms.
int SpaceBallDevice::Unescape(int n) {
    if (n <= 0) return 0;
    const std::size_t count = std::min(static_cast<std::size_t>(n), packetBytes.size());
    const std::array<std::uint8_t, kPacketCapacity> source = packetBytes;
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (source[i] != kEscape) {
            packetBytes[out++] = source[i];
            continue;
        }
        // A caret that ends the bytes has nothing to pair with.
        if (i + 1 >= count) return 0;
        switch (source[++i]) {
            // A raw carriage return would end the line early, and 0x11 and 0x13 are the XON and
            // XOFF flow-control characters, so data bytes with these values travel as pairs.
            case 'M': packetBytes[out++] = 0x0D; break;
            case 'Q': packetBytes[out++] = 0x11; break;
            case 'S': packetBytes[out++] = 0x13; break;
            case '^': packetBytes[out++] = 0x1E; break;
            // packetBytes may be partly rewritten by now. The result 0 matches neither packet
            // length, so Decode refuses the packet.
            default: return 0;
        }
    }
    return static_cast<int>(out);
}

bool SpaceBallDevice::ParsePacket(const std::uint8_t* bytes, std::size_t length) {
    return Decode(bytes, length) != PacketKind::None;
}

SpaceBallDevice::PacketKind SpaceBallDevice::Decode(const std::uint8_t* bytes, std::size_t length) {
    // Runs before any check, so a refused packet or a motion packet also leaves every button at 0.
    // The last translation and rotation stay as they were.
    ClearButtons();
    if (bytes == nullptr) return PacketKind::None;
    const std::uint8_t* end = bytes + length;
    // The first D or K counts as the packet letter, and the bytes before it are skipped. An empty
    // input finds none.
    const std::uint8_t* letter = std::find_if(bytes, end, [](std::uint8_t b) { return b == 'D' || b == 'K'; });
    if (letter == end) return PacketKind::None;
    const std::size_t after = static_cast<std::size_t>(end - letter - 1);
    // Must come before the copy, which would otherwise run past the end of packetBytes.
    if (after > packetBytes.size()) return PacketKind::None;
    std::copy(letter + 1, end, packetBytes.begin());
    const int n = Unescape(static_cast<int>(after));

    if (*letter == 'D' && n == kMotionLength) {
        // t: the translation values w1 to w3, r: the rotation values w4 to w6.
        int t[3];
        int r[3];
        for (int i = 0; i < 6; ++i) {
            const auto high = packetBytes[std::size_t(2 + 2 * i)];
            const auto low = packetBytes[std::size_t(3 + 2 * i)];
            // Big-endian on the wire; swapped in place as the packet is read.
            packetBytes[std::size_t(2 + 2 * i)] = low;
            packetBytes[std::size_t(3 + 2 * i)] = high;
            // The 16-bit cast restores the sign: the bytes FF 38 join to 65336 and become -200,
            // which the default gain scales to about -6.104.
            const int value = static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
            (i < 3 ? t[i] : r[i - 3]) = value;
        }
        if (onlyApplyDominantComponent != 0) {
            KeepDominant(t);
            KeepDominant(r);
        }
        // A switched-off part gets gain 0 instead of being skipped, so the packet still counts as
        // motion and replaces the old step with zeros.
        const double tg = applyTranslations != 0 ? translationGain : 0.0;
        const double rg = applyRotations != 0 ? rotationGain : 0.0;
        // While robot control is off, the Z step is also scaled by zoomGain. With the default
        // gains a raw value of 100 gives -3.052 with control on and -0.3052 with it off.
        double tz = -t[2] * tg;
        if (robotControlOff != 0) tz *= zoomGain;
        translation = Vector(static_cast<float>(t[0] * tg), static_cast<float>(-t[1] * tg), static_cast<float>(tz));
        rotation = Vector(static_cast<float>(r[0] * rg), static_cast<float>(-r[1] * rg), static_cast<float>(r[2] * rg));
        return PacketKind::Motion;
    }

    if (*letter == 'K' && n == kButtonLength) {
        ClearButtons();
        const std::uint8_t first = packetBytes[0];
        const std::uint8_t second = packetBytes[1];
        const std::uint8_t firstBits[5] = {0x10, 0x08, 0x04, 0x02, 0x01};
        const std::uint8_t secondBits[4] = {0x01, 0x02, 0x04, 0x08};
        for (int i = 0; i < 5; ++i) buttons[std::size_t(i)] = (first & firstBits[i]) != 0 ? 1 : 0;
        for (int i = 0; i < 4; ++i) buttons[std::size_t(5 + i)] = (second & secondBits[i]) != 0 ? 1 : 0;
        // These bits flip their switch on every packet that carries them, so a second press undoes
        // the first.
        if ((second & 0x01) != 0) applyTranslations = applyTranslations != 0 ? 0 : 1;
        if ((second & 0x02) != 0) applyRotations = applyRotations != 0 ? 0 : 1;
        if ((second & 0x04) != 0) onlyApplyDominantComponent = onlyApplyDominantComponent != 0 ? 0 : 1;
        // The two factors are reciprocal (0.8 times 1.25 is 1), so one step down and one step up
        // cancel out, also within a single packet. The zoom gain is not changed by buttons.
        if ((first & 0x01) != 0) {
            translationGain *= 0.8;
            rotationGain *= 0.8;
        }
        if ((first & 0x02) != 0) {
            translationGain *= 1.25;
            rotationGain *= 1.25;
        }
        translationGain = ClampGain(translationGain, kDefaultTranslationGain);
        rotationGain = ClampGain(rotationGain, kDefaultRotationGain);
        return PacketKind::Buttons;
    }
    return PacketKind::None;
}

// Builds the transform from the stored step without consuming it, so a second call before the next
// motion packet returns the same motion.
Transform SpaceBallDevice::MotionStep() const {
    Transform toolFromNewTool;
    toolFromNewTool.SetFixedAngles(rotation);
    toolFromNewTool.SetPosition(translation);
    return toolFromNewTool;
}

// With a default of 0.03052 the result lies between 0.00003052 and 30.52.
double SpaceBallDevice::ClampGain(double gain, double defaultGain) {
    return std::clamp(gain, defaultGain / kGainRange, defaultGain * kGainRange);
}

bool SpaceBallDevice::GainInRange(double gain, double defaultGain) {
    return std::isfinite(gain) && gain >= defaultGain / kGainRange && gain <= defaultGain * kGainRange;
}

const char* SpaceBallDevice::StatusText() const {
    return active != 0 ? "SpaceBall is currently ACTIVE" : "SpaceBall is NOT ACTIVE";
}

// The switch is flipped first, so each failed step of opening has to set active back to 0. When
// closing, active stays 0 even if the line reports a failure.
void SpaceBallDevice::ToggleActive(SerialLine& line, const void* owner) {
    active = active != 0 ? 0 : 1;
    if (active == 0) {
        Tell(line.Destroy() ? "SpaceBall Connection Closed." : "Could not close SpaceBall connection!");
        return;
    }
    // No Destroy on this path: creation can fail because another view holds the line, and Destroy
    // takes no owner, so it would close that view's connection.
    if (!line.Create(owner)) {
        Tell("Could not create Communications Parameters");
        active = 0;
        return;
    }
    if (!line.Open(port)) {
        // Nothing of a line that could not open is kept for later.
        line.Destroy();
        Tell("Could not Open Serial Port.\nCheck SpaceBall Properties.");
        active = 0;
        return;
    }
    // Set before the command goes out, so that replies are already split at carriage returns.
    line.UseCarriageReturnLines();
    const std::string command = InitCommand();
    if (line.Write(reinterpret_cast<const std::uint8_t*>(command.data()), command.size())) {
        Tell("SpaceBall Initialized!");
        return;
    }
    Tell("Could not send Initialization string to SpaceBall.");
    active = 0;
    line.Destroy();
}

// Only switching control on needs an active device; switching it off is allowed at any time.
bool SpaceBallDevice::ToggleRobotControl(SerialLine& line) {
    if (robotControlOff != 0 && active == 0) {
        Tell("The SpaceBall must be active in order to control the robot!");
        return false;
    }
    robotControlOff = robotControlOff != 0 ? 0 : 1;
    if (line.Exists()) line.Rearm();
    return true;
}

// An over-long line skips Decode, so the buttons and the last step keep their values. With robot
// control off the packet is still decoded, so buttons work and the step is stored.
void SpaceBallDevice::HandlePacket(SerialLine& line, Robot& robot, const std::uint8_t* bytes, std::size_t length,
                                   bool overlong) {
    // Only a motion packet moves the tool: a button press changes settings
    // and must not repeat the previous step.
    if (!overlong && Decode(bytes, length) == PacketKind::Motion && robotControlOff == 0) {
        robot.MoveToolBy(MotionStep());
    }
    // Comes last because re-arming clears the buffer that bytes may point into, and without it no
    // further line would be delivered.
    line.Rearm();
}

void SpaceBallDevice::Shutdown(SerialLine& line) {
    // The line may belong to another view, so a view that is not active must leave it alone.
    if (active == 0) return;
    line.Destroy();
    active = 0;
}
