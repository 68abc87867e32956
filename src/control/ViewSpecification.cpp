/*
 * Defines the virtual destructor out of line; it has no work beyond the members' own.
 */
#include "control/ViewSpecification.h"

ViewSpecification::~ViewSpecification() = default;
