// Feeds arbitrary bytes, as the peer sends them, to the controller link of a
// six-joint robot with both connections accepted: framing, reassembly and
// every message the robot's interpreter answers, the bytes arriving in
// pieces of a size the input chooses. Checks that the robot keeps its
// joints and reads back what the link sent; the sanitizers check the rest.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/CKovDoc.h"
#include "links/ControllerLink.h"
#include "links/LinkPacket.h"
#include "links/LinkTransport.h"
#include "links/PacketReader.h"
#include "support/PeerFrame.h"

namespace {

using fuzz::Require;

class RecordingTransport : public LinkTransport {
public:
    explicit RecordingTransport(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::int64_t Send(const std::uint8_t* data, std::size_t size) override {
        // A peer that reads everything; replies past a bound only cost memory.
        if (bytes_.size() < (1u << 20)) bytes_.insert(bytes_.end(), data, data + size);
        return static_cast<std::int64_t>(size);
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

std::vector<std::uint8_t> Floats(std::initializer_list<float> values, std::vector<std::uint8_t> head = {}) {
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int k = 0; k < 4; ++k) head.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    }
    return head;
}

void WriteSeeds(const std::string& dir) {
    std::vector<std::uint8_t> all;
    // Every message type the peer may send, with a payload of plausible values.
    for (std::uint16_t type = 0; type <= 40; ++type) {
        const auto frame = PeerFrame(type, Floats({10, -20, 30, 0.5f, 90, 0}, {6, 0}));
        fuzz::WriteSeed(dir, "type" + std::to_string(type), frame);
        all.insert(all.end(), frame.begin(), frame.end());
    }
    fuzz::WriteSeed(dir, "all", all);
    fuzz::WriteSeed(dir, "short", PeerFrame(3, {}));
    fuzz::WriteSeed(dir, "text", PeerFrame(1, {'H', 'e', 'l', 'l', 'o', 0}));
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Host().Reset();
    CKovDoc doc;
    fuzz::MakeRobotModel(doc, 6);
    auto made = std::make_unique<ControllerLink>(doc);
    ControllerLink* link = made.get();
    doc.robot.peer = std::move(made);
    std::vector<std::uint8_t> received;
    std::vector<std::uint8_t> sent;
    link->OnAccept(ControllerLink::Port::Request, std::make_unique<RecordingTransport>(received));
    link->OnAccept(ControllerLink::Port::Send, std::make_unique<RecordingTransport>(sent));
    sent.clear();

    // In pieces, as a stream arrives: the first byte sets the piece size.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += piece)
        link->OnReceive(data + at, std::min(piece, size - at));
    Require(doc.robot.LinkCount() == 6);

    PacketReader reader;
    reader.Append(sent.data(), sent.size());
    LinkPacket packet;
    while (reader.Next(packet) == PacketReader::Result::Packet) {
    }
    doc.robot.peer.reset();
    return 0;
}
