/*
 * Builds and reads the fields of one message directly in its byte buffer, so no separate structure
 * has to be kept in step with the wire form. The public accessors take payload offsets, pass them
 * through Fits and only then add the header size. A sender sets the type, fills the fields and
 * calls Frame last, because the length is worked out from the type and, for texts and joint
 * values, from the payload itself.
 */
#include "links/LinkPacket.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void LinkPacket::Clear() {
    bytes_.fill(0);
    payloadLength = 0;
}

std::uint16_t LinkPacket::ReadU16(int at) const {
    // Low byte first: 0x2C followed by 0x01 reads as 300. There is no bounds check here, so the
    // caller must make sure that at and at + 1 lie inside the buffer.
    return static_cast<std::uint16_t>(bytes_[std::size_t(at)] | (bytes_[std::size_t(at) + 1] << 8));
}

void LinkPacket::WriteU16(int at, std::uint16_t value) {
    bytes_[std::size_t(at)] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[std::size_t(at) + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t LinkPacket::GetByte(int offset) const {
    return Fits(offset, 1) ? bytes_[std::size_t(kHeaderSize + offset)] : 0;
}

std::uint16_t LinkPacket::GetU16(int offset) const { return Fits(offset, 2) ? ReadU16(kHeaderSize + offset) : 0; }

float LinkPacket::GetFloat(int offset) const {
    if (!Fits(offset, 4)) return 0.0f;
    const std::size_t at = std::size_t(kHeaderSize + offset);
    // Shifting the bytes together gives the same bits whatever the host's byte order; memcpy then
    // reinterprets them without an aliasing cast.
    const std::uint32_t bits = std::uint32_t(bytes_[at]) | (std::uint32_t(bytes_[at + 1]) << 8) |
                               (std::uint32_t(bytes_[at + 2]) << 16) | (std::uint32_t(bytes_[at + 3]) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // A peer's infinity or NaN never enters the model: it reads as 0.
    return std::isfinite(value) ? value : 0.0f;
}

std::string LinkPacket::GetText(int offset, int fieldSize) const {
    if (offset < 0 || offset >= kPayloadRoom || fieldSize <= 0) return std::string();
    const int end = std::min(kPayloadRoom, offset + fieldSize);
    std::string text;
    for (int i = offset; i < end; ++i) {
        const char c = static_cast<char>(bytes_[std::size_t(kHeaderSize + i)]);
        if (c == '\0') break;
        text += c;
    }
    return text;
}

void LinkPacket::PutByte(int offset, std::uint8_t value) {
    if (Fits(offset, 1)) bytes_[std::size_t(kHeaderSize + offset)] = value;
}

void LinkPacket::PutU16(int offset, std::uint16_t value) {
    if (Fits(offset, 2)) WriteU16(kHeaderSize + offset, value);
}

void LinkPacket::PutFloat(int offset, float value) {
    if (!Fits(offset, 4)) return;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::size_t at = std::size_t(kHeaderSize + offset);
    for (std::size_t k = 0; k < 4; ++k) bytes_[at + k] = static_cast<std::uint8_t>((bits >> (8 * k)) & 0xFF);
}

void LinkPacket::PutText(int offset, const std::string& text, int fieldSize) {
    if (fieldSize <= 0 || !Fits(offset, fieldSize)) return;
    // One byte is held back for the NUL, so a 51-byte field takes 50 characters. Bytes of the
    // field behind the NUL keep what they held.
    const int count = std::min(int(text.size()), fieldSize - 1);
    for (int i = 0; i < count; ++i) bytes_[std::size_t(kHeaderSize + offset + i)] = std::uint8_t(text[std::size_t(i)]);
    bytes_[std::size_t(kHeaderSize + offset + count)] = 0;
}

int LinkPacket::SendPayloadLength() const {
    switch (Type()) {
        case LinkText:
            // The NUL counts as payload: "AB" gives 3.
            for (int i = 0; i < kMaxPayload; ++i)
                if (bytes_[std::size_t(kHeaderSize + i)] == 0) return i + 1;
            return 0;
        case LinkJointValues: {
            // Two bytes less than the values take: the peer counts on it.
            const int n = GetU16(0);
            // Six values give 2 + 24 = 26. The limit is (490 - 2) / 4 = 122 values, which gives
            // exactly the longest payload, 490.
            return n <= kMaxJointValues ? 2 + 4 * n : 0;
        }
        case LinkWorkingFrame: return 64;
        case LinkTrajectoryMark: return 9;
        case LinkRobotDescription: return 216;
        case LinkRateRequest: return 52;
        case LinkJointMove: return 28;
        case LinkRelay: return 4;
        case LinkPeripheralValue: return 8;
        case LinkSignal: return 2;
        case LinkGroupTransform: return 116;
        case LinkGroupCommand: return 168;
        case LinkJointSettings: return 36;
        case LinkPathParameters: return 28;
        case LinkStatus: return 4;
        case LinkInverseRequest: return 112;
        // LinkPoseMove and LinkPathCommand end here too, so Frame refuses them.
        default: return 0;
    }
}

int LinkPacket::Frame() {
    const int length = SendPayloadLength();
    // A refused message keeps its old payloadLength and length field.
    if (length <= 0) return 0;
    payloadLength = length;
    // The length field leaves out the trailing bytes: a payload of 26 is written as 30 and takes
    // 40 bytes on the stream.
    WriteU16(0, static_cast<std::uint16_t>(length + kHeaderSize));
    return length + kHeaderSize + kTrailingSize;
}
