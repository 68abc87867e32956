/*
 * Supplies just the two coordinate conversions that the inherited setters and Interpolate call.
 */
#include "foundation/CylindricInterpolator.h"

Vector CylindricInterpolator::FromCartesian(const Vector& p) const { return CartesianToCylindric(p); }

Vector CylindricInterpolator::ToCartesian(const Vector& coordinates) const {
    return CylindricToCartesian(coordinates);
}
