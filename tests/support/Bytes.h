// Builds expected archive bytes by hand, little-endian, independent of the
// archive's own writers, and small helpers to store and load one record.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Archive.h"

struct Bytes {
    std::vector<std::uint8_t> b;

    Bytes& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& U16(std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    Bytes& U32(std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>((v >> (8 * k)) & 0xFF));
        return *this;
    }
    Bytes& F32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        return U32(v);
    }
    Bytes& Floats(std::initializer_list<float> fs) {
        for (float f : fs) F32(f);
        return *this;
    }
    Bytes& Vec(float x, float y, float z) { return F32(x).F32(y).F32(z); }
    // A short string (below 255 characters): length byte, then the characters.
    Bytes& Str(const std::string& s) {
        U8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // A word array of fewer than 0xFFFF words.
    Bytes& Words(std::initializer_list<std::uint16_t> words) {
        U16(static_cast<std::uint16_t>(words.size()));
        for (std::uint16_t w : words) U16(w);
        return *this;
    }
    Bytes& Raw(const std::vector<std::uint8_t>& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// The embedded record of a serialisable object, as stored.
inline std::vector<std::uint8_t> Stored(platform::Serializable& object) {
    platform::Archive ar;
    ar.Embedded(object);
    return ar.Bytes();
}

// Loads an embedded record and checks that it took every byte.
template <class T>
bool LoadAll(T& object, const std::vector<std::uint8_t>& bytes) {
    platform::Archive ar(bytes);
    ar.Embedded(object);
    return ar.Remaining() == 0;
}
