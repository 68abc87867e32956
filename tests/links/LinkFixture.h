// Shared pieces of the controller-link tests: a transport that records what
// is sent (or fails), a model document with a generated robot under a
// recording host, and helpers to build peer messages and read replies.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "links/ControllerLink.h"
#include "links/LinkPacket.h"
#include "links/LinkTransport.h"
#include "links/PacketReader.h"
#include "platform/RecordingHost.h"
#include "support/PeerFrame.h"
#include "support/RobotGeneratorServices.h"

// What a fake connection carried.
struct Wire {
    std::vector<std::uint8_t> bytes;
    // Sends fail outright (the peer is gone), or deliver one byte short.
    bool fail = false;
    bool shortSend = false;
    // The peer stopped reading: the connection's queue is full.
    bool stalled = false;
};

class FakeTransport : public LinkTransport {
public:
    explicit FakeTransport(Wire& wire) : wire_(wire) {}
    std::int64_t Send(const std::uint8_t* data, std::size_t size) override {
        if (wire_.fail) return -1;
        if (wire_.stalled) return LinkTransport::kStalled;
        const std::size_t taken = wire_.shortSend && size > 0 ? size - 1 : size;
        wire_.bytes.insert(wire_.bytes.end(), data, data + taken);
        return std::int64_t(taken);
    }

private:
    Wire& wire_;
};

// Every whole message the bytes hold, in order.
inline std::vector<LinkPacket> Messages(const std::vector<std::uint8_t>& bytes) {
    PacketReader reader;
    reader.Append(bytes.data(), bytes.size());
    std::vector<LinkPacket> out;
    LinkPacket packet;
    while (reader.Next(packet) == PacketReader::Result::Packet) out.push_back(packet);
    return out;
}

// A new model document with a six-joint robot whose link is installed, its
// send connection recorded on sent.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.RobotGenerator();
        ASSERT_EQ(doc.robot.LinkCount(), 6);
        auto made = std::make_unique<ControllerLink>(doc);
        link = made.get();
        doc.robot.peer = std::move(made);
        host.boxes.clear();
    }

    // Accepts both connections and forgets what accepting sent.
    void Connect() {
        link->OnAccept(ControllerLink::Port::Request, std::make_unique<FakeTransport>(received));
        link->OnAccept(ControllerLink::Port::Send, std::make_unique<FakeTransport>(sent));
        sent.bytes.clear();
    }

    void Receive(const std::vector<std::uint8_t>& bytes) { link->OnReceive(bytes.data(), bytes.size()); }

    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    RobotGeneratorServices services;
    ScopedDocumentServices scopedServices{services};
    CKovDoc doc;
    ControllerLink* link = nullptr;
    Wire sent;
    Wire received;  // never written: the robot sends nothing on the request connection
};
