/*
 * Registers TestShape under its own name through the class registration macro.
 */
#include "TestShape.h"

ARMIVO_REGISTER_CLASS(TestShape, "TestShape", 0)
