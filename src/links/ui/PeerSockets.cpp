/*
 * Accepts TCP connections for a controller link and moves bytes between them and the link.
 * StartSockets finds or makes the robot's link, Listen binds the two ports, and Accept wraps each
 * new socket in a SocketTransport that it hands to the link. Incoming bytes then go through Drain
 * to OnReceive, and replies leave through Send. The link owns its listener while the listener
 * refers back to the link, and the static count listening_ tells whether this program already
 * holds the ports.
 */
#include "links/ui/PeerSockets.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "document/CKovDoc.h"
#include "links/PeerInterpreter.h"
#include "platform/Host.h"

namespace {

constexpr int kBacklog = 5;

}  // namespace

PeerSockets::PeerSockets(ControllerLink& link) : link_(link) {
    request_.setListenBacklogSize(kBacklog);
    send_.setListenBacklogSize(kBacklog);
    connect(&request_, &QTcpServer::newConnection, this, [this] { Accept(ControllerLink::Port::Request); });
    connect(&send_, &QTcpServer::newConnection, this, [this] { Accept(ControllerLink::Port::Send); });
}

// Only listeners that bound their request port were counted, so one that failed in Listen must not
// lower the count.
PeerSockets::~PeerSockets() {
    if (counted_) --listening_;
}

QHostAddress PeerSockets::ListenAddress(const std::string& setting) {
    const QString text = QString::fromStdString(setting).trimmed();
    if (text.isEmpty()) return QHostAddress(QHostAddress::LocalHost);
    if (text.compare(QLatin1String(ControllerLink::kListenAny), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::Any);
    // Text that does not parse gives a null address, which Listen reports instead of falling back
    // to loopback.
    return QHostAddress(text);
}

bool PeerSockets::ListenOn(QTcpServer& server, const QHostAddress& address, std::uint16_t port) {
    if (server.listen(address, port)) return true;
    // Another document of this program holding the ports is the normal case
    // of a second model: it stays without them, silently.
    if (server.serverError() == QAbstractSocket::AddressInUseError && listening_ > 0) return false;
    ControllerLink::ReportListenFailure(port, server.errorString().toStdString());
    return false;
}

std::unique_ptr<PeerSockets> PeerSockets::Listen(ControllerLink& link, std::uint16_t requestPort,
                                                 std::uint16_t sendPort) {
    const std::string setting =
        platform::GetHost().GetProfileString(ControllerLink::kListenSection, ControllerLink::kListenKey, "");
    const QHostAddress address = ListenAddress(setting);
    if (address.isNull()) {
        ControllerLink::ReportListenFailure(requestPort, "\"" + setting + "\" is not an address");
        return nullptr;
    }
    std::unique_ptr<PeerSockets> sockets(new PeerSockets(link));
    if (!ListenOn(sockets->request_, address, requestPort)) return nullptr;
    // A failure here is tolerated: the listener lives on with the request port alone, and
    // StartSockets then leaves socketsOpen at 0.
    ListenOn(sockets->send_, address, sendPort);
    sockets->counted_ = true;
    // Counted only after both ports were tried, so that ListenOn sees other listeners and not this
    // one when it decides whether to stay silent.
    ++listening_;
    return sockets;
}

// Gives the port really bound, which differs from the requested one when that was 0; the result is
// 0 when the server is not listening.
std::uint16_t PeerSockets::ListeningPort(ControllerLink::Port port) const {
    const QTcpServer& server = port == ControllerLink::Port::Request ? request_ : send_;
    return server.isListening() ? server.serverPort() : 0;
}

void PeerSockets::Accept(ControllerLink::Port port) {
    QTcpServer& server = port == ControllerLink::Port::Request ? request_ : send_;
    // Several connections may be waiting by the time the signal is handled, so the queue is
    // emptied until it returns null.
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
    // Holds a new link until listening has succeeded. On failure it is dropped and the robot keeps
    // the peer it had.
    std::unique_ptr<ControllerLink> made;
    if (link == nullptr) {
        made = std::make_unique<ControllerLink>(*doc);
        link = made.get();
    }
    std::unique_ptr<PeerSockets> sockets = Listen(*link, robot.requestPort, robot.sendPort);
    if (!sockets) return;
    // Has to be read before the move below, which leaves sockets null.
    if (sockets->SendListening()) robot.socketsOpen = 1;
    link->SetListener(std::move(sockets));
    if (made) robot.peer = std::move(made);
}

// ---------------------------------------------------------------- transport

SocketTransport::SocketTransport(QTcpSocket* socket, ControllerLink& link, ControllerLink::Port port)
    : socket_(socket), link_(link), port_(port), alive_(std::make_shared<bool>(true)) {
    // An accepted socket is a child of its server, which would delete it too. Without a parent it
    // belongs to this transport alone.
    socket_->setParent(nullptr);
    // Once this much is unread, Qt stops reading from the system, and TCP flow control then slows
    // the peer.
    socket_->setReadBufferSize(kReadAheadBytes);
    // Queued, so that nothing reaches the link from inside a send, and
    // checked, so that nothing reaches it once this transport is gone.
    std::shared_ptr<bool> alive = alive_;
    QObject::connect(
        socket_, &QTcpSocket::readyRead, socket_,
        [alive, this] {
            if (*alive) Drain();
        },
        Qt::QueuedConnection);
    QObject::connect(
        socket_, &QTcpSocket::disconnected, socket_,
        [alive, &link, port] {
            if (*alive) link.OnClose(port);
        },
        Qt::QueuedConnection);
}

// The flag falls first, so calls already queued do nothing. The signals are cut before the abort,
// which could otherwise report a disconnect. Deletion is deferred because this can run inside a
// call that came from the socket, such as Drain.
SocketTransport::~SocketTransport() {
    *alive_ = false;
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
}

void SocketTransport::Drain() {
    drainQueued_ = false;
    // The peer's requests come on the request connection only; whatever it
    // sends on the other one carries nothing.
    if (port_ != ControllerLink::Port::Request) {
        socket_->readAll();
        return;
    }
    const std::shared_ptr<bool> alive = alive_;
    QByteArray bytes;
    // With 64 KiB or more already buffered in the link nothing is read, and the empty array below
    // just lets the link go on with what it has. Below that limit one full read may still be
    // added, so the buffer stays under 128 KiB.
    if (qint64(link_.Buffered()) < kReadAheadBytes) bytes = socket_->read(kReadAheadBytes);
    const bool more = link_.OnReceive(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      std::size_t(bytes.size()));
    // Handling may have closed this connection.
    if (!*alive || drainQueued_) return;
    // Bytes that have already arrived raise no further readyRead, so the next batch needs a timer.
    // Returning to the event loop between batches keeps the program responsive.
    if (more || socket_->bytesAvailable() > 0) {
        drainQueued_ = true;
        QTimer::singleShot(0, socket_, [alive, this] {
            if (*alive) Drain();
        });
    }
}

std::int64_t SocketTransport::Send(const std::uint8_t* data, std::size_t size) {
    if (socket_->state() != QAbstractSocket::ConnectedState) return -1;
    // Nothing is written on a stall, so no message is cut in half. With 1,048,000 bytes waiting,
    // 576 more still fit and 577 do not.
    if (socket_->bytesToWrite() + qint64(size) > kMaxQueuedBytes) return kStalled;
    const qint64 written = socket_->write(reinterpret_cast<const char*>(data), qint64(size));
    if (written != qint64(size)) return -1;
    // Hands the system what it takes now; the rest leaves from the event loop.
    socket_->flush();
    return written;
}
