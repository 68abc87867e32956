// Builds the frames a controller-link peer sends, for the link's tests and
// its fuzz target.
#pragma once

#include <cstdint>
#include <vector>

// A frame as the peer sends it: the payload, total length 4 + payload
// length, 10 trailing bytes.
inline std::vector<std::uint8_t> PeerFrame(std::uint16_t type, const std::vector<std::uint8_t>& payload) {
    const std::size_t length = payload.size() + 4;
    std::vector<std::uint8_t> f = {std::uint8_t(length & 0xFF), std::uint8_t(length >> 8), std::uint8_t(type & 0xFF),
                                   std::uint8_t(type >> 8)};
    f.insert(f.end(), payload.begin(), payload.end());
    f.insert(f.end(), 10, 0);
    return f;
}
