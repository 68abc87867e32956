/*
 * Collects received bytes in one vector and hands them out as packets, with start_ marking how far
 * reading has come. Append adds at the back, and Next takes one frame from start_, so a caller
 * repeats Next until it stops returning Packet.
 */
#include "links/PacketReader.h"

#include <cstring>

void PacketReader::Append(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) return;
    // Keep the unread part at the front so the store does not grow with the
    // bytes already handled.
    if (start_ > 0 && start_ >= pending_.size() / 2) {
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(start_));
        start_ = 0;
    }
    pending_.insert(pending_.end(), data, data + size);
}

void PacketReader::Reset() {
    pending_.clear();
    start_ = 0;
}

PacketReader::Result PacketReader::Next(LinkPacket& out) {
    const std::size_t present = Buffered();
    if (present < 2) return Result::Incomplete;
    const int length = pending_[start_] | (pending_[start_ + 1] << 8);
    // Accepts lengths 4 to 494, since 494 + 10 just fills the 504-byte buffer.
    if (length < LinkPacket::kHeaderSize || length + LinkPacket::kTrailingSize > LinkPacket::kBufferSize) {
        Reset();
        return Result::Malformed;
    }
    const std::size_t frame = std::size_t(length + LinkPacket::kTrailingSize);
    // Nothing has been consumed yet, so the next call starts again at the same length field.
    if (present < frame) return Result::Incomplete;
    out.Clear();
    std::memcpy(out.Data(), pending_.data() + start_, frame);
    out.payloadLength = length - LinkPacket::kHeaderSize;
    start_ += frame;
    if (start_ == pending_.size()) Reset();
    return Result::Packet;
}
