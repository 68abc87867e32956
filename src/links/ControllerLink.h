// The controller link of one model document's robot: the listener holding
// the request and send ports, the connection accepted on each, the framing
// of everything the robot sends and the reading of what the peer sends.
// Sends go out only while the robot believes a peer connected; the first
// failed send clears that belief until the peer connects again. Accepting
// the send connection puts the robot in "LINK" mode and describes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "links/LinkPacket.h"
#include "links/LinkTransport.h"
#include "links/PacketReader.h"
#include "links/PeerInterpreter.h"
#include "robot/PeerLink.h"

class CKovDoc;
class Robot;

class ControllerLink : public PeerLink {
public:
    // The two connections: the peer's requests, and all the robot sends.
    enum class Port { Request, Send };

    static constexpr const char* kSendSizeText = "Sent a packet with the incorrect size!\nClose and reconnect to Tethra.";
    static constexpr const char* kReceiveSizeText = "Received a packet with an incorrect size.";

    explicit ControllerLink(CKovDoc& doc);
    ~ControllerLink() override;
    ControllerLink(const ControllerLink&) = delete;
    ControllerLink& operator=(const ControllerLink&) = delete;

    CKovDoc& Document() { return doc_; }
    Robot& GetRobot();

    // The listener that holds the ports while it lives (null: none).
    void SetListener(std::unique_ptr<LinkListener> listener) { listener_ = std::move(listener); }
    bool Listening() const { return listener_ != nullptr; }

    // A connection was accepted on the port (replacing any earlier one there).
    void OnAccept(Port port, std::unique_ptr<LinkTransport> connection);
    // The peer closed the port's connection. The robot's belief that a peer
    // is connected and its control mode stay as they are.
    void OnClose(Port port);
    // Bytes arrived on the request connection: every whole message among the
    // bytes held so far is handled in order.
    void OnReceive(const std::uint8_t* data, std::size_t size);
    bool HasConnection(Port port) const {
        return (port == Port::Request ? receiving_ : sending_) != nullptr;
    }

    // Frames the packet (its type and payload filled in) and sends it on the
    // send connection: the total length, or 0 when nothing was sent.
    std::uint16_t SendPacket(LinkPacket& packet);

    void SendStatus(std::uint16_t status, std::uint16_t requestId) override;
    void SendRobotDescription(const Robot& robot) override;
    void SendTrajectoryMark(std::uint8_t kind, std::uint16_t sampleCount, float timeSpacing) override;
    void SendJointValues(const FloatArray& joints) override;
    void SendJointMove(const FloatArray& joints, float speed) override;
    void SendRelay(std::uint16_t relay, std::uint8_t value);
    void SendPeripheralValue(std::uint16_t device, float value);

    PeerInterpreter& Interpreter() { return interpreter_; }

private:
    CKovDoc& doc_;
    std::unique_ptr<LinkListener> listener_;
    std::unique_ptr<LinkTransport> receiving_;
    std::unique_ptr<LinkTransport> sending_;
    PacketReader reader_;
    PeerInterpreter interpreter_;
};
