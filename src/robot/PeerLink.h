// The robot's side of the controller link: what the robot hands to a
// connected peer. The transport behind it (the sockets and the packet codec)
// is installed on the robot by the link layer; a robot without one has no
// peer and sends nothing.
#pragma once

#include <cstdint>

class Robot;

class PeerLink {
public:
    virtual ~PeerLink();

    // The status report (1 stop, 2 interference, 3 no inverse solution,
    // 4 limit) with the id of the request being served.
    virtual void SendStatus(std::uint16_t status, std::uint16_t requestId) = 0;
    // The robot's kinematic description: links, tool offset and base pose.
    virtual void SendRobotDescription(const Robot& robot) = 0;
};
