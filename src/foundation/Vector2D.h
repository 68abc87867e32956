// The 2-D point: outline points of extrusions and revolved shapes, points of
// the joint-motion graph, the pan of a view. A plain value of two floats;
// its archive form is x, y as floats.
#pragma once

#include <cstdio>

#include "platform/Archive.h"

class Vector2D : public platform::Serializable {
public:
    float x = 0.0f;
    float y = 0.0f;

    Vector2D() = default;
    Vector2D(const Vector2D&) = default;
    Vector2D& operator=(const Vector2D&) = default;
    Vector2D(float x_, float y_) : x(x_), y(y_) {}
    ~Vector2D() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    void CopyFrom(const Vector2D& v);
    void Scale(float factor);
    void Subtract(const Vector2D& v);
    // Writes "   Vector2D::   x   y " with six decimals and a line end.
    void Dump(std::FILE* out) const;

    // x, y as little-endian floats, no version byte.
    void Serialize(platform::Archive& ar) override;
};
