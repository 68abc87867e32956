// Moves the output's translation linearly in spherical coordinates
// (R, θ, φ in degrees, φ from the reference frame's +z axis) about the
// reference frame's origin. The angles are blended without wrapping.
#pragma once

#include "foundation/CartesianInterpolator.h"

class SphericInterpolator : public CartesianInterpolator {
protected:
    Vector FromCartesian(const Vector& p) const override;
    Vector ToCartesian(const Vector& coordinates) const override;
};
