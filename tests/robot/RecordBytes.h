// Builds expected archive bytes by hand, little-endian with IEEE floats, so
// record tests state the layout themselves instead of trusting the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

struct RecordBytes {
    std::vector<std::uint8_t> bytes;

    RecordBytes& Byte(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    RecordBytes& Word(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v & 0xFF));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    RecordBytes& Float(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    RecordBytes& Floats(std::initializer_list<float> fs) {
        for (float f : fs) Float(f);
        return *this;
    }
    RecordBytes& Append(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};
