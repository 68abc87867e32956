/*
 * Plugs the spherical conversions into the base's coordinate hooks, one for each direction.
 */
#include "foundation/SphericInterpolator.h"

Vector SphericInterpolator::FromCartesian(const Vector& p) const { return CartesianToSpheric(p); }

Vector SphericInterpolator::ToCartesian(const Vector& coordinates) const { return SphericToCartesian(coordinates); }
