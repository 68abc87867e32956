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
#include <string>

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
    static constexpr const char* kStalledText =
        "The controller link peer stopped reading; its connection was closed.\nClose and reconnect to Tethra.";

    // The profile setting of the address the ports listen on: empty for the
    // loopback addresses, "any" for every address, or one address.
    static constexpr const char* kListenSection = "Link";
    static constexpr const char* kListenKey = "ListenAddress";
    static constexpr const char* kListenAny = "any";

    // Messages handled per turn of the event loop: at most this many, and no
    // more once this much time has passed, so a flood of requests leaves the
    // window responsive.
    static constexpr int kBatchMessages = 64;
    static constexpr std::uint32_t kBatchMilliseconds = 50;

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
    // Bytes arrived on the request connection: the whole messages among the
    // bytes held so far are handled in order, one batch of them (see
    // HandleBatch).
    bool OnReceive(const std::uint8_t* data, std::size_t size);
    // Handles held messages in order until none is whole or the batch bound
    // is reached; true when it stopped at the bound with bytes left, for the
    // next turn of the event loop.
    bool HandleBatch();
    // Bytes received and not yet handled.
    std::size_t Buffered() const { return reader_.Buffered(); }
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

    // A box raised by what the peer sent or by a failed send. A box runs
    // events, so more peer input can arrive while it is open: then the text
    // goes to the status bar and the message log instead, and boxes never
    // stack up.
    static void PeerBox(const std::string& text);
    // The text in the status bar and the message log.
    static void PeerNotice(const std::string& text);
    // Says, once per program run, in the status bar and the message log, that
    // a port could not be listened on and why.
    static void ReportListenFailure(std::uint16_t port, const std::string& reason);
    static bool ListenFailureReported() { return listenFailureReported_; }
    static void ForgetListenFailureReport() { listenFailureReported_ = false; }

private:
    CKovDoc& doc_;
    std::unique_ptr<LinkListener> listener_;
    std::unique_ptr<LinkTransport> receiving_;
    std::unique_ptr<LinkTransport> sending_;
    PacketReader reader_;
    PeerInterpreter interpreter_;
    // A framing error on the request connection has been shown in a box.
    bool framingErrorShown_ = false;

    static inline bool peerBoxOpen_ = false;
    static inline bool listenFailureReported_ = false;
};
