/*
 * Adds in-place vector arithmetic to the float array. Both copy constructors and the assignment go
 * through CopyFrom, so the copying rule is kept in one place.
 */
#include "foundation/Column.h"

#include <algorithm>
#include <cmath>

ARMIVO_REGISTER_CLASS(Column, "Column", 0)

Column::Column(const Column& other) : FloatArray() { CopyFrom(other); }

Column::Column(const FloatArray& other) : FloatArray() { CopyFrom(other); }

Column& Column::operator=(const Column& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

void Column::CopyFrom(const FloatArray& other) {
    if (this == &other) return;
    const int n = other.GetSize();
    // The -1 keeps this array's own grow-by instead of taking the source's.
    SetSize(n, -1);
    std::copy(other.GetData(), other.GetData() + n, GetData());
}

void Column::Add(const FloatArray& other) {
    // With sizes 4 and 3, elements 0 to 2 change and element 3 keeps its value.
    const int n = std::min(GetSize(), other.GetSize());
    for (int i = 0; i < n; ++i) (*this)[i] += other[i];
}

void Column::Subtract(const FloatArray& other) {
    const int n = std::min(GetSize(), other.GetSize());
    for (int i = 0; i < n; ++i) (*this)[i] -= other[i];
}

void Column::Scale(float factor) {
    for (int i = 0; i < GetSize(); ++i) (*this)[i] *= factor;
}

float Column::Norm() const {
    double sum = 0.0;
    // Squared in double because a float square can overflow: 1e20 squared is 1e40, beyond the
    // float range.
    for (int i = 0; i < GetSize(); ++i) sum += double((*this)[i]) * (*this)[i];
    return sum == 0.0 ? 0.0f : float(std::sqrt(sum));
}

void Column::Normalize() {
    const float norm = Norm();
    // Avoids dividing by zero; an empty array also leaves here.
    if (norm == 0.0f) return;
    for (int i = 0; i < GetSize(); ++i) (*this)[i] = float((*this)[i] / double(norm));
}
