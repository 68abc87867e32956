// The pose type of the whole system: a 4×4 matrix of floats, row by row,
// whose upper-left 3×3 block R holds the frame's axes as columns and whose
// fourth column t holds its origin, so a point p of the frame is R·p + t in
// the parent. Every operation writes rows 1 to 3 only, so the bottom row
// stays 0, 0, 0, 1 unless SetElements is given another one. Angles are
// degrees; trigonometry runs in double and the results are stored as floats.
#pragma once

#include "foundation/FloatArray.h"
#include "foundation/LinkParameters.h"
#include "foundation/Vector.h"
#include "foundation/Vector2D.h"
#include "platform/Archive.h"

class Transform : public platform::Serializable {
public:
    // m[i][j] is the element in row i + 1, column j + 1 (m11 is m[0][0]).
    float m[4][4];

    // The identity.
    Transform();
    // Rotation by the X-Y-Z fixed angles (degrees), translation 0.
    Transform(float rx, float ry, float rz);
    // The link transform of the given Denavit–Hartenberg parameters.
    explicit Transform(const LinkParameters& link);
    // Copies rotation and translation; the bottom row becomes 0, 0, 0, 1.
    Transform(const Transform& other);
    // Same as the copy constructor: rows 1 to 3 copied, bottom row 0, 0, 0, 1.
    Transform& operator=(const Transform& other);
    ~Transform() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // ---- element access
    void SetIdentity();
    void SetElements(const float elements[16]);
    void GetElements(float elements[16]) const;
    // Copies rows 1 to 3; this transform's bottom row stays.
    void CopyFrom(const Transform& other);
    void SetPosition(const Vector& t);
    Vector& GetPosition(Vector& out) const;
    // The three columns of R: the frame's x, y and z axes.
    void GetAxes(Vector& x, Vector& y, Vector& z) const;

    // ---- orientation (the set-operations write the nine rotation elements only)
    // R = Rz(rz)·Ry(ry)·Rx(rx) for angles (rx, ry, rz).
    void SetFixedAngles(const Vector& angles);
    // ry in [−90°, 90°]; at ±90° rz is 0.
    void GetFixedAngles(Vector& out) const;
    // R = Rz(a)·Ry(b)·Rz(c) for angles (a, b, c).
    void SetEulerZYZ(const Vector& angles);
    // b in [0°, 180°]; at b = 0° or 180° a is 0.
    void GetEulerZYZ(Vector& out) const;
    // Rodrigues with the axis used as given (callers normalise it); a zero axis gives the identity.
    void SetAxisAngle(const Vector& axis, float angle);
    // angle in [0°, 180°]; the identity gives the zero axis.
    void GetAxisAngle(Vector& axis, float& angle) const;
    // Elements 0 to 3 of q are (x, y, z, w), used unnormalised.
    void SetQuaternion(const FloatArray& q);
    // Stores (x, y, z, w) with w ≥ 0 into elements 0 to 3, growing q as needed.
    void GetQuaternion(FloatArray& q) const;
    // Rows 1 to 3 from the modified Denavit–Hartenberg parameters.
    void SetDH(const LinkParameters& link);
    // Frame with origin p[0], x axis towards p[1] and p[2] in the x-y plane.
    void SetFromPoints(const Vector p[3]);
    // Replaces R by the exact rotation with R's own fixed angles.
    void Orthonormalize();

    // ---- position forms (translation only)
    // (r, θ, z), θ in degrees.
    void SetCylindrical(const Vector& rThetaZ);
    void GetCylindrical(Vector& out) const;
    // (r, θ, φ), degrees, φ measured from +z.
    void SetSpherical(const Vector& rThetaPhi);
    void GetSpherical(Vector& out) const;

    // ---- products, inverse, point mapping (each is safe when the output is also an operand)
    // Rows 1 to 3 of this := rows 1 to 3 of A·B; this bottom row untouched.
    void Product(const Transform& A, const Transform& B);
    // Rows 1 to 3 of this := rows 1 to 3 of A·(the link transform of the
    // parameters), the same floats as SetDH into a transform followed by
    // Product, without building the link transform. This may be A.
    void ProductDH(const Transform& A, const LinkParameters& link);
    // R of this := R of A · R of B; translation untouched.
    void RotationProduct(const Transform& A, const Transform& B);
    // out := the rigid inverse (Rᵀ, −Rᵀ·t, bottom row 0, 0, 0, 1).
    void Inverse(Transform& out) const;
    void TransposeRotation();
    // out := R·p + t.
    void TransformPoint(const Vector& p, Vector& out) const;
    // out := R·v.
    void RotateVector(const Vector& v, Vector& out) const;
    // out := x and y of R·p + t.
    void TransformPointXY(const Vector& p, Vector2D& out) const;

    // Fixed angles (radians) and translation as six floats. Loading rebuilds an
    // exact rotation from the angles, so only rigid transforms survive a save.
    // An angle that overflows to infinity or is not a number loads as the
    // identity rotation, a position that is not finite as the origin.
    void Serialize(platform::Archive& ar) override;

    // Whether every element is a finite number.
    bool IsFinite() const;
};
