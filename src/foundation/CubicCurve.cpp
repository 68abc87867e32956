/*
 * Registers the class; the coefficients themselves need no code.
 */
#include "foundation/CubicCurve.h"

ARMIVO_REGISTER_CLASS(CubicCurve, "CubicCurve", 0)
