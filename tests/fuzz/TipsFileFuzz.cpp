// Feeds arbitrary bytes to the tips reader behind the Tip of the Day and
// checks that, however the file is made, every tip it gives is at most one
// read piece long and that reading on (wrapping round at the end) never
// loops.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/TipReader.h"

namespace {

using fuzz::Host;
using fuzz::Require;

void FuzzTips(const std::string& path) {
    TipReader reader(path, Host());
    Require(reader.IsOpen());
    for (int i = 0; i < 4; ++i) {
        Require(reader.TipText().size() <= static_cast<std::size_t>(TipReader::kMaxLine));
        reader.ReadNextTip();
    }
}

void WriteSeeds(const std::string& dir) {
    const std::pair<const char*, std::string> seeds[] = {
        {"tips", "First tip\n; a comment\n  indented\n\nSecond tip\r\nThird\n"},
        {"none", ";only\n;comments\n"},
        {"long", std::string(2500, 'x') + "\nshort\n"},
    };
    for (const auto& [name, text] : seeds) fuzz::WriteSeed(dir, name, text);
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::FileInput(data, size);
    FuzzTips(path);
    return 0;
}
