// The system's 3-D point and direction: mesh vertices and normals, positions,
// fixed angles of orientations, measured points. A plain value of three floats
// whose arithmetic works in place; its archive form is x, y, z as floats.
#pragma once

#include <cstdio>

#include "platform/Archive.h"

class Vector : public platform::Serializable {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector() = default;
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    ~Vector() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    void CopyFrom(const Vector& v);
    // sqrt(x² + y² + z²); 0 for the zero vector.
    float Length() const;
    void Scale(float factor);
    // Divides by the length; a zero vector stays unchanged.
    void Normalize();
    // this := a × b (a or b may be this vector itself).
    void Cross(const Vector& a, const Vector& b);
    // Cross, then Normalize: parallel vectors give the zero vector.
    void UnitCross(const Vector& a, const Vector& b);
    float Dot(const Vector& v) const;
    void Add(const Vector& v);
    void Subtract(const Vector& v);
    float Distance(const Vector& other) const;
    // Signed distance from a of this point's projection on the line from a towards b.
    float ProjectOnLine(const Vector& a, const Vector& b) const;
    // out := (length, azimuth, polar angle from +z), angles in degrees.
    void ToSpherical(Vector& out) const;
    // Writes "   Vector::   x   y   z" with six decimals and a line end.
    void Dump(std::FILE* out) const;

    // x, y, z as little-endian floats, no version byte.
    void Serialize(platform::Archive& ar) override;
};
