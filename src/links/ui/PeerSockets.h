// The desktop's sockets under the controller link: a TCP listener on the
// robot's request and send ports (every local address, backlog 5, never
// connecting out) and the connections it accepts. Only one robot can hold
// the ports; a robot whose listener cannot bind them stays without it, and
// nothing is reported. Socket notifications are delivered from the event
// loop, never from inside a send.
#pragma once

#include <QObject>
#include <QTcpServer>

#include <cstdint>
#include <memory>

#include "links/ControllerLink.h"
#include "links/LinkTransport.h"

class QTcpSocket;
class Robot;

class PeerSockets : public QObject, public LinkListener {
    Q_OBJECT

public:
    // Listens for the link on the request port, then (only when that
    // succeeded) on the send port. Null when the request port cannot be
    // listened on. A port of 0 takes any free port.
    static std::unique_ptr<PeerSockets> Listen(ControllerLink& link, std::uint16_t requestPort,
                                               std::uint16_t sendPort);
    ~PeerSockets() override;

    bool SendListening() const { return send_.isListening(); }
    std::uint16_t ListeningPort(ControllerLink::Port port) const;

    // Makes the robot listen through these sockets (the robot class's socket
    // starter) and lets peer messages mount a model view's camera.
    static void Install();
    // The socket starter: listens on the robot's two ports for its document;
    // silent on failure, and nothing more when the robot already listens.
    static void StartSockets(Robot& robot);

private:
    explicit PeerSockets(ControllerLink& link);
    void Accept(ControllerLink::Port port);

    ControllerLink& link_;
    QTcpServer request_;
    QTcpServer send_;
};

// One accepted connection as a link transport. Its notifications reach the
// link only while the transport lives.
class SocketTransport : public LinkTransport {
public:
    static constexpr int kSendTimeoutMs = 5000;

    SocketTransport(QTcpSocket* socket, ControllerLink& link, ControllerLink::Port port);
    ~SocketTransport() override;
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    std::int64_t Send(const std::uint8_t* data, std::size_t size) override;

private:
    QTcpSocket* socket_;
    std::shared_ptr<bool> alive_;
};
