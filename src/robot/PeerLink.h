// The robot's side of the controller link: what the robot hands to a
// connected peer. The transport behind it (the sockets and the packet codec)
// is installed on the robot by the link layer; a robot without one has no
// peer and sends nothing.
#pragma once

#include <cstdint>

class FloatArray;
class Robot;

class PeerLink {
public:
    // Kinds of a trajectory mark.
    static constexpr std::uint8_t kTrajectoryBegins = 1;
    static constexpr std::uint8_t kTrajectoryEnded = 2;

    virtual ~PeerLink();

    // The status report (1 stop, 2 interference, 3 no inverse solution,
    // 4 limit) with the id of the request being served.
    virtual void SendStatus(std::uint16_t status, std::uint16_t requestId) = 0;
    // The robot's kinematic description: links, tool offset and base pose.
    virtual void SendRobotDescription(const Robot& robot) = 0;

    // The senders below do nothing unless the transport carries them.

    // Opens (kTrajectoryBegins, with the number of samples that follow and
    // the time between them in seconds) or closes (kTrajectoryEnded, count 0,
    // time 0) a streamed trajectory.
    virtual void SendTrajectoryMark(std::uint8_t kind, std::uint16_t sampleCount, float timeSpacing);
    // Joint values in user units, joint 1 first, one per element.
    virtual void SendJointValues(const FloatArray& joints);
    // A joint-move request: one target per joint (the message carries the
    // first six) and the speed value.
    virtual void SendJointMove(const FloatArray& joints, float speed);
    // A relay switched to the value, and one peripheral device's value.
    virtual void SendRelay(std::uint16_t relay, std::uint8_t value);
    virtual void SendPeripheralValue(std::uint16_t device, float value);
};
