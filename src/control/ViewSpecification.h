// How a model view is turned, zoomed and panned, as a control program keeps
// it: the three view angles (degrees), the zoom at a reference window size,
// the pan, and that reference size in pixels. A new one is all zero.
#pragma once

#include <cstdint>

#include "foundation/Vector.h"
#include "foundation/Vector2D.h"

class ViewSpecification {
public:
    ViewSpecification() = default;
    ViewSpecification(const ViewSpecification&) = default;
    ViewSpecification& operator=(const ViewSpecification&) = default;
    virtual ~ViewSpecification();

    Vector angles;                  // about X, Y and Z, degrees
    float zoom = 0.0f;              // zoom at the reference size
    Vector2D pan;                   // (x, y)
    std::int32_t referenceWidth = 0;   // pixels
    std::int32_t referenceHeight = 0;  // pixels
};
