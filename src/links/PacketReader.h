// Cuts the byte stream of a controller-link connection into whole
// messages. Bytes are kept until a complete frame (total length + 10 bytes)
// has arrived, so split and joined messages read the same. A total length
// below 4, or one whose frame would not fit the 504-byte packet buffer, is a
// framing error: the bytes then held are dropped, since the stream cannot be
// trusted up to them, and reading goes on with the bytes that arrive next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "links/LinkPacket.h"

class PacketReader {
public:
    enum class Result { Incomplete, Packet, Malformed };

    void Append(const std::uint8_t* data, std::size_t size);
    // Takes the next whole message into out (its payload length set), reports
    // a framing error, or waits for more bytes.
    Result Next(LinkPacket& out);
    std::size_t Buffered() const { return pending_.size() - start_; }
    void Reset();

private:
    std::vector<std::uint8_t> pending_;
    std::size_t start_ = 0;  // first byte not yet read
};
