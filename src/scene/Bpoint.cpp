#include "scene/Bpoint.h"

ARMIVO_REGISTER_CLASS(Bpoint, "Bpoint", 0)

void Bpoint::SetNormal(const Vector& n) {
    normal = std::make_shared<Vector>(n);
    worldNormal = std::make_shared<Vector>();
}

void Bpoint::Serialize(platform::Archive& ar) { ar.Embedded(position); }
