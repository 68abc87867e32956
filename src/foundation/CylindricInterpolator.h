// Moves the output's translation linearly in cylindrical coordinates
// (R, θ in degrees, z) about the reference frame's z axis: between points
// of equal radius the path is an arc. θ is blended without wrapping, so a
// move from 170° to −170° turns the long way round through 0°.
#pragma once

#include "foundation/CartesianInterpolator.h"

class CylindricInterpolator : public CartesianInterpolator {
protected:
    Vector FromCartesian(const Vector& p) const override;
    Vector ToCartesian(const Vector& coordinates) const override;
};
