// The pose that two programs exchange through a shared file: one record of
// six little-endian doubles at offset 0 (x, y, z, then the X-Y-Z fixed
// angles in degrees), 48 bytes, nothing read or written beyond them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/Transform.h"

struct TransformLinkRecord {
    static constexpr std::size_t kSize = 48;
    using Bytes = std::array<std::uint8_t, kSize>;

    double x = 0.0, y = 0.0, z = 0.0;
    double rx = 0.0, ry = 0.0, rz = 0.0;  // degrees, R = Rz·Ry·Rx

    // The translation and fixed angles of the pose, widened to doubles.
    static TransformLinkRecord FromTransform(const Transform& pose);
    // Sets the pose's translation and rotation from the record, narrowed to
    // floats; false and the pose unchanged when a value is not finite as a float.
    bool ToTransform(Transform& pose) const;

    Bytes Encode() const;
    // False when fewer than 48 bytes are given; extra bytes are ignored.
    static bool Decode(const std::uint8_t* data, std::size_t size, TransformLinkRecord& out);
};

// The open link file. Another program keeps writing (or reading) the same
// file meanwhile, so every read starts again at offset 0 and every write is
// flushed at once.
class TransformLinkFile {
public:
    static constexpr const char* kDefaultName = "transock.txt";

    TransformLinkFile() = default;
    ~TransformLinkFile();
    TransformLinkFile(const TransformLinkFile&) = delete;
    TransformLinkFile& operator=(const TransformLinkFile&) = delete;

    // Receiving needs an existing file; sending creates or truncates it.
    bool OpenForReading(const std::string& fileName);
    bool OpenForWriting(const std::string& fileName);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // False when fewer than 48 bytes are there.
    bool Read(TransformLinkRecord& out);
    // False when the record could not be written whole.
    bool Write(const TransformLinkRecord& record);

private:
    bool Unbuffer();
    std::FILE* file_ = nullptr;
};
