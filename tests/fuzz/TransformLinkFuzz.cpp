// Feeds arbitrary bytes to the transform link: the shared file another
// program writes a pose into (six little-endian doubles), read through the
// link file as the dialog reads it, decoded and put on a pose. Checks that a
// record is read only from 48 bytes or more, that a decoded record encodes
// back to the same bytes, and that a pose taken from it is finite or left
// unchanged.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "dialogs/TransformLinkRecord.h"
#include "foundation/Transform.h"

namespace {

using fuzz::Require;

bool Finite(const Transform& pose) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(pose.m[r][c])) return false;
    return true;
}

void WriteSeeds(const std::string& dir) {
    Transform pose(10, 20, 30);
    pose.SetPosition(Vector(1.5f, -2.0f, 300.0f));
    const TransformLinkRecord::Bytes bytes = TransformLinkRecord::FromTransform(pose).Encode();
    fuzz::WriteSeed(dir, "pose", std::string(bytes.begin(), bytes.end()));
    fuzz::WriteSeed(dir, "identity", std::string(TransformLinkRecord::kSize, '\0'));
    fuzz::WriteSeed(dir, "short", std::string(bytes.begin(), bytes.begin() + 40));
    TransformLinkRecord huge;
    huge.x = 1e300;
    huge.rz = 720.5;
    const TransformLinkRecord::Bytes big = huge.Encode();
    fuzz::WriteSeed(dir, "huge", std::string(big.begin(), big.end()) + "trailing");
}

}  // namespace

ARMIVO_FUZZ_INITIALIZE(WriteSeeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteScratch(data, size);
    TransformLinkFile file;
    Require(file.OpenForReading(path));
    TransformLinkRecord record;
    const bool read = file.Read(record);
    Require(read == (size >= TransformLinkRecord::kSize));
    file.Close();

    TransformLinkRecord decoded;
    Require(TransformLinkRecord::Decode(data, size, decoded) == read);
    if (!read) return 0;
    const TransformLinkRecord::Bytes again = decoded.Encode();
    Require(std::memcmp(again.data(), data, TransformLinkRecord::kSize) == 0);

    Transform pose(1, 2, 3);
    pose.SetPosition(Vector(4, 5, 6));
    const Transform before = pose;
    if (decoded.ToTransform(pose)) {
        Require(Finite(pose));
        (void)TransformLinkRecord::FromTransform(pose).Encode();
    } else {
        Require(std::memcmp(&pose, &before, sizeof pose) == 0);
    }
    return 0;
}
