// The system's growable vector of floats: joint vectors, via points,
// trajectory samples, Jacobian rows, quaternions. Growth is exact (no spare
// capacity unless a grow-by is set), elements between an old and a larger
// new size are always 0, and the block is null exactly when nothing is
// allocated. Elements are read directly by index, 0 to GetSize() − 1.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Archive.h"

namespace arrays_detail {

// The growth rule of the system's arrays. Size 0 frees the block; without a
// block exactly newSize elements are allocated; within the block the size
// just changes; beyond it a block of max(newSize, allocated + growBy) takes
// the old elements. Elements between the old and a larger new size are
// always set to `empty`.
template <class T>
void ResizeBlock(std::unique_ptr<T[]>& data, std::int32_t& size, std::int32_t& allocated, std::int32_t growBy,
                 std::int32_t newSize, T empty) {
    if (newSize == 0) {
        data.reset();
        size = allocated = 0;
    } else if (!data) {
        data = std::make_unique<T[]>(std::size_t(newSize));
        std::fill(data.get(), data.get() + newSize, empty);
        size = allocated = newSize;
    } else if (allocated >= newSize) {
        if (newSize > size) std::fill(data.get() + size, data.get() + newSize, empty);
        size = newSize;
    } else {
        const std::int32_t length = std::max(newSize, allocated + growBy);
        auto block = std::make_unique<T[]>(std::size_t(length));
        std::copy(data.get(), data.get() + size, block.get());
        std::fill(block.get() + size, block.get() + length, empty);
        data = std::move(block);
        size = newSize;
        allocated = length;
    }
}

}  // namespace arrays_detail

class FloatArray : public platform::Serializable {
public:
    FloatArray() = default;
    // Deep copies: the copy holds exactly the source's elements.
    FloatArray(const FloatArray& other);
    FloatArray& operator=(const FloatArray& other);
    FloatArray(FloatArray&& other) noexcept;
    FloatArray& operator=(FloatArray&& other) noexcept;
    ~FloatArray() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Sets the number of elements in use; growBy −1 keeps the current grow-by.
    // Size 0 frees the block; a larger size zero-fills the new elements.
    void SetSize(int newSize, int growBy = -1);
    // Grows to index + 1 when needed, then element[index] := value.
    void SetAtGrow(int index, float value);

    int GetSize() const { return size_; }
    int GetAllocated() const { return allocated_; }
    int GetGrowBy() const { return growBy_; }
    float* GetData() { return data_.get(); }
    const float* GetData() const { return data_.get(); }
    // No bounds check: index 0 to GetSize() − 1.
    float& operator[](int index) { return data_[index]; }
    float operator[](int index) const { return data_[index]; }

    // A 16-bit element count, then the elements as floats. Arrays of more
    // than 65535 elements are refused.
    void Serialize(platform::Archive& ar) override;

private:
    std::unique_ptr<float[]> data_;
    std::int32_t size_ = 0;
    std::int32_t allocated_ = 0;
    std::int32_t growBy_ = 0;
};
