/*
 * Holds vectors through unique pointers, so clearing the list frees them; indices follow the order
 * of adding.
 */
#include "foundation/VectorArray.h"

#include <utility>

ARMIVO_REGISTER_CLASS(VectorArray, "VectorArray", 0)

VectorArray::~VectorArray() { RemoveAll(); }

int VectorArray::Add(std::unique_ptr<Vector> v) {
    items_.push_back(std::move(v));
    return GetSize() - 1;
}

void VectorArray::RemoveAll() { items_.clear(); }

void VectorArray::Serialize(platform::Archive&) {}
