/*
 * Adds only the class registration; the coefficients need no code here.
 */
#include "foundation/QuinticCurve.h"

ARMIVO_REGISTER_CLASS(QuinticCurve, "QuinticCurve", 0)
