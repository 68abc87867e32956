/*
 * Carries messages both ways between the robot and its peer. Incoming bytes go from OnReceive into
 * the reader, and HandleBatch takes whole packets out and hands them to the interpreter. Outgoing
 * messages are laid out at fixed payload offsets and leave through SendPacket. The robot's
 * peerConnected flag gates sending: OnAccept sets it and a failed send clears it.
 */
#include "links/ControllerLink.h"

#include <algorithm>

#include "document/CKovDoc.h"
#include "platform/Host.h"

// The interpreter receives this object before construction ends. Members declared after it are not
// yet initialised, so its constructor must not use them through the link.
ControllerLink::ControllerLink(CKovDoc& doc) : doc_(doc), interpreter_(doc, *this) {}

ControllerLink::~ControllerLink() = default;

Robot& ControllerLink::GetRobot() { return doc_.robot; }

void ControllerLink::OnAccept(Port port, std::unique_ptr<LinkTransport> connection) {
    Robot& robot = GetRobot();
    if (port == Port::Request) {
        receiving_ = std::move(connection);
        // Part of a frame left from an earlier connection must not be joined to the first bytes of
        // this one.
        reader_.Reset();
        framingErrorShown_ = false;
        robot.peerConnected = 1;
        return;
    }
    sending_ = std::move(connection);
    // The connection and this flag must be in place before the description goes out, because
    // SendPacket returns 0 while the flag is 0.
    robot.peerConnected = 1;
    robot.controlMode = Robot::kLinkMode;
    robot.SendRobotDescription();
}

void ControllerLink::OnClose(Port port) {
    if (port == Port::Request) {
        receiving_.reset();
        reader_.Reset();
    } else {
        // The flag stays set, so the next send finds no connection, fails and clears it.
        sending_.reset();
    }
}

bool ControllerLink::OnReceive(const std::uint8_t* data, std::size_t size) {
    reader_.Append(data, size);
    return HandleBatch();
}

bool ControllerLink::HandleBatch() {
    platform::Host& host = platform::GetHost();
    const std::uint32_t began = host.TickCount();
    // A message may pump events (paths, trajectories), and the messages that
    // arrive meanwhile are handled from inside it; each packet is taken out of
    // the reader before it is acted on.
    for (int handled = 1;; ++handled) {
        LinkPacket packet;
        const PacketReader::Result result = reader_.Next(packet);
        // A partial frame waits for more bytes; returning false keeps the event loop from calling
        // again for nothing.
        if (result == PacketReader::Result::Incomplete) return false;
        if (result == PacketReader::Result::Malformed) {
            // A peer out of step sends one bad frame after another: one box
            // per connection says so, the rest go to the status bar.
            if (framingErrorShown_) {
                PeerNotice(kReceiveSizeText);
            } else {
                // Set before the box opens, because a bad frame handled by the events the box runs
                // must already find it set.
                framingErrorShown_ = true;
                PeerBox(kReceiveSizeText);
            }
        } else {
            interpreter_.OnPeerMessage(packet);
        }
        // Checked after the packet, so each turn handles at least one, and one slow message can
        // overrun the time bound. Malformed frames count too.
        if (handled >= kBatchMessages || host.TickCount() - began >= kBatchMilliseconds) return reader_.Buffered() > 0;
    }
}

void ControllerLink::PeerBox(const std::string& text) {
    platform::Host& host = platform::GetHost();
    if (peerBoxOpen_) {
        PeerNotice(text);
        return;
    }
    peerBoxOpen_ = true;
    host.MessageBox(text, platform::kAppTitle, platform::Buttons::Ok);
    peerBoxOpen_ = false;
}

void ControllerLink::PeerNotice(const std::string& text) {
    platform::GetHost().SetStatusText(text);
    platform::GetHost().LogMessage(text);
}

void ControllerLink::ReportListenFailure(std::uint16_t port, const std::string& reason) {
    if (listenFailureReported_) return;
    listenFailureReported_ = true;
    PeerNotice("The controller link cannot listen on port " + std::to_string(port) + ": " + reason);
}

std::uint16_t ControllerLink::SendPacket(LinkPacket& packet) {
    Robot& robot = GetRobot();
    if (robot.peerConnected == 0) return 0;
    const int streamBytes = packet.Frame();
    if (streamBytes == 0) {
        robot.peerConnected = 0;
        return 0;
    }
    // Without a connection the result is -1, which ends in the failure handling below.
    const std::int64_t sent = sending_ ? sending_->Send(packet.Data(), std::size_t(streamBytes)) : -1;
    if (sent == LinkTransport::kStalled) {
        // The peer no longer reads what it is sent: let it go rather than
        // hold an ever longer queue for it.
        robot.peerConnected = 0;
        // The flag and the connection go before the box, so that sends made while it runs events
        // stop at the first check.
        sending_.reset();
        PeerBox(kStalledText);
        return 0;
    }
    if (sent != streamBytes) {
        robot.peerConnected = 0;
        PeerBox(kSendSizeText);
        return 0;
    }
    return packet.TotalLength();
}

void ControllerLink::SendStatus(std::uint16_t status, std::uint16_t requestId) {
    LinkPacket packet;
    packet.SetType(LinkStatus);
    packet.PutU16(0, status);
    packet.PutU16(2, requestId);
    SendPacket(packet);
}

// Each link takes 28 bytes, so link index 2 starts at 56 and its offset value lies at 76. Six
// links fill 168 bytes, and the two 24-byte poses follow at 168 and 192 even when the robot has
// fewer links. Links past the sixth are left out.
void ControllerLink::SendRobotDescription(const Robot& robot) {
    LinkPacket packet;
    packet.SetType(LinkRobotDescription);
    const int described = std::min(robot.LinkCount(), 6);
    for (int i = 0; i < described; ++i) {
        const Link& link = *robot.links[std::size_t(i)];
        const int at = 28 * i;
        packet.PutFloat(at, link.parameters.alpha);
        packet.PutFloat(at + 4, link.parameters.a);
        packet.PutFloat(at + 8, link.parameters.d);
        packet.PutFloat(at + 12, link.parameters.theta);
        packet.PutByte(at + 16, link.IsRevolute() ? 1 : 0);
        packet.PutFloat(at + 20, link.offset);
        packet.PutFloat(at + 24, link.scale);
    }
    const auto putPose = [&packet](int at, const Transform& pose) {
        Vector position;
        Vector angles;
        pose.GetPosition(position);
        pose.GetFixedAngles(angles);
        const float values[6] = {position.x, position.y, position.z, angles.x, angles.y, angles.z};
        for (int k = 0; k < 6; ++k) packet.PutFloat(at + 4 * k, values[k]);
    };
    putPose(168, robot.GetToolRelative());
    putPose(192, robot.GetBaseWorld());
    SendPacket(packet);
}

void ControllerLink::SendTrajectoryMark(std::uint8_t kind, std::uint16_t sampleCount, float timeSpacing) {
    LinkPacket packet;
    packet.SetType(LinkTrajectoryMark);
    packet.PutByte(0, kind);
    packet.PutU16(2, sampleCount);
    packet.PutFloat(4, timeSpacing);
    SendPacket(packet);
}

void ControllerLink::SendJointValues(const FloatArray& joints) {
    const int n = joints.GetSize();
    // More values than one frame holds cannot be told in one message.
    if (n > LinkPacket::kMaxJointValues) return;
    LinkPacket packet;
    packet.SetType(LinkJointValues);
    packet.PutU16(0, std::uint16_t(n));
    // Values start at 4, after the count, so index 5 lands at 24.
    for (int i = 0; i < n; ++i) packet.PutFloat(4 + 4 * i, joints[i]);
    SendPacket(packet);
}

void ControllerLink::SendJointMove(const FloatArray& joints, float speed) {
    LinkPacket packet;
    packet.SetType(LinkJointMove);
    const int n = std::min(joints.GetSize(), 6);
    for (int i = 0; i < n; ++i) packet.PutFloat(4 * i, joints[i]);
    // The speed sits after six joint slots (6 * 4 = 24) however many joints were written.
    packet.PutFloat(24, speed);
    SendPacket(packet);
}

void ControllerLink::SendRelay(std::uint16_t relay, std::uint8_t value) {
    LinkPacket packet;
    packet.SetType(LinkRelay);
    packet.PutU16(0, relay);
    packet.PutByte(2, value);
    SendPacket(packet);
}

void ControllerLink::SendPeripheralValue(std::uint16_t device, float value) {
    LinkPacket packet;
    packet.SetType(LinkPeripheralValue);
    packet.PutU16(0, device);
    packet.PutFloat(4, value);
    SendPacket(packet);
}
