/*
 * Builds the 4×4 matrices with plain arithmetic on doubles and makes no OpenGL call. The functions
 * that take box, lens or region sizes test their arguments first and assign the result only when
 * it is complete, so the caller's matrix survives a refusal; the others return by value. In a
 * product the right-hand factor acts on the point first, because Apply multiplies a column vector.
 */
#include "view/ViewMatrices.h"

#include <cmath>

#include "platform/DegToRad.h"

Matrix4 Matrix4::Identity() {
    Matrix4 r{};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
    Matrix4 r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * other.At(k, col);
            r.m[col * 4 + row] = sum;
        }
    return r;
}

void Matrix4::Apply(double x, double y, double z, double w, double out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * x + At(row, 1) * y + At(row, 2) * z + At(row, 3) * w;
}

bool OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar,
                 Matrix4& out) {
    if (left == right || bottom == top || zNear == zFar) return false;
    Matrix4 r = Matrix4::Identity();
    r.m[0] = 2.0 / (right - left);
    r.m[5] = 2.0 / (top - bottom);
    // The near and far planes land on −1 and +1, with the viewer looking down −z. For zNear 1 and
    // zFar 3, m[10] is −1 and m[14] is −2: z = −1 gives 1 − 2 = −1 and z = −3 gives 3 − 2 = 1.
    r.m[10] = -2.0 / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    out = r;
    return true;
}

bool PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, Matrix4& out) {
    const double half = fovyDegrees * 0.5 * platform::DegToRad;
    const double depth = zFar - zNear;
    const double sine = std::sin(half);
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return false;
    const double cotangent = std::cos(half) / sine;
    Matrix4 r{};
    r.m[0] = cotangent / aspect;
    r.m[5] = cotangent;
    r.m[10] = -(zFar + zNear) / depth;
    // This copies −z into w, so the later division by w shrinks distant points. It is also why r
    // starts from zeros and not from the identity: m[15] has to stay 0.
    r.m[11] = -1.0;
    r.m[14] = -2.0 * zNear * zFar / depth;
    out = r;
    return true;
}

namespace {

void Normalise(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero instead of turning into NaN, as happens to forward when eye and
    // centre coincide, or to side when up is parallel to the line of sight.
    if (length == 0.0) return;
    for (int i = 0; i < 3; ++i) v[i] /= length;
}

void Cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

Matrix4 LookAtMatrix(const Vector& eye, const Vector& centre, const Vector& up) {
    double forward[3] = {double(centre.x) - eye.x, double(centre.y) - eye.y, double(centre.z) - eye.z};
    const double upward[3] = {up.x, up.y, up.z};
    Normalise(forward);
    double side[3];
    Cross(forward, upward, side);
    Normalise(side);
    double trueUp[3];
    // Side and forward are perpendicular unit vectors here, so their cross product already has
    // length 1 and needs no further scaling.
    Cross(side, forward, trueUp);

    Matrix4 r = Matrix4::Identity();
    for (int col = 0; col < 3; ++col) {
        r.m[col * 4 + 0] = side[col];
        r.m[col * 4 + 1] = trueUp[col];
        r.m[col * 4 + 2] = -forward[col];
    }
    // Then the eye moves to the origin.
    const double e[3] = {eye.x, eye.y, eye.z};
    for (int row = 0; row < 3; ++row)
        r.m[12 + row] = -(r.At(row, 0) * e[0] + r.At(row, 1) * e[1] + r.At(row, 2) * e[2]);
    return r;
}

bool PickMatrix(double x, double y, double width, double height, const int viewport[4], Matrix4& out) {
    if (width <= 0.0 || height <= 0.0) return false;
    Matrix4 r = Matrix4::Identity();
    r.m[0] = viewport[2] / width;
    r.m[5] = viewport[3] / height;
    // For a viewport 200 wide at 0, x = 50 and width = 10, m[0] is 20 and m[12] is (200 − 100) /
    // 10 = 10. Pixel 50 lies at −0.5 in clip space, and 20 · −0.5 + 10 = 0 is the centre.
    r.m[12] = (viewport[2] - 2.0 * (x - viewport[0])) / width;
    r.m[13] = (viewport[3] - 2.0 * (y - viewport[1])) / height;
    out = r;
    return true;
}

Matrix4 TransformMatrix(const Transform& R) {
    Matrix4 r{};
    // Transform stores its elements row first and Matrix4 column first, so the indices swap on the
    // way.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = R.m[row][col];
    return r;
}
