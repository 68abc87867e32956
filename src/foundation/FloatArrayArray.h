// An owning list of FloatArray pointers: trajectory samples, via-point
// lists, Jacobian rows. Slots may be null; the destructor and DeleteAll
// delete every non-null element. Resizing and SetAtGrow never delete what
// they drop or replace: the caller owns such an element from then on.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/FloatArray.h"
#include "platform/Archive.h"

class FloatArrayArray : public platform::Serializable {
public:
    FloatArrayArray() = default;
    FloatArrayArray(const FloatArrayArray&) = delete;
    FloatArrayArray& operator=(const FloatArrayArray&) = delete;
    // Deletes every non-null element.
    ~FloatArrayArray() override;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Sets the number of slots (growBy −1 keeps the current grow-by); new slots are null.
    void SetSize(int newSize, int growBy = -1);
    // Grows to index + 1 when needed, then stores the pointer (taking ownership of it).
    void SetAtGrow(int index, FloatArray* element);

    int GetSize() const { return size_; }
    int GetAllocated() const { return allocated_; }
    // No bounds check: index 0 to GetSize() − 1.
    FloatArray* GetAt(int index) const { return data_[index]; }
    FloatArray*& operator[](int index) { return data_[index]; }
    FloatArray* operator[](int index) const { return data_[index]; }

    // A 16-bit count, then each element as an object record of its class
    // ("FloatArray"). Loading replaces the content with new elements.
    void Serialize(platform::Archive& ar) override;

private:
    std::unique_ptr<FloatArray*[]> data_;
    std::int32_t size_ = 0;
    std::int32_t allocated_ = 0;
    std::int32_t growBy_ = 0;
};

// Deletes every non-null element of the array, then empties it (the block is freed).
void DeleteAll(FloatArrayArray& array);
