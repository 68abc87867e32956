// A FloatArray with element-wise arithmetic, used for quaternions and
// joint-space interpolation. Binary operations work over the common length
// of the two arrays; it archives exactly like a FloatArray.
#pragma once

#include "foundation/FloatArray.h"

class Column : public FloatArray {
public:
    Column() = default;
    Column(const Column& other);
    explicit Column(const FloatArray& other);
    Column& operator=(const Column& other);
    ~Column() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Resizes to the source's size and copies every element.
    void CopyFrom(const FloatArray& other);
    // element[i] += other[i] below the smaller of the two sizes.
    void Add(const FloatArray& other);
    // element[i] −= other[i] below the smaller of the two sizes.
    void Subtract(const FloatArray& other);
    void Scale(float factor);
    // sqrt(Σ element²); 0 for an empty array.
    float Norm() const;
    // Divides by the norm; unchanged when the norm is 0.
    void Normalize();
};
