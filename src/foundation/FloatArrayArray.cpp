/*
 * Keeps a list of owned pointers whose slots are plain storage: resizing or overwriting a slot
 * moves pointers only, and deletion happens in the destructor and in DeleteAll. Loading builds the
 * complete new list in a temporary holder and touches the current content only once every record
 * has been read and checked.
 */
#include "foundation/FloatArrayArray.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

ARMIVO_REGISTER_CLASS(FloatArrayArray, "FloatArrayArray", 0)

FloatArrayArray::~FloatArrayArray() {
    for (int i = 0; i < size_; ++i) delete data_[i];
}

void FloatArrayArray::SetSize(int newSize, int growBy) {
    if (newSize < 0) throw std::invalid_argument("FloatArrayArray::SetSize: negative size");
    if (growBy != -1) growBy_ = growBy;
    arrays_detail::ResizeBlock<FloatArray*>(data_, size_, allocated_, growBy_, newSize, nullptr);
}

void FloatArrayArray::SetAtGrow(int index, FloatArray* element) {
    if (index < 0) throw std::invalid_argument("FloatArrayArray::SetAtGrow: negative index");
    // Passing -1 keeps the current grow-by; index 5 in a list of 2 gives 6 slots, with 2 to 4
    // null.
    if (index >= size_) SetSize(index + 1, -1);
    data_[index] = element;
}

void FloatArrayArray::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        if (size_ > 0xFFFF) throw platform::ArchiveError("a list of more than 65535 number arrays cannot be saved");
        // The limit above keeps this cast exact; 65536 would otherwise be stored as 0.
        ar.WriteWord(std::uint16_t(size_));
        for (int i = 0; i < size_; ++i) ar.WriteObject(data_[i]);
        return;
    }
    const std::uint16_t n = ar.ReadWord();
    // Every object record takes at least its two-byte tag.
    if (std::size_t(n) * 2 > ar.Remaining())
        throw platform::ArchiveError("number array list count exceeds the data present");
    // Read into a holder first, so a failed load neither leaks nor leaves a half list.
    std::vector<std::unique_ptr<FloatArray>> loaded;
    loaded.reserve(n);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<platform::Serializable> obj = ar.ReadObject();
        if (!obj) {
            loaded.emplace_back();  // a null slot stays null
            continue;
        }
        auto* element = dynamic_cast<FloatArray*>(obj.get());
        if (!element)
            throw platform::ArchiveError("object of class \"" + obj->GetRuntimeClass().name +
                                         "\" in a list of number arrays");
        // Ownership moves from obj to loaded; the earlier reserve means emplace_back cannot
        // reallocate and throw while the pointer has no owner.
        obj.release();
        loaded.emplace_back(element);
    }
    DeleteAll(*this);
    SetSize(n, -1);
    // Released only after SetSize has made the slots, so a throw there leaves the elements owned
    // by loaded.
    for (int i = 0; i < n; ++i) data_[i] = loaded[std::size_t(i)].release();
}

void DeleteAll(FloatArrayArray& array) {
    for (int i = 0; i < array.GetSize(); ++i) {
        delete array[i];
        array[i] = nullptr;
    }
    array.SetSize(0, -1);
}
