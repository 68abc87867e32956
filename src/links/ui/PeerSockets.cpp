#include "links/ui/PeerSockets.h"

#include <QHostAddress>
#include <QTcpSocket>

#include "document/CKovDoc.h"
#include "links/PeerInterpreter.h"

namespace {

constexpr int kBacklog = 5;

}  // namespace

PeerSockets::PeerSockets(ControllerLink& link) : link_(link) {
    request_.setListenBacklogSize(kBacklog);
    send_.setListenBacklogSize(kBacklog);
    connect(&request_, &QTcpServer::newConnection, this, [this] { Accept(ControllerLink::Port::Request); });
    connect(&send_, &QTcpServer::newConnection, this, [this] { Accept(ControllerLink::Port::Send); });
}

PeerSockets::~PeerSockets() = default;

std::unique_ptr<PeerSockets> PeerSockets::Listen(ControllerLink& link, std::uint16_t requestPort,
                                                 std::uint16_t sendPort) {
    std::unique_ptr<PeerSockets> sockets(new PeerSockets(link));
    if (!sockets->request_.listen(QHostAddress::Any, requestPort)) return nullptr;
    sockets->send_.listen(QHostAddress::Any, sendPort);
    return sockets;
}

std::uint16_t PeerSockets::ListeningPort(ControllerLink::Port port) const {
    const QTcpServer& server = port == ControllerLink::Port::Request ? request_ : send_;
    return server.isListening() ? server.serverPort() : 0;
}

void PeerSockets::Accept(ControllerLink::Port port) {
    QTcpServer& server = port == ControllerLink::Port::Request ? request_ : send_;
    while (QTcpSocket* socket = server.nextPendingConnection())
        link_.OnAccept(port, std::make_unique<SocketTransport>(socket, link_, port));
}

void PeerSockets::Install() {
    Robot::peerSocketStarter = &PeerSockets::StartSockets;
}

void PeerSockets::StartSockets(Robot& robot) {
    robot.socketsOpen = 0;
    auto* doc = dynamic_cast<CKovDoc*>(robot.document);
    if (doc == nullptr) return;
    auto* link = dynamic_cast<ControllerLink*>(robot.peer.get());
    if (link != nullptr && link->Listening()) return;
    std::unique_ptr<ControllerLink> made;
    if (link == nullptr) {
        made = std::make_unique<ControllerLink>(*doc);
        link = made.get();
    }
    std::unique_ptr<PeerSockets> sockets = Listen(*link, robot.requestPort, robot.sendPort);
    if (!sockets) return;
    if (sockets->SendListening()) robot.socketsOpen = 1;
    link->SetListener(std::move(sockets));
    if (made) robot.peer = std::move(made);
}

// ---------------------------------------------------------------- transport

SocketTransport::SocketTransport(QTcpSocket* socket, ControllerLink& link, ControllerLink::Port port)
    : socket_(socket), alive_(std::make_shared<bool>(true)) {
    socket_->setParent(nullptr);
    // Queued, so that nothing reaches the link from inside a blocking send,
    // and checked, so that nothing reaches it once this transport is gone.
    std::shared_ptr<bool> alive = alive_;
    QObject::connect(
        socket_, &QTcpSocket::readyRead, socket_,
        [alive, socket, &link] {
            if (!*alive) return;
            const QByteArray bytes = socket->readAll();
            link.OnReceive(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        },
        Qt::QueuedConnection);
    QObject::connect(
        socket_, &QTcpSocket::disconnected, socket_,
        [alive, &link, port] {
            if (*alive) link.OnClose(port);
        },
        Qt::QueuedConnection);
}

SocketTransport::~SocketTransport() {
    *alive_ = false;
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
}

std::int64_t SocketTransport::Send(const std::uint8_t* data, std::size_t size) {
    if (socket_->state() != QAbstractSocket::ConnectedState) return -1;
    const qint64 written = socket_->write(reinterpret_cast<const char*>(data), qint64(size));
    if (written != qint64(size)) return -1;
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(kSendTimeoutMs)) return -1;
    return written;
}
