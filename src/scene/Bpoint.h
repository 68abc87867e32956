// One mesh vertex: its position in the group's frame (after placement), its
// world position, and optionally a vertex normal with its world form for
// smooth shading. Copies made with Blob::DuplicateVertex share the normals,
// so they are held by shared ownership and released once.
#pragma once

#include <memory>

#include "foundation/Vector.h"
#include "platform/Archive.h"

class Bpoint : public platform::Serializable {
public:
    Vector position;                     // group frame, after placement
    Vector worldPosition;                // computed
    std::shared_ptr<Vector> normal;      // group frame; null for a vertex without its own normal
    std::shared_ptr<Vector> worldNormal; // computed; present exactly when normal is

    Bpoint() = default;
    explicit Bpoint(const Vector& p) : position(p) {}
    Bpoint(const Bpoint&) = default;
    Bpoint& operator=(const Bpoint&) = default;
    Bpoint(Bpoint&&) = default;
    Bpoint& operator=(Bpoint&&) = default;
    ~Bpoint() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Gives the vertex a normal of its own (and a world normal to go with it).
    void SetNormal(const Vector& n);

    // The position alone, three floats, no version byte.
    void Serialize(platform::Archive& ar) override;
};
