#include "scene/Bpoint.h"

ARMIVO_REGISTER_CLASS(Bpoint, "Bpoint", 0)

void Bpoint::SetNormal(const Vector& n) {
    // The normal and its world form are made, shared and released together,
    // so one allocation holds both.
    struct Normals {
        Vector normal;
        Vector world;
    };
    auto both = std::make_shared<Normals>(Normals{n, Vector()});
    Vector* world = &both->world;
    normal = std::shared_ptr<Vector>(both, &both->normal);
    worldNormal = std::shared_ptr<Vector>(std::move(both), world);
}

void Bpoint::Serialize(platform::Archive& ar) { ar.Embedded(position); }
