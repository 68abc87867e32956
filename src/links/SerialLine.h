// The serial line the SpaceBall talks over, as the device code sees it: the
// connection settings with their defaults, the device name a port number
// stands for, and the operations a real line (or a test's fake) provides.
// Complete lines reach the owner one at a time; the owner re-arms the line
// when it has dealt with one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SerialSettings {
    // Port 1 to 13 by number.
    int port = 2;
    std::uint32_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    // Bit 0 DTR/DSR handshake, bit 1 RTS/CTS handshake, bit 2 XON/XOFF.
    std::uint8_t flowBits = 4;
    // 0: no parity.
    std::uint8_t parity = 0;
    // 0: one stop bit.
    std::uint8_t stopBits = 0;

    static constexpr std::uint8_t kDtrDsr = 0x01;
    static constexpr std::uint8_t kRtsCts = 0x02;
    static constexpr std::uint8_t kXonXoff = 0x04;
    static constexpr std::uint8_t kXon = 17;
    static constexpr std::uint8_t kXoff = 19;
};

// The device that port n opens: deviceOverride when it is not empty,
// otherwise /dev/ttyS{n−1}; an empty name for a port below 1.
std::string SerialDeviceName(int port, const std::string& deviceOverride = std::string());

class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Whether a line exists (made and not yet destroyed).
    virtual bool Exists() const = 0;
    // Makes the line for owner with the default settings; false when it
    // cannot be made (also when another owner holds the one line).
    virtual bool Create(const void* owner) = 0;
    // Opens and configures the port of the given number; false (and nothing
    // open) on failure.
    virtual bool Open(int port) = 0;
    // Lines end at a carriage return; the partial line is discarded.
    virtual void UseCarriageReturnLines() = 0;
    // Sends the bytes; false when the write fails.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
    // Closes the port when open and releases the line; false when there was none.
    virtual bool Destroy() = 0;
    // The current line has been dealt with: forget it and whatever arrived
    // meanwhile, and wait for the next one.
    virtual void Rearm() = 0;
};
