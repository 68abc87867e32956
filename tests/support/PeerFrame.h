// Builds the frames a controller-link peer sends, for the link's tests and
// its fuzz target.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A frame as the peer sends it: the payload, total length 4 + payload
// length, 10 trailing bytes.
inline std::vector<std::uint8_t> PeerFrame(std::uint16_t type, const std::vector<std::uint8_t>& payload) {
    // Made at its full size and filled in place: growing a four-byte vector
    // by insertion trips a false array-bounds warning of GCC 12 at -O2 and up.
    const std::size_t length = payload.size() + 4;
    std::vector<std::uint8_t> f(length + 10, 0);
    f[0] = std::uint8_t(length & 0xFF);
    f[1] = std::uint8_t(length >> 8);
    f[2] = std::uint8_t(type & 0xFF);
    f[3] = std::uint8_t(type >> 8);
    std::copy(payload.begin(), payload.end(), f.begin() + 4);
    return f;
}
