/*
 * Copies incoming bytes into a fixed line buffer and stops right behind each terminator, so the
 * caller can deal with the line, call Clear and feed the bytes that were not consumed.
 */
#include "links/SerialLineAssembler.h"

#include <algorithm>

void SerialLineAssembler::SetTerminators(const std::uint8_t* terminators, std::size_t count) {
    terminatorCount_ = std::min(count, kMaxTerminators);
    // Must come before the copy, which then copies nothing from a null pointer.
    if (terminators == nullptr) terminatorCount_ = 0;
    std::copy_n(terminators, terminatorCount_, terminators_.begin());
}

std::size_t SerialLineAssembler::Feed(const std::uint8_t* data, std::size_t size, bool& line) {
    line = false;
    if (data == nullptr) return 0;
    const auto terminatorsEnd = terminators_.begin() + static_cast<std::ptrdiff_t>(terminatorCount_);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (length_ < kCapacity) {
            buffer_[length_++] = byte;
        } else {
            overlong_ = true;
        }
        // Tested even for a byte that was not stored, so an over-long line still ends at its
        // terminator.
        if (std::find(terminators_.begin(), terminatorsEnd, byte) != terminatorsEnd) {
            line = true;
            return i + 1;
        }
    }
    return size;
}

void SerialLineAssembler::Clear() {
    length_ = 0;
    overlong_ = false;
}
