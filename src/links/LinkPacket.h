// One controller-link message in its wire frame: a 16-bit total length
// (4 + payload length), a 16-bit type, the payload and 10 trailing bytes that
// carry nothing, all little-endian with single-precision floats. The frame
// lives in a fixed 504-byte buffer; every accessor checks its offset against
// that buffer, so no field is ever read or written past it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Message types, peer to robot and robot to peer.
enum LinkMessageType : std::uint16_t {
    LinkText = 5,
    LinkJointValues = 10,
    LinkWorkingFrame = 20,
    LinkTrajectoryMark = 30,
    LinkRobotDescription = 40,
    LinkRateRequest = 50,
    LinkPoseMove = 60,
    LinkJointMove = 70,
    LinkRelay = 80,
    LinkPeripheralValue = 90,
    LinkSignal = 100,
    LinkGroupTransform = 110,
    LinkGroupCommand = 120,
    LinkJointSettings = 130,
    LinkPathParameters = 140,
    LinkPathCommand = 150,
    LinkStatus = 160,
    LinkInverseRequest = 170,
};

class LinkPacket {
public:
    static constexpr int kHeaderSize = 4;
    static constexpr int kBufferSize = 504;
    static constexpr int kTrailingSize = 10;
    // Room for the payload behind the header (the trailing bytes included).
    static constexpr int kPayloadRoom = kBufferSize - kHeaderSize;
    // The longest payload a frame can carry with its trailing bytes.
    static constexpr int kMaxPayload = kBufferSize - kHeaderSize - kTrailingSize;
    // The most joint values one joint-values message carries.
    static constexpr int kMaxJointValues = (kMaxPayload - 2) / 4;

    LinkPacket() { Clear(); }

    // Zeroes the whole buffer.
    void Clear();

    std::uint16_t Type() const { return ReadU16(2); }
    void SetType(std::uint16_t type) { WriteU16(2, type); }
    std::uint16_t TotalLength() const { return ReadU16(0); }

    // Payload fields at payload offsets. A field that does not lie wholly
    // inside the buffer reads as 0 (an empty text) and is not written; a
    // float that is not finite reads as 0.
    std::uint8_t GetByte(int offset) const;
    std::uint16_t GetU16(int offset) const;
    float GetFloat(int offset) const;
    // The text from offset up to its NUL, cut at the end of the field of
    // fieldSize bytes (and of the buffer).
    std::string GetText(int offset, int fieldSize) const;
    void PutByte(int offset, std::uint8_t value);
    void PutU16(int offset, std::uint16_t value);
    void PutFloat(int offset, float value);
    // Writes at most fieldSize − 1 characters and a NUL.
    void PutText(int offset, const std::string& text, int fieldSize);

    // The payload length a message of the buffer's type is sent with; 0 for a
    // type that cannot be sent, a text without its NUL inside the frame, or a
    // joint count that does not fit.
    int SendPayloadLength() const;
    // Sets the payload length from the type and the total length field from
    // it; the number of bytes the message occupies on the stream (total
    // length + 10), or 0 when it cannot be sent.
    int Frame();

    // Payload length of the message in the buffer: set by Frame, or by the
    // reader from the received total length.
    int payloadLength = 0;

    const std::uint8_t* Data() const { return bytes_.data(); }
    std::uint8_t* Data() { return bytes_.data(); }

private:
    std::uint16_t ReadU16(int at) const;
    void WriteU16(int at, std::uint16_t value);
    // Whether size bytes at payload offset lie inside the buffer.
    static bool Fits(int offset, int size) {
        return offset >= 0 && size >= 0 && offset <= kPayloadRoom - size;
    }

    std::array<std::uint8_t, kBufferSize> bytes_{};
};
