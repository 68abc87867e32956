// Feeds arbitrary bytes to the reader of the outline file (.sha) that an
// extrusion or a solid of revolution is built from, and checks what it
// promises: the outline is replaced only by a whole one of at least three
// finite points, after no message, and that outline then builds both
// shapes; a refused file shows one message and keeps the old outline.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "shapes/Extrusion.h"
#include "shapes/OutlineFile.h"
#include "shapes/Rotation.h"

namespace {

using fuzz::Host;
using fuzz::Require;

void FuzzOutline(const std::string& path) {
    Outline outline;
    outline.push_back(std::make_unique<Vector2D>(1.0f, 2.0f));
    const bool loaded = LoadOutlineFile(path, outline);
    Require(Host().boxes <= 1);
    Require(loaded == (Host().boxes == 0));
    if (!loaded) {
        Require(outline.size() == 1 && outline[0]->x == 1.0f && outline[0]->y == 2.0f);
        return;
    }
    Require(outline.size() >= 3);
    for (const auto& p : outline) Require(std::isfinite(p->x) && std::isfinite(p->y));
    if (outline.size() > 2000) return;  // building only costs time then
    Extrusion prism;
    prism.outline = CopyOutline(outline);
    prism.Regenerate();
    Rotation solid;
    solid.outline = CopyOutline(outline);
    solid.Regenerate();
}

void WriteSeeds(const std::string& dir) {
    const std::pair<const char*, std::string> seeds[] = {
        {"square", "4 points\n0 0\n4 0 first\n4 4\n0 4\n"},
        {"crlf", "3\r\n1.5 -2\r\n3e1 0\r\n0 1E-3\r\n"},
        {"short", "5\n0 0\n1 1\n"},
    };
    for (const auto& [name, text] : seeds) fuzz::WriteSeed(dir, name, text);
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::FileInput(data, size);
    FuzzOutline(path);
    return 0;
}
