// The controller link's real sockets over the loopback interface: where the
// ports listen, what a failure to listen says, a peer that never reads and a
// peer that sends nothing but bad frames. The peer here is plain sockets on
// a thread of its own, as an independent program would be.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "foundation/FloatArray.h"
#include "links/ControllerLink.h"
#include "links/ui/PeerSockets.h"
#include "platform/RecordingHost.h"

namespace {

// A recording host whose boxes stay open for a while and run events meanwhile,
// as a modal box does while the user reads it.
class ModalHost : public platform::RecordingHost {
public:
    int openMs = 0;
    platform::Answer MessageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                platform::Icon icon) override {
        const platform::Answer answer = RecordingHost::MessageBox(text, caption, buttons, icon);
        if (openMs > 0) QTest::qWait(openMs);
        return answer;
    }
};

class GeneratorServices : public DocumentServices {
public:
    bool AskRobotGenerator(int& n, float& length) override {
        n = 6;
        length = 10.0f;
        return true;
    }
    // The test opens the sockets itself, on free ports.
    void StartPeerSockets(Robot&) override {}
};

// A peer connection made with plain sockets, never read unless asked.
struct PeerSocket {
    int fd = -1;
    explicit PeerSocket(std::uint16_t port, int receiveBuffer = 0) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~PeerSocket() {
        if (fd >= 0) ::close(fd);
    }
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;
};

class PeerSocketsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ControllerLink::ForgetListenFailureReport();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.RobotGenerator();
        ASSERT_EQ(doc.robot.LinkCount(), 6);
        auto made = std::make_unique<ControllerLink>(doc);
        link = made.get();
        doc.robot.peer = std::move(made);
    }
    void TearDown() override { ControllerLink::ForgetListenFailureReport(); }

    // Listens on two free ports through the real sockets.
    PeerSockets* Listen() {
        std::unique_ptr<PeerSockets> sockets = PeerSockets::Listen(*link, 0, 0);
        PeerSockets* raw = sockets.get();
        if (sockets) link->SetListener(std::move(sockets));
        return raw;
    }

    bool WaitForConnections() {
        return QTest::qWaitFor([this] {
            return link->HasConnection(ControllerLink::Port::Request) && link->HasConnection(ControllerLink::Port::Send);
        });
    }

    ModalHost host;
    platform::ScopedHost scopedHost{host};
    GeneratorServices services;
    ScopedDocumentServices scopedServices{services};
    CKovDoc doc;
    ControllerLink* link = nullptr;
};

TEST_F(PeerSocketsTest, DefaultListenAddressIsLoopbackOnly) {
    PeerSockets* sockets = Listen();
    ASSERT_NE(sockets, nullptr);
    EXPECT_EQ(sockets->ListeningAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(sockets->ListeningAddress().isLoopback());
    EXPECT_TRUE(sockets->SendListening());
    EXPECT_TRUE(host.statusTexts.empty());

    // What the setting may say.
    EXPECT_EQ(PeerSockets::ListenAddress(""), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(PeerSockets::ListenAddress("any"), QHostAddress(QHostAddress::Any));
    EXPECT_EQ(PeerSockets::ListenAddress(" ANY "), QHostAddress(QHostAddress::Any));
    EXPECT_EQ(PeerSockets::ListenAddress("192.168.7.20"), QHostAddress("192.168.7.20"));
    EXPECT_TRUE(PeerSockets::ListenAddress("robot cell").isNull());
}

TEST_F(PeerSocketsTest, ProfileOpensTheLinkOrSaysWhyNot) {
    host.profile["Link/ListenAddress"] = "any";
    PeerSockets* open = Listen();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->ListeningAddress(), QHostAddress(QHostAddress::Any));
    link->SetListener(nullptr);

    host.profile["Link/ListenAddress"] = "robot cell";
    EXPECT_EQ(Listen(), nullptr);
    ASSERT_EQ(host.statusTexts.size(), 1u);
    EXPECT_EQ(host.statusTexts[0], "The controller link cannot listen on port 0: \"robot cell\" is not an address");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PeerSocketsTest, ListenFailureIsSaidOnceUnlessAnotherDocumentHoldsThePorts) {
    // Ports held by this program's first document: the second stays without
    // them and says nothing.
    PeerSockets* first = Listen();
    ASSERT_NE(first, nullptr);
    CKovDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    ControllerLink secondLink(second);
    EXPECT_EQ(PeerSockets::Listen(secondLink, first->ListeningPort(ControllerLink::Port::Request),
                                  first->ListeningPort(ControllerLink::Port::Send)),
              nullptr);
    EXPECT_TRUE(host.statusTexts.empty());
    link->SetListener(nullptr);

    // A port held by another program: said once, naming the port and why.
    QTcpServer foreign;
    ASSERT_TRUE(foreign.listen(QHostAddress::LocalHost, 0));
    const std::uint16_t port = foreign.serverPort();
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(PeerSockets::Listen(secondLink, port, 0), nullptr);
    ASSERT_EQ(host.statusTexts.size(), 1u);
    EXPECT_EQ(host.statusTexts[0].rfind("The controller link cannot listen on port " + std::to_string(port) + ": ", 0),
              0u)
        << host.statusTexts[0];
    EXPECT_GT(host.statusTexts[0].size(), std::string("The controller link cannot listen on port : ").size() + 5);
    EXPECT_EQ(host.logMessages, host.statusTexts);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(PeerSocketsTest, PeerThatNeverReadsIsDisconnectedWithoutBlocking) {
    PeerSockets* sockets = Listen();
    ASSERT_NE(sockets, nullptr);
    PeerSocket request(sockets->ListeningPort(ControllerLink::Port::Request));
    PeerSocket send(sockets->ListeningPort(ControllerLink::Port::Send), 4096);
    ASSERT_GE(request.fd, 0);
    ASSERT_GE(send.fd, 0);
    ASSERT_TRUE(WaitForConnections());
    ASSERT_EQ(doc.robot.peerConnected, 1);

    // Sending goes on until the bound is passed; no single send waits on the peer.
    FloatArray joints;
    joints.SetSize(100);
    QElapsedTimer clock;
    clock.start();
    qint64 longestSend = 0;
    int sends = 0;
    while (link->HasConnection(ControllerLink::Port::Send) && sends < 1000000) {
        QElapsedTimer one;
        one.start();
        link->SendJointValues(joints);
        longestSend = std::max(longestSend, one.elapsed());
        ++sends;
        if (sends % 1000 == 0) QCoreApplication::processEvents();
    }
    EXPECT_FALSE(link->HasConnection(ControllerLink::Port::Send)) << sends << " sends";
    EXPECT_EQ(doc.robot.peerConnected, 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, ControllerLink::kStalledText);
    // A moment, not the seconds a blocking send would wait for the peer.
    EXPECT_LT(longestSend, 500);
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(PeerSocketsTest, FiftyMalformedFramesRaiseAtMostOneBox) {
    PeerSockets* sockets = Listen();
    ASSERT_NE(sockets, nullptr);
    PeerSocket request(sockets->ListeningPort(ControllerLink::Port::Request));
    PeerSocket send(sockets->ListeningPort(ControllerLink::Port::Send));
    ASSERT_TRUE(WaitForConnections());
    host.openMs = 50;

    // Total length 600: refused. Sent one by one with pauses, so that most
    // arrive on their own, some while the box is open and some after it.
    const std::uint8_t bad[14] = {0x58, 0x02, 100, 0};
    std::atomic<int> written{0};
    std::thread peer([&] {
        for (int k = 0; k < 50; ++k) {
            if (::send(request.fd, bad, sizeof bad, MSG_NOSIGNAL) == ssize_t(sizeof bad)) ++written;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    });
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2000 && (written < 50 || link->Buffered() > 0 || clock.elapsed() < 600))
        QTest::qWait(10);
    peer.join();
    EXPECT_EQ(written.load(), 50);
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_FALSE(host.statusTexts.empty());
    for (const std::string& text : host.statusTexts) EXPECT_EQ(text, ControllerLink::kReceiveSizeText);
    EXPECT_EQ(link->Buffered(), 0u);
}

}  // namespace
