// The degree-to-radian factor the whole system converts with. It is the
// double acos(-1)/180; callers that store floats round it there.
#pragma once

#include <cmath>

namespace platform {

inline const double DegToRad = std::acos(-1.0) / 180.0;

}  // namespace platform
