/*
 * Manages one owned block of floats together with its size, allocated length and grow-by. Copying,
 * growing and loading all resize through SetSize, so the zero-fill rule holds for each of them.
 * Moves bypass it: they take over the block and leave the source empty.
 */
#include "foundation/FloatArray.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

ARMIVO_REGISTER_CLASS(FloatArray, "FloatArray", 0)

FloatArray::FloatArray(const FloatArray& other) : platform::Serializable() { *this = other; }

FloatArray& FloatArray::operator=(const FloatArray& other) {
    if (this == &other) return *this;
    // The grow-by stays this array's own, and a block that is already large enough is reused.
    SetSize(other.size_, -1);
    std::copy(other.data_.get(), other.data_.get() + other.size_, data_.get());
    return *this;
}

FloatArray::FloatArray(FloatArray&& other) noexcept
    : platform::Serializable(),
      data_(std::move(other.data_)),
      size_(std::exchange(other.size_, 0)),
      allocated_(std::exchange(other.allocated_, 0)),
      growBy_(other.growBy_) {}

FloatArray& FloatArray::operator=(FloatArray&& other) noexcept {
    if (this == &other) return *this;
    data_ = std::move(other.data_);
    // The source's counts are cleared along with its pointer, or it would report elements it no
    // longer has.
    size_ = std::exchange(other.size_, 0);
    allocated_ = std::exchange(other.allocated_, 0);
    growBy_ = other.growBy_;
    return *this;
}

void FloatArray::SetSize(int newSize, int growBy) {
    if (newSize < 0) throw std::invalid_argument("FloatArray::SetSize: negative size");
    if (growBy != -1) growBy_ = growBy;
    arrays_detail::ResizeBlock(data_, size_, allocated_, growBy_, newSize, 0.0f);
}

void FloatArray::SetAtGrow(int index, float value) {
    if (index < 0) throw std::invalid_argument("FloatArray::SetAtGrow: negative index");
    // Writing index 5 of a 2-element array makes the size 6 and leaves elements 2 to 4 at 0.
    if (index >= size_) SetSize(index + 1, -1);
    data_[index] = value;
}

void FloatArray::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        // The count is written as 16 bits, where 65536 would wrap to 0.
        if (size_ > 0xFFFF) throw platform::ArchiveError("an array of more than 65535 numbers cannot be saved");
        ar.WriteWord(std::uint16_t(size_));
        for (int i = 0; i < size_; ++i) ar.WriteFloat(data_[i]);
    } else {
        const std::uint16_t n = ar.ReadWord();
        // Tested before resizing, so a count of 10 with fewer than 40 bytes left throws while the
        // old elements are still intact.
        if (std::size_t(n) * 4 > ar.Remaining())
            throw platform::ArchiveError("number array count exceeds the data present");
        SetSize(n, -1);
        for (int i = 0; i < n; ++i) data_[i] = ar.ReadFloat();
    }
}
