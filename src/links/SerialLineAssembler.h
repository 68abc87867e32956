// Gathers the bytes a serial port delivers into terminated lines. The line
// buffer has a fixed size: bytes of a line that do not fit are not stored
// and the line is marked over-long, so nothing grows with the input.
// Feed stops at each terminator and leaves the line for the caller, who then
// either purges (drops the rest of the input and starts afresh) or resumes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class SerialLineAssembler {
public:
    static constexpr std::size_t kCapacity = 1003;
    static constexpr std::size_t kMaxTerminators = 20;

    // Up to kMaxTerminators bytes that end a line; more are ignored. With
    // none, no line ever ends (bytes are kept up to the capacity).
    void SetTerminators(const std::uint8_t* terminators, std::size_t count);

    // Appends bytes up to and including the first terminator. Returns the
    // number of bytes consumed; line is set when a terminator was consumed,
    // and the line then stays in the buffer until Resume or Purge.
    std::size_t Feed(const std::uint8_t* data, std::size_t size, bool& line);

    // The line (terminator included) or the bytes gathered so far.
    const std::uint8_t* Data() const { return buffer_.data(); }
    std::size_t Length() const { return length_; }
    // Some bytes of the current line were not stored.
    bool Overlong() const { return overlong_; }
    // Forgets the current line (or partial line).
    void Clear();

private:
    std::array<std::uint8_t, kCapacity> buffer_{};
    std::size_t length_ = 0;
    bool overlong_ = false;
    std::array<std::uint8_t, kMaxTerminators> terminators_{};
    std::size_t terminatorCount_ = 0;
};
