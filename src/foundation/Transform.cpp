/*
 * Converts rigid poses between a matrix and its angle, axis, quaternion, link-parameter and point
 * forms, and chains, inverts and applies them. The orientation setters fill the rotation block and
 * the getters work back from it, folding the answer into one fixed range and settling singular
 * poses by convention. GetQuaternion is built on GetAxisAngle, while Orthonormalize and storing in
 * Serialize are built on GetFixedAngles, so a changed convention in either getter reaches its
 * users. Setters for one part of the pose leave the other part as it was, which is why the
 * converting constructors start from the identity. Products and mappings sum in double and round
 * to float on storing.
 */
#include "foundation/Transform.h"

#include <cmath>

#include "platform/DegToRad.h"

ARMIVO_REGISTER_CLASS(Transform, "Transform", 0)

namespace {

using platform::DegToRad;

// Below this magnitude the cosine term of a gimbal test counts as zero: the
// angles that the test separates can no longer be told apart reliably.
constexpr double kGimbalLimit = 1e-6;

// Above this angle the axis of a rotation is taken from the symmetric part
// of R, because the skew part 2·sin θ·k fades away towards a half turn.
constexpr double kHalfTurnCos = -0.99984769515639124;  // cos 179°

double ToDeg(double radians) { return radians / DegToRad; }

// Rounding in the stored floats can push a cosine slightly past 1, for which acos would return
// NaN. A NaN input fails both comparisons and passes through unchanged.
double Clamp1(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

// Angles and azimuths are reported in (−180°, 180°]: atan2 of a −0 gives
// −180, which names the same direction as +180.
// Decided on the stored float, so a value that rounds to −180 counts too.
float HalfOpenDeg(double radians) {
    // For example −179.999999 is above −180 as a double, but the nearest float is −180, so the
    // result is 180.
    const float degrees = float(ToDeg(radians));
    return degrees <= -180.0f ? 180.0f : degrees;
}

float AzimuthDeg(double y, double x) { return HalfOpenDeg(std::atan2(y, x)); }

}  // namespace

Transform::Transform() : platform::Serializable() { SetIdentity(); }

// Delegating to the default constructor is needed: SetFixedAngles writes only the nine rotation
// elements, so the translation and bottom row would otherwise stay uninitialised.
Transform::Transform(float rx, float ry, float rz) : Transform() { SetFixedAngles(Vector(rx, ry, rz)); }

Transform::Transform(const LinkParameters& link) : Transform() { SetDH(link); }

// CopyFrom fills rows 1 to 3 only, so the bottom row has to be written here or it would be left
// uninitialised.
Transform::Transform(const Transform& other) : platform::Serializable() {
    CopyFrom(other);
    m[3][0] = m[3][1] = m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}

// Self-assignment is harmless to rows 1 to 3, since CopyFrom returns at once, but it still resets
// a bottom row that SetElements had changed.
Transform& Transform::operator=(const Transform& other) {
    CopyFrom(other);
    m[3][0] = m[3][1] = m[3][2] = 0.0f;
    m[3][3] = 1.0f;
    return *this;
}

// ---------------------------------------------------------------- element access

void Transform::SetIdentity() {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = i == j ? 1.0f : 0.0f;
}

// Row-major order: element 7 lands in m[1][3], the y translation. Elements 12 to 15 replace the
// bottom row as well.
void Transform::SetElements(const float elements[16]) {
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = elements[i];
}

void Transform::GetElements(float elements[16]) const {
    for (int i = 0; i < 16; ++i) elements[i] = m[i / 4][i % 4];
}

void Transform::CopyFrom(const Transform& other) {
    if (this == &other) return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = other.m[i][j];
}

void Transform::SetPosition(const Vector& t) {
    m[0][3] = t.x;
    m[1][3] = t.y;
    m[2][3] = t.z;
}

Vector& Transform::GetPosition(Vector& out) const {
    out.x = m[0][3];
    out.y = m[1][3];
    out.z = m[2][3];
    return out;
}

void Transform::GetAxes(Vector& x, Vector& y, Vector& z) const {
    x = Vector(m[0][0], m[1][0], m[2][0]);
    y = Vector(m[0][1], m[1][1], m[2][1]);
    z = Vector(m[0][2], m[1][2], m[2][2]);
}

// ---------------------------------------------------------------- orientation

void Transform::SetFixedAngles(const Vector& angles) {
    // With rz = 90° and the others 0, m[1][0] becomes 1 and m[0][1] becomes −1, so the frame's x
    // axis points along the parent's +y.
    const double rx = angles.x * DegToRad, ry = angles.y * DegToRad, rz = angles.z * DegToRad;
    const double cx = std::cos(rx), sx = std::sin(rx);
    const double cy = std::cos(ry), sy = std::sin(ry);
    const double cz = std::cos(rz), sz = std::sin(rz);
    m[0][0] = float(cz * cy);
    m[0][1] = float(cz * sy * sx - sz * cx);
    m[0][2] = float(cz * sy * cx + sz * sx);
    m[1][0] = float(sz * cy);
    m[1][1] = float(sz * sy * sx + cz * cx);
    m[1][2] = float(sz * sy * cx - cz * sx);
    m[2][0] = float(-sy);
    m[2][1] = float(cy * sx);
    m[2][2] = float(cy * cx);
}

void Transform::GetFixedAngles(Vector& out) const {
    const double m11 = m[0][0], m12 = m[0][1], m21 = m[1][0], m22 = m[1][1];
    const double m31 = m[2][0], m32 = m[2][1], m33 = m[2][2];
    // The first column holds cos rz·cos ry and sin rz·cos ry, so this root is |cos ry|. Being
    // never negative, it confines ry to ±90°, and a steeper pitch comes back as an equivalent
    // triple: (0, 120, 0) reads as (180, 60, 180).
    const double cosTerm = std::sqrt(m11 * m11 + m21 * m21);
    const double ry = std::atan2(-m31, cosTerm);
    double rx, rz;
    if (cosTerm >= kGimbalLimit) {
        // This cosine is positive here, so dividing by it leaves the quadrants chosen by atan2
        // unchanged.
        const double c = std::cos(ry);
        rz = std::atan2(m21 / c, m11 / c);
        rx = std::atan2(m32 / c, m33 / c);
    } else {
        // Pitch at ±90°: only rx ± rz is determined; rz is taken as 0.
        rz = 0.0;
        // At +90° m12 and m22 are the sine and cosine of rx − rz; at −90° m12 is −sin(rx + rz),
        // hence the outer minus. Angles (30, 90, 10) therefore read back as (20, 90, 0), which
        // describes the same rotation.
        rx = ry > 0.0 ? std::atan2(m12, m22) : -std::atan2(m12, m22);
    }
    out.x = HalfOpenDeg(rx);
    out.y = float(ToDeg(ry));
    out.z = HalfOpenDeg(rz);
}

void Transform::SetEulerZYZ(const Vector& angles) {
    const double a = angles.x * DegToRad, b = angles.y * DegToRad, c = angles.z * DegToRad;
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    m[0][0] = float(ca * cb * cc - sa * sc);
    m[0][1] = float(-ca * cb * sc - sa * cc);
    m[0][2] = float(ca * sb);
    m[1][0] = float(sa * cb * cc + ca * sc);
    m[1][1] = float(-sa * cb * sc + ca * cc);
    m[1][2] = float(sa * sb);
    m[2][0] = float(-sb * cc);
    m[2][1] = float(sb * sc);
    m[2][2] = float(cb);
}

void Transform::GetEulerZYZ(Vector& out) const {
    const double m11 = m[0][0], m12 = m[0][1], m13 = m[0][2], m23 = m[1][2];
    const double m31 = m[2][0], m32 = m[2][1], m33 = m[2][2];
    // The first two elements of the bottom rotation row give |sin b|, so b is never negative. A
    // negative b is expressed by turning a and c by half a turn: (10, −30, 20) reads back as
    // (−170, 30, −160).
    const double sinTerm = std::sqrt(m31 * m31 + m32 * m32);
    const double b = std::atan2(sinTerm, m33);
    double a, c;
    if (sinTerm >= kGimbalLimit) {
        const double s = std::sin(b);
        a = std::atan2(m23 / s, m13 / s);
        c = std::atan2(m32 / s, -m31 / s);
    } else {
        // b at 0° or 180°: only a ± c is determined; a is taken as 0.
        a = 0.0;
        // The comparison with 90 only tells the two singular ends apart. Near 0° the block is a z
        // rotation by a + c; near 180° m12 is sin(c − a) and −m11 is cos(c − a). Angles (30, 180,
        // 50) thus read back as (0, 180, 20).
        c = ToDeg(b) > 90.0 ? std::atan2(m12, -m11) : std::atan2(-m12, m11);
    }
    out.x = HalfOpenDeg(a);
    out.y = float(ToDeg(b));
    out.z = HalfOpenDeg(c);
}

// The zero axis needs its own branch: the general formula would leave cos θ on the diagonal and 0
// elsewhere, which for 90° is no rotation at all.
void Transform::SetAxisAngle(const Vector& axis, float angle) {
    if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) {
        // No axis, no rotation.
        m[0][0] = m[1][1] = m[2][2] = 1.0f;
        m[0][1] = m[0][2] = m[1][0] = m[1][2] = m[2][0] = m[2][1] = 0.0f;
        return;
    }
    // The length of the axis enters the result directly. Axis (0, 0, 2) with 90° would store 4 in
    // m[2][2] and 2 in m[1][0], so a unit axis is a precondition for a true rotation.
    const double kx = axis.x, ky = axis.y, kz = axis.z;
    const double th = angle * DegToRad;
    const double c = std::cos(th), s = std::sin(th), v = 1.0 - c;
    m[0][0] = float(c + v * kx * kx);
    m[0][1] = float(v * kx * ky - s * kz);
    m[0][2] = float(v * kx * kz + s * ky);
    m[1][0] = float(v * kx * ky + s * kz);
    m[1][1] = float(c + v * ky * ky);
    m[1][2] = float(v * ky * kz - s * kx);
    m[2][0] = float(v * kx * kz - s * ky);
    m[2][1] = float(v * ky * kz + s * kx);
    m[2][2] = float(c + v * kz * kz);
}

void Transform::GetAxisAngle(Vector& axis, float& angle) const {
    // The trace of a rotation is 1 + 2·cos θ. Clamping absorbs the rounding of the three stored
    // floats.
    const double cosAngle = Clamp1((double(m[0][0]) + m[1][1] + m[2][2] - 1.0) / 2.0);
    // The skew part of R is 2·sin θ·k.
    const double skew[3] = {double(m[2][1]) - m[1][2], double(m[0][2]) - m[2][0], double(m[1][0]) - m[0][1]};
    // θ from both its cosine and its sine: the same angle as acos of the
    // cosine for a rotation, but without acos's loss of half the digits near
    // 0° and 180°, where small orientation errors would otherwise read as 0.
    const double sinAngle = 0.5 * std::sqrt(skew[0] * skew[0] + skew[1] * skew[1] + skew[2] * skew[2]);
    // The sine is a root and so never negative, which keeps the angle in [0°, 180°]. The sense of
    // rotation moves into the axis: −30° about z is reported as 30° about −z.
    angle = float(ToDeg(std::atan2(sinAngle, cosAngle)));
    if (cosAngle >= kHalfTurnCos) {
        // For the identity all three differences are 0, so Normalize is handed a zero vector.
        axis = Vector(float(skew[0]), float(skew[1]), float(skew[2]));
        axis.Normalize();
        return;
    }
    // Near a half turn: the symmetric part is cos θ·I + (1 − cos θ)·k·kᵀ.
    // The largest component comes from the diagonal, the others from the
    // off-diagonal sums, which carry their signs relative to it.
    const double oneMinusCos = 1.0 - cosAngle;
    double k[3];
    int big = 0;
    for (int i = 0; i < 3; ++i) {
        // This yields the square of each axis component. The divisor is close to 2 in this branch,
        // so it cannot vanish. For a half turn about z the diagonal is (−1, −1, 1) and the squares
        // are (0, 0, 1).
        k[i] = (m[i][i] - cosAngle) / oneMinusCos;
        if (k[i] > k[big]) big = i;
    }
    const double kBig = std::sqrt(k[big] > 0.0 ? k[big] : 0.0);
    // The off-diagonal sum equals 2·(1 − cos θ)·kBig·k[j]. For a half turn about (0.6, 0.8, 0) the
    // squares are 0.36 and 0.64, kBig is 0.8, and the x component is 1.92 / (2·2·0.8) = 0.6.
    // Dividing by the largest component keeps rounding errors small.
    for (int j = 0; j < 3; ++j)
        k[j] = j == big ? kBig : (kBig > 0.0 ? (double(m[big][j]) + m[j][big]) / (2.0 * oneMinusCos * kBig) : 0.0);
    // Short of an exact half turn, the skew part fixes the axis's direction.
    if (k[0] * skew[0] + k[1] * skew[1] + k[2] * skew[2] < 0.0)
        for (double& ki : k) ki = -ki;
    // At an exact half turn the skew part is 0 and no flip happens, so the largest component stays
    // positive. Either sign describes the same rotation there.
    axis = Vector(float(k[0]), float(k[1]), float(k[2]));
    axis.Normalize();
}

void Transform::SetQuaternion(const FloatArray& q) {
    // Missing elements of a short array count as 0.
    auto at = [&q](int i) { return i < q.GetSize() ? double(q[i]) : 0.0; };
    // An empty array gives four zeros and therefore the identity. The formulas assume unit length:
    // (0, 0, 2, 0) would store −7 in m[0][0].
    const double x = at(0), y = at(1), z = at(2), w = at(3);
    m[0][0] = float(1.0 - 2.0 * y * y - 2.0 * z * z);
    m[0][1] = float(2.0 * (x * y - z * w));
    m[0][2] = float(2.0 * (x * z + y * w));
    m[1][0] = float(2.0 * (x * y + z * w));
    m[1][1] = float(1.0 - 2.0 * x * x - 2.0 * z * z);
    m[1][2] = float(2.0 * (y * z - x * w));
    m[2][0] = float(2.0 * (x * z - y * w));
    m[2][1] = float(2.0 * (y * z + x * w));
    m[2][2] = float(1.0 - 2.0 * x * x - 2.0 * y * y);
}

void Transform::GetQuaternion(FloatArray& q) const {
    Vector axis;
    float angle = 0.0f;
    GetAxisAngle(axis, angle);
    // The angle lies in [0°, 180°], so its half is at most 90° and w does not turn negative. For
    // the identity s is 0, giving (0, 0, 0, 1) whatever the axis. A quarter turn about z gives
    // about (0, 0, 0.7071, 0.7071).
    const double half = angle * DegToRad / 2.0;
    const double s = std::sin(half);
    q.SetAtGrow(0, float(axis.x * s));
    q.SetAtGrow(1, float(axis.y * s));
    q.SetAtGrow(2, float(axis.z * s));
    q.SetAtGrow(3, float(std::cos(half)));
}

// The product order is twist about x, shift a along x, rotation theta about z, shift d along the
// new z axis. That last shift explains the translation (a, −sa·d, ca·d): d times the third column.
// ProductDH repeats these formulas, so both must change together.
void Transform::SetDH(const LinkParameters& link) {
    double ca, sa;
    link.GetTwistCosSin(ca, sa);
    const double theta = link.theta * DegToRad;
    const double ct = std::cos(theta), st = std::sin(theta);
    const double d = link.d;
    m[0][0] = float(ct);
    m[0][1] = float(-st);
    m[0][2] = 0.0f;
    m[0][3] = link.a;
    m[1][0] = float(st * ca);
    m[1][1] = float(ct * ca);
    m[1][2] = float(-sa);
    m[1][3] = float(-sa * d);
    m[2][0] = float(st * sa);
    m[2][1] = float(ct * sa);
    m[2][2] = float(ca);
    m[2][3] = float(ca * d);
}

void Transform::SetFromPoints(const Vector p[3]) {
    const Vector origin = p[0];
    Vector x(p[1]);
    x.Subtract(origin);
    x.Normalize();
    Vector inPlane(p[2]);
    inPlane.Subtract(origin);
    Vector z;
    // The order matters: z comes from x and the in-plane direction, then y from z and x, which
    // makes y perpendicular to both and puts p[2] on its positive side. The three points must not
    // lie on one line, since the cross product then has no direction. Points (1, 0, 0), (3, 0, 0),
    // (2, 5, 0) give axes parallel to the parent's.
    z.UnitCross(x, inPlane);
    Vector y;
    y.UnitCross(z, x);
    const Vector* axes[3] = {&x, &y, &z};
    for (int j = 0; j < 3; ++j) {
        m[0][j] = axes[j]->x;
        m[1][j] = axes[j]->y;
        m[2][j] = axes[j]->z;
    }
    SetPosition(origin);
}

void Transform::Orthonormalize() {
    Vector angles;
    // Away from ±90° pitch only the first column and the last row of R are read, so errors in the
    // other four elements vanish, while those in the elements read are carried into the angles.
    GetFixedAngles(angles);
    SetFixedAngles(angles);
}

// ---------------------------------------------------------------- position forms

void Transform::SetCylindrical(const Vector& rThetaZ) {
    const double r = rThetaZ.x, th = rThetaZ.y * DegToRad;
    m[0][3] = float(r * std::cos(th));
    m[1][3] = float(r * std::sin(th));
    m[2][3] = rThetaZ.z;
}

void Transform::GetCylindrical(Vector& out) const {
    const double tx = m[0][3], ty = m[1][3];
    const float tz = m[2][3];
    const double r = std::sqrt(tx * tx + ty * ty);
    out.x = float(r);
    // A point on the z axis has no azimuth, so 0 is reported. Position (3, 4, z) gives radius 5
    // and about 53.13°.
    out.y = r > 0.0 ? AzimuthDeg(ty, tx) : 0.0f;
    out.z = tz;
}

void Transform::SetSpherical(const Vector& rThetaPhi) {
    const double r = rThetaPhi.x, th = rThetaPhi.y * DegToRad, ph = rThetaPhi.z * DegToRad;
    m[0][3] = float(r * std::sin(ph) * std::cos(th));
    m[1][3] = float(r * std::sin(ph) * std::sin(th));
    m[2][3] = float(r * std::cos(ph));
}

void Transform::GetSpherical(Vector& out) const {
    const double tx = m[0][3], ty = m[1][3], tz = m[2][3];
    const double r = std::sqrt(tx * tx + ty * ty + tz * tz);
    out.x = float(r);
    if (r > 0.0) {
        out.y = AzimuthDeg(ty, tx);
        // The quotient can round to just beyond ±1 for a point on or near the z axis, hence the
        // clamp. The result runs from 0° at +z to 180° at −z.
        out.z = float(ToDeg(std::acos(Clamp1(tz / r))));
    } else {
        out.y = out.z = 0.0f;
    }
}

// ---------------------------------------------------------------- products, inverse, mapping

void Transform::Product(const Transform& A, const Transform& B) {
    // Into locals first: this may be A or B.
    double r[3][4];
    // The translation of A enters through the bottom row of B, which is read here and not assumed.
    // With the usual 0, 0, 0, 1 the last column becomes R of A times t of B, plus t of A.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = double(A.m[i][0]) * B.m[0][j] + double(A.m[i][1]) * B.m[1][j] +
                      double(A.m[i][2]) * B.m[2][j] + double(A.m[i][3]) * B.m[3][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) m[i][j] = float(r[i][j]);
}

void Transform::ProductDH(const Transform& A, const LinkParameters& link) {
    double ca, sa;
    link.GetTwistCosSin(ca, sa);
    const double theta = link.theta * DegToRad;
    const double ct = std::cos(theta), st = std::sin(theta);
    const double d = link.d;
    // The link transform's elements, rounded to float as SetDH stores them;
    // its zero element and its bottom row add nothing to the sums but A's
    // translation. Plain scalars on purpose: GCC 12 at -O3 drops the float
    // rounding of such values when they are packed into vector registers.
    const double b00 = float(ct), b01 = float(-st), b03 = link.a;
    const double b10 = float(st * ca), b11 = float(ct * ca), b12 = float(-sa), b13 = float(-sa * d);
    const double b20 = float(st * sa), b21 = float(ct * sa), b22 = float(ca), b23 = float(ca * d);
    for (int i = 0; i < 3; ++i) {
        // Each result row depends only on the same row of A, so reading the four elements before
        // writing is enough for this to be A, with no full temporary matrix.
        const double a0 = A.m[i][0], a1 = A.m[i][1], a2 = A.m[i][2], a3 = A.m[i][3];
        const double r0 = a0 * b00 + a1 * b10 + a2 * b20;
        const double r1 = a0 * b01 + a1 * b11 + a2 * b21;
        // The a0 term is absent because the link transform has 0 in that place; a3 appears only in
        // r3 because its bottom row is 0, 0, 0, 1. Both must follow if SetDH ever changes its
        // pattern.
        const double r2 = a1 * b12 + a2 * b22;
        const double r3 = a0 * b03 + a1 * b13 + a2 * b23 + a3;
        m[i][0] = float(r0);
        m[i][1] = float(r1);
        m[i][2] = float(r2);
        m[i][3] = float(r3);
    }
}

void Transform::RotationProduct(const Transform& A, const Transform& B) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = double(A.m[i][0]) * B.m[0][j] + double(A.m[i][1]) * B.m[1][j] + double(A.m[i][2]) * B.m[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = float(r[i][j]);
}

void Transform::Inverse(Transform& out) const {
    // Into locals first: out may be this transform.
    float rt[3][3];
    double t[3];
    for (int i = 0; i < 3; ++i) {
        // The transpose equals the inverse only for a true rotation. A block scaled by 2 would
        // come out still scaled by 2, not by one half.
        for (int j = 0; j < 3; ++j) rt[i][j] = m[j][i];
    }
    // The translation must be finished before the loop below stores anything, as that loop may
    // overwrite m. For a quarter turn about z with t = (1, 2, 0) the result is (−2, 1, 0).
    for (int i = 0; i < 3; ++i)
        t[i] = -(double(rt[i][0]) * m[0][3] + double(rt[i][1]) * m[1][3] + double(rt[i][2]) * m[2][3]);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out.m[i][j] = rt[i][j];
        out.m[i][3] = float(t[i]);
    }
    out.m[3][0] = out.m[3][1] = out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
}

void Transform::TransposeRotation() {
    // Starting j above the diagonal swaps each pair once; a full loop would swap it twice and
    // restore the original.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const float tmp = m[i][j];
            m[i][j] = m[j][i];
            m[j][i] = tmp;
        }
}

void Transform::TransformPoint(const Vector& p, Vector& out) const {
    // The sums are collected first because out may be the same object as p, whose coordinates are
    // still needed for the later rows.
    float r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = float(double(m[i][0]) * p.x + double(m[i][1]) * p.y + double(m[i][2]) * p.z + m[i][3]);
    out = Vector(r[0], r[1], r[2]);
}

// The translation is left out, which suits directions and differences between points; positions go
// through TransformPoint.
void Transform::RotateVector(const Vector& v, Vector& out) const {
    float r[3];
    for (int i = 0; i < 3; ++i) r[i] = float(double(m[i][0]) * v.x + double(m[i][1]) * v.y + double(m[i][2]) * v.z);
    out = Vector(r[0], r[1], r[2]);
}

void Transform::TransformPointXY(const Vector& p, Vector2D& out) const {
    Vector mapped;
    TransformPoint(p, mapped);
    out = Vector2D(mapped.x, mapped.y);
}

// ---------------------------------------------------------------- archive

void Transform::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        Vector angles;
        // The rotation travels as three angles, so scale or shear in R is not stored. Loading must
        // read the six values in this same order.
        GetFixedAngles(angles);
        ar.WriteFloat(float(angles.x * DegToRad));
        ar.WriteFloat(float(angles.y * DegToRad));
        ar.WriteFloat(float(angles.z * DegToRad));
        ar.WriteFloat(m[0][3]);
        ar.WriteFloat(m[1][3]);
        ar.WriteFloat(m[2][3]);
        return;
    }
    float in[6];
    // All six values are consumed before any is judged, so the archive stands at the same place
    // after a bad pose as after a good one.
    for (float& v : in) v = ar.ReadFloat();
    // Finiteness is tested after the conversion to degrees, because a finite radian value can
    // overflow there: 1e37 becomes about 5.7e38, beyond the float range.
    const Vector degrees(float(in[0] / DegToRad), float(in[1] / DegToRad), float(in[2] / DegToRad));
    const auto finite = [](float v) { return std::isfinite(v); };
    // One bad angle discards all three, since the remaining two would describe an unrelated
    // orientation.
    if (finite(degrees.x) && finite(degrees.y) && finite(degrees.z))
        SetFixedAngles(degrees);
    else
        SetFixedAngles(Vector(0.0f, 0.0f, 0.0f));
    // Position is judged component by component: (NaN, 2, 3) loads as (0, 2, 3).
    SetPosition(Vector(finite(in[3]) ? in[3] : 0.0f, finite(in[4]) ? in[4] : 0.0f, finite(in[5]) ? in[5] : 0.0f));
}

bool Transform::IsFinite() const {
    // The bottom row is checked too, so a bad value placed there by SetElements also gives false.
    for (const auto& row : m)
        for (float v : row)
            if (!std::isfinite(v)) return false;
    return true;
}
