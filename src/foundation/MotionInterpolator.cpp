/*
 * Supplies the do-nothing defaults of the interpolation steps, the two setters that carry a result
 * through the reference frame, and the coordinate conversions. The conversions pack their
 * coordinates into a Vector, with angles in y and, for spherical ones, also in z. They calculate
 * in double and round to float at the end.
 */
#include "foundation/MotionInterpolator.h"

#include "platform/DegToRad.h"

#include <algorithm>
#include <cmath>

MotionInterpolator::~MotionInterpolator() = default;

void MotionInterpolator::SetStart(const Transform&) {}

void MotionInterpolator::SetEnd(const Transform&) {}

void MotionInterpolator::Prepare() {}

void MotionInterpolator::Interpolate(float, Transform&) {}

void MotionInterpolator::SetOutPosition(const Vector& p, Transform& out) const {
    Vector mapped;
    referenceFrame.TransformPoint(p, mapped);
    out.SetPosition(mapped);
}

void MotionInterpolator::SetOutRotation(const Transform& rotation, Transform& out) const {
    out.RotationProduct(referenceFrame, rotation);
}

namespace {

// atan2 in degrees, with −180 (from a −0 ordinate) reported as +180.
double AzimuthDegrees(double y, double x) {
    const double azimuth = std::atan2(y, x) / platform::DegToRad;
    // For y = -0 and x = -1 atan2 gives -180, which becomes 180, so one direction has one azimuth.
    return azimuth <= -180.0 ? 180.0 : azimuth;
}

}  // namespace

Vector CartesianToCylindric(const Vector& p) {
    const double radius = std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
    // On the axis atan2 could still return 180 for signed zeros, so the angle is set to 0
    // outright.
    const double theta = radius > 0.0 ? AzimuthDegrees(p.y, p.x) : 0.0;
    return Vector(float(radius), float(theta), p.z);
}

Vector CylindricToCartesian(const Vector& rThetaZ) {
    const double theta = rThetaZ.y * platform::DegToRad;
    return Vector(float(rThetaZ.x * std::cos(theta)), float(rThetaZ.x * std::sin(theta)), rThetaZ.z);
}

Vector CartesianToSpheric(const Vector& p) {
    const double radius = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
    // Written as a negation so that a NaN radius also leaves here, before the division.
    if (!(radius > 0.0)) {
        return Vector(float(radius), 0.0f, 0.0f);
    }
    const double theta = AzimuthDegrees(p.y, p.x);
    // The clamp keeps rounding from pushing acos out of its domain; (0, 0, -2) gives -1 and so φ =
    // 180.
    const double cosPhi = std::clamp(p.z / radius, -1.0, 1.0);
    return Vector(float(radius), float(theta), float(std::acos(cosPhi) / platform::DegToRad));
}

Vector SphericToCartesian(const Vector& rThetaPhi) {
    const double radius = rThetaPhi.x;
    const double theta = rThetaPhi.y * platform::DegToRad;
    const double phi = rThetaPhi.z * platform::DegToRad;
    return Vector(float(radius * std::sin(phi) * std::cos(theta)), float(radius * std::sin(phi) * std::sin(theta)),
                  float(radius * std::cos(phi)));
}
