// The desktop's sockets under the controller link: a TCP listener on the
// robot's request and send ports (backlog 5, never connecting out) and the
// connections it accepts. The ports listen on the loopback address unless
// the profile opens them to another address or to every one. Only one robot
// can hold the ports; a robot whose listener cannot bind them stays without
// it, silently when another document holds them, and otherwise the failure
// is said once per run. Sends are queued, never waited for, and socket
// notifications are delivered from the event loop, never from inside a send.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <cstdint>
#include <memory>
#include <string>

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

    // The address the profile setting names: the IPv4 loopback address when
    // it is empty, every address for "any"; null for a setting that is no
    // address.
    static QHostAddress ListenAddress(const std::string& setting);

    bool SendListening() const { return send_.isListening(); }
    std::uint16_t ListeningPort(ControllerLink::Port port) const;
    QHostAddress ListeningAddress() const { return request_.serverAddress(); }

    // Makes the robot listen through these sockets (the robot class's socket
    // starter) and lets peer messages mount a model view's camera.
    static void Install();
    // The socket starter: listens on the robot's two ports for its document;
    // silent on failure, and nothing more when the robot already listens.
    static void StartSockets(Robot& robot);

private:
    explicit PeerSockets(ControllerLink& link);
    void Accept(ControllerLink::Port port);
    // Listens on the port; says why when it fails, unless another
    // document's sockets hold the port.
    static bool ListenOn(QTcpServer& server, const QHostAddress& address, std::uint16_t port);

    // Listeners of this program that hold their request port.
    static inline int listening_ = 0;
    bool counted_ = false;

    ControllerLink& link_;
    QTcpServer request_;
    QTcpServer send_;
};

// One accepted connection as a link transport. Its notifications reach the
// link only while the transport lives.
class SocketTransport : public LinkTransport {
public:
    // The most bytes queued for a peer that does not read them.
    static constexpr qint64 kMaxQueuedBytes = 1 << 20;
    // The most bytes read ahead of the messages handled; the rest waits in
    // the system's buffers, which holds a flooding peer back.
    static constexpr qint64 kReadAheadBytes = 64 * 1024;

    SocketTransport(QTcpSocket* socket, ControllerLink& link, ControllerLink::Port port);
    ~SocketTransport() override;
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    std::int64_t Send(const std::uint8_t* data, std::size_t size) override;

private:
    // Reads what the link has room for and handles one batch of messages;
    // comes back at the next turn of the event loop while more is waiting.
    void Drain();

    QTcpSocket* socket_;
    ControllerLink& link_;
    ControllerLink::Port port_;
    std::shared_ptr<bool> alive_;
    bool drainQueued_ = false;
};
