/*
 * Turns a pose into a 48-byte record and back, and carries that record through an open file.
 * Sending runs FromTransform, Encode and Write; receiving runs Read, Decode and ToTransform, and
 * each receiving step can refuse with false before the caller's pose changes. The two opening
 * methods share one file handle, so an object either reads or writes, and opening again drops the
 * previous file.
 */
#include "dialogs/TransformLinkRecord.h"

#include <cmath>
#include <cstring>

namespace {

void PutDouble(std::uint8_t* at, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting fixes the byte order whatever the machine's own is: 1.0 has the bits
    // 0x3FF0000000000000, so at[6] becomes 0xF0, at[7] 0x3F and the rest 0.
    for (int i = 0; i < 8; ++i) at[i] = std::uint8_t(bits >> (8 * i));
}

double GetDouble(const std::uint8_t* at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(at[i]) << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

TransformLinkRecord TransformLinkRecord::FromTransform(const Transform& pose) {
    Vector t, angles;
    pose.GetPosition(t);
    pose.GetFixedAngles(angles);
    TransformLinkRecord r;
    r.x = t.x;
    r.y = t.y;
    r.z = t.z;
    r.rx = angles.x;
    r.ry = angles.y;
    r.rz = angles.z;
    return r;
}

bool TransformLinkRecord::ToTransform(Transform& pose) const {
    // Narrowing comes before the check because a finite double such as 1e39 is too large for a
    // float. All six values are tested before the first setter runs, so a bad angle cannot leave a
    // half-changed pose.
    const float v[6] = {float(x), float(y), float(z), float(rx), float(ry), float(rz)};
    for (float f : v)
        if (!std::isfinite(f)) return false;
    pose.SetPosition(Vector(v[0], v[1], v[2]));
    pose.SetFixedAngles(Vector(v[3], v[4], v[5]));
    return true;
}

TransformLinkRecord::Bytes TransformLinkRecord::Encode() const {
    Bytes bytes{};
    const double v[6] = {x, y, z, rx, ry, rz};
    for (int i = 0; i < 6; ++i) PutDouble(bytes.data() + 8 * i, v[i]);
    return bytes;
}

bool TransformLinkRecord::Decode(const std::uint8_t* data, std::size_t size, TransformLinkRecord& out) {
    // Tested before the first assignment, so a refused record leaves out as it was.
    if (data == nullptr || size < kSize) return false;
    out.x = GetDouble(data);
    out.y = GetDouble(data + 8);
    out.z = GetDouble(data + 16);
    out.rx = GetDouble(data + 24);
    out.ry = GetDouble(data + 32);
    out.rz = GetDouble(data + 40);
    return true;
}

TransformLinkFile::~TransformLinkFile() { Close(); }

bool TransformLinkFile::OpenForReading(const std::string& fileName) {
    Close();
    file_ = std::fopen(fileName.c_str(), "rb");
    return Unbuffer();
}

bool TransformLinkFile::OpenForWriting(const std::string& fileName) {
    Close();
    file_ = std::fopen(fileName.c_str(), "wb");
    return Unbuffer();
}

bool TransformLinkFile::Unbuffer() {
    if (file_ == nullptr) return false;
    // A buffered stream may answer a read at offset 0 from bytes it kept
    // from the last read, and the other program's update would go unseen.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

void TransformLinkFile::Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}

bool TransformLinkFile::Read(TransformLinkRecord& out) {
    if (file_ == nullptr) return false;
    // Seeking clears the end-of-file state of the last try.
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    TransformLinkRecord::Bytes bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file_);
    // A short read is not an error of its own: the count goes to Decode, which refuses 47 bytes or
    // fewer.
    return TransformLinkRecord::Decode(bytes.data(), got, out);
}

bool TransformLinkFile::Write(const TransformLinkRecord& record) {
    if (file_ == nullptr) return false;
    if (std::fseek(file_, 0, SEEK_SET) != 0) return false;
    const auto bytes = record.Encode();
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // The flush stands first in the condition so that it runs even after a short write.
    return std::fflush(file_) == 0 && whole;
}
