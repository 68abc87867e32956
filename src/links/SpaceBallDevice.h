// The SpaceBall state a model view keeps: gains and switches, the last
// decoded motion step and buttons, and the decoding of the device's packets.
// It also holds what the view's SpaceBall commands do with the serial line
// and the robot, so that logic runs without a window. Decoding reads only
// the bytes it is given and refuses what does not fit the packet forms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

class Robot;
class SerialLine;

class SpaceBallDevice {
public:
    // Room for the bytes after a packet's letter.
    static constexpr std::size_t kPacketCapacity = 1003;
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 13;
    static constexpr double kDefaultTranslationGain = 0.03052;
    static constexpr double kDefaultZoomGain = 0.1;
    static constexpr double kDefaultRotationGain = 0.03052;
    // Gains stay within this factor of their defaults either way, so the
    // device's gain buttons can neither stop the motion nor make it wild.
    static constexpr double kGainRange = 1e3;

    // The serial line to the SpaceBall is open for this view.
    std::uint8_t active = 0;
    std::uint16_t port = 2;
    // 1: packets do not move the robot; 0: they drive the tool.
    std::uint8_t robotControlOff = 1;
    double translationGain = kDefaultTranslationGain;
    double zoomGain = kDefaultZoomGain;
    double rotationGain = kDefaultRotationGain;
    std::uint8_t applyRotations = 1;
    std::uint8_t applyTranslations = 1;
    std::uint8_t onlyApplyDominantComponent = 0;
    // The last decoded translation step.
    Vector translation;
    // The last decoded rotation step: X, Y, Z angles in degrees.
    Vector rotation;
    std::array<std::uint8_t, 9> buttons{};
    // The un-escaped bytes after the packet's letter.
    std::array<std::uint8_t, kPacketCapacity> packetBytes{};

    enum class PacketKind { None, Motion, Buttons };

    void ClearButtons();
    // The command that sets the device up, carriage returns included.
    static std::string InitCommand();
    // Un-escapes the first n packet bytes in place; returns the bytes left,
    // or 0 when the escapes are bad.
    int Unescape(int n);
    // Decodes a packet (its letter may follow other bytes); true for a
    // motion or a button packet.
    bool ParsePacket(const std::uint8_t* bytes, std::size_t length);
    // ParsePacket, telling which kind of packet it was.
    PacketKind Decode(const std::uint8_t* bytes, std::size_t length);
    // The tool motion of the last motion step: rotation Rz·Ry·Rx of the
    // rotation angles, translation the translation step.
    Transform MotionStep() const;

    // The gain held to its range around the default.
    static double ClampGain(double gain, double defaultGain);
    static bool GainInRange(double gain, double defaultGain);

    // "SpaceBall is currently ACTIVE" or "SpaceBall is NOT ACTIVE".
    const char* StatusText() const;

    // ---- the view's commands
    // Opens or closes the line as the active switch turns, with the messages
    // the user sees; owner is the view.
    void ToggleActive(SerialLine& line, const void* owner);
    // Refused with a message while robot control is off and the device is
    // not active; otherwise switches robot control. The line is re-armed
    // when it exists. Returns whether robot control was switched.
    bool ToggleRobotControl(SerialLine& line);
    // A line arrived: a motion packet moves the robot's tool while robot
    // control is on; the line is re-armed in every case. An over-long line
    // is refused unread.
    void HandlePacket(SerialLine& line, Robot& robot, const std::uint8_t* bytes, std::size_t length,
                      bool overlong);
    // The view is closing: releases the line when this view holds it.
    void Shutdown(SerialLine& line);
};
