/*
 * Keeps a pair of floats that is scaled, subtracted, printed and archived in place. Serialize
 * handles both directions, asking the archive whether it is storing, and must read the values in
 * the order in which it writes them.
 */
#include "foundation/Vector2D.h"

#include <string>

#include "platform/NumberText.h"

ARMIVO_REGISTER_CLASS(Vector2D, "Vector2D", 0)

void Vector2D::CopyFrom(const Vector2D& v) {
    x = v.x;
    y = v.y;
}

void Vector2D::Scale(float factor) {
    x *= factor;
    y *= factor;
}

void Vector2D::Subtract(const Vector2D& v) {
    x -= v.x;
    y -= v.y;
}

void Vector2D::Dump(std::FILE* out) const {
    const std::string line = platform::Format("   Vector2D::   %f   %f \n", x, y);
    std::fputs(line.c_str(), out);
}

void Vector2D::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteFloat(x);
        ar.WriteFloat(y);
        return;
    }
    // Both first, so a short input leaves the point as it was.
    const float ix = ar.ReadFloat();
    const float iy = ar.ReadFloat();
    x = ix;
    y = iy;
}
