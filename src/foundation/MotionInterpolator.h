// The base of the pose interpolators that carry a move from a start to an
// end pose in steps. A position interpolator writes only the translation of
// the output pose, an orientation interpolator only its rotation, so a move
// runs one of each on the same output; both map their result through the
// same reference frame, in which start and end are given.
#pragma once

#include "foundation/Transform.h"
#include "foundation/Vector.h"

class MotionInterpolator {
public:
    MotionInterpolator() = default;
    virtual ~MotionInterpolator();

    // Call in this order: SetStart, SetEnd, Prepare, then Interpolate with
    // fractions s from 0 (the start) to 1 (the end) as often as needed.
    virtual void SetStart(const Transform& start);
    virtual void SetEnd(const Transform& end);
    virtual void Prepare();
    virtual void Interpolate(float s, Transform& out);

    // Output translation := R_frame·p + t_frame; the rotation is untouched.
    void SetOutPosition(const Vector& p, Transform& out) const;
    // Output rotation := R_frame·R_rotation; the translation is untouched.
    void SetOutRotation(const Transform& rotation, Transform& out) const;

    // The frame start, end and output are expressed in; the identity unless
    // the caller copies another into it.
    Transform referenceFrame;
};

// Conversions between Cartesian (x, y, z), cylindrical (R, θ, z) and
// spherical (R, θ, φ) coordinates, angles in degrees, φ measured from +z.
// Azimuths lie in (−180°, 180°]; a point on the axis (R = 0) has θ = 0 and,
// for spherical coordinates, φ = 0 as well.
Vector CartesianToCylindric(const Vector& p);
Vector CylindricToCartesian(const Vector& rThetaZ);
Vector CartesianToSpheric(const Vector& p);
Vector SphericToCartesian(const Vector& rThetaPhi);
