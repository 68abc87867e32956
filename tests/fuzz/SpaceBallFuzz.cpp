// Feeds arbitrary bytes, as a serial port delivers them, to the SpaceBall
// path: the line assembler cuts them into carriage-return lines and each
// line goes to the device's packet handler with robot control on, so a
// motion packet moves a six-joint robot's tool. Checks that every line is
// re-armed, that a refused packet leaves the gains and switches alone, and
// that lines never outgrow the assembler's buffer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/CKovDoc.h"
#include "links/SerialLine.h"
#include "links/SerialLineAssembler.h"
#include "links/SpaceBallDevice.h"

namespace {

using fuzz::Require;

class QuietLine : public SerialLine {
public:
    int rearms = 0;
    bool Exists() const override { return true; }
    bool Create(const void*) override { return true; }
    bool Open(int) override { return true; }
    void UseCarriageReturnLines() override {}
    bool Write(const std::uint8_t*, std::size_t) override { return true; }
    bool Destroy() override { return true; }
    void Rearm() override { ++rearms; }
};

std::vector<std::uint8_t> Motion(const int (&w)[6]) {
    std::vector<std::uint8_t> out = {'D', 0x00, 0x20};
    for (int v : w) {
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    out.push_back('\r');
    return out;
}

void WriteSeeds(const std::string& dir) {
    std::vector<std::uint8_t> all;
    const std::vector<std::vector<std::uint8_t>> lines = {
        Motion({100, -50, 20, 0, 0, 300}),
        Motion({-32768, 32767, 0, 1, -1, 0}),
        {'K', 0x01, 0x02, '\r'},
        {'K', '^', 'Q', 0x00, '\r'},
        {'D', 0, 0, '^', '^', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '\r'},
        {'@', '1', ' ', 'F', 'i', 'r', 'm', '\r'},
    };
    int n = 0;
    for (const auto& line : lines) {
        fuzz::WriteSeed(dir, "line" + std::to_string(++n), line);
        all.insert(all.end(), line.begin(), line.end());
    }
    fuzz::WriteSeed(dir, "stream", all);
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CKovDoc* doc = [] {
        auto* d = new CKovDoc;
        fuzz::MakeRobotModel(*d, 6);
        return d;
    }();
    fuzz::Host().Reset();
    SpaceBallDevice device;
    device.active = 1;
    device.robotControlOff = 0;
    QuietLine line;
    SerialLineAssembler assembler;
    const std::uint8_t cr = '\r';
    assembler.SetTerminators(&cr, 1);
    std::size_t at = 0;
    while (at < size) {
        bool complete = false;
        at += assembler.Feed(data + at, size - at, complete);
        Require(assembler.Length() <= SerialLineAssembler::kCapacity);
        if (!complete) break;
        const int before = line.rearms;
        SpaceBallDevice copy = device;
        const SpaceBallDevice::PacketKind kind = copy.Decode(assembler.Data(), assembler.Length());
        if (kind == SpaceBallDevice::PacketKind::None) {
            SpaceBallDevice refused = device;
            Require(!refused.ParsePacket(assembler.Data(), assembler.Length()));
            Require(refused.translationGain == device.translationGain && refused.zoomGain == device.zoomGain);
        }
        device.HandlePacket(line, doc->robot, assembler.Data(), assembler.Length(), assembler.Overlong());
        Require(line.rearms == before + 1);
        assembler.Clear();
    }
    return 0;
}
