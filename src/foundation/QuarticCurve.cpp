/*
 * Adds only the class registration; the coefficients need no code here.
 */
#include "foundation/QuarticCurve.h"

ARMIVO_REGISTER_CLASS(QuarticCurve, "QuarticCurve", 0)
