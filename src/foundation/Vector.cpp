/*
 * Does vector arithmetic in place on three floats, while the methods that return a number leave
 * the vector alone. Larger operations are built from smaller ones: a distance is the length of a
 * difference, a projection the dot product with a normalized direction. Methods that may write
 * over their own input copy it first.
 */
#include "foundation/Vector.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"

ARMIVO_REGISTER_CLASS(Vector, "Vector", 0)

void Vector::CopyFrom(const Vector& v) {
    x = v.x;
    y = v.y;
    z = v.z;
}

float Vector::Length() const {
    // Squares are summed in double: a component of 1e30 squares to 1e60, too large for a float.
    const double sum = double(x) * x + double(y) * y + double(z) * z;
    return sum == 0.0 ? 0.0f : float(std::sqrt(sum));
}

void Vector::Scale(float factor) {
    x *= factor;
    y *= factor;
    z *= factor;
}

void Vector::Normalize() {
    const double sum = double(x) * x + double(y) * y + double(z) * z;
    if (sum == 0.0) return;
    const double len = std::sqrt(sum);
    x = float(x / len);
    y = float(y / len);
    z = float(z / len);
}

void Vector::Cross(const Vector& a, const Vector& b) {
    // Locals first: a or b may be this vector.
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - a.y * b.x;
    x = cx;
    y = cy;
    z = cz;
}

void Vector::UnitCross(const Vector& a, const Vector& b) {
    Cross(a, b);
    Normalize();
}

float Vector::Dot(const Vector& v) const { return x * v.x + y * v.y + z * v.z; }

void Vector::Add(const Vector& v) {
    x += v.x;
    y += v.y;
    z += v.z;
}

void Vector::Subtract(const Vector& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
}

float Vector::Distance(const Vector& other) const {
    Vector d(*this);
    d.Subtract(other);
    return d.Length();
}

float Vector::ProjectOnLine(const Vector& a, const Vector& b) const {
    Vector dir(b);
    dir.Subtract(a);
    // If a equals b, dir stays zero and the result is 0. With a = (1, 0, 0), b = (3, 0, 0) and
    // this point (2, 5, 0), dir is (1, 0, 0), rel is (1, 5, 0) and the result is 1.
    dir.Normalize();
    Vector rel(*this);
    rel.Subtract(a);
    return rel.Dot(dir);
}

void Vector::ToSpherical(Vector& out) const {
    const float px = x, py = y, pz = z;  // out may be this vector
    const float len = Length();
    float azimuth = 0.0f;
    float polar = 0.0f;
    if (std::fabs(px) < 0.000001f && std::fabs(py) < 0.000001f) {
        // On the z axis the azimuth is undefined and stays 0; the zero vector gives (0, 0, 0).
        polar = pz >= 0.0f ? 0.0f : 180.0f;
    } else {
        azimuth = float(std::atan2(double(py), double(px)) / platform::DegToRad);
        // atan2 of −0 gives −180; the azimuth range is (−180°, 180°].
        if (azimuth <= -180.0f) azimuth = 180.0f;
        double c = double(pz) / double(len);
        // Rounding len to float can push the quotient just past 1, where acos gives NaN.
        c = std::fmin(1.0, std::fmax(-1.0, c));
        polar = float(std::acos(c) / platform::DegToRad);
    }
    out.x = len;
    out.y = azimuth;
    out.z = polar;
}

void Vector::Dump(std::FILE* out) const {
    const std::string line = platform::Format("   Vector::   %f   %f   %f\n", x, y, z);
    std::fputs(line.c_str(), out);
}

void Vector::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteFloat(x);
        ar.WriteFloat(y);
        ar.WriteFloat(z);
        return;
    }
    // All three first, so a short input leaves the vector as it was.
    const float ix = ar.ReadFloat();
    const float iy = ar.ReadFloat();
    const float iz = ar.ReadFloat();
    x = ix;
    y = iy;
    z = iz;
}
