// A prism: a closed 2-D outline in the shape's XY plane swept along a
// direction over a given length. Only the direction's sense counts, never
// its length; a zero direction gives a flat prism. An outline of fewer than
// three points gives no mesh at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"
#include "shapes/OutlineFile.h"

class Extrusion : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Outline outline;                       // owned points, in order
    Vector direction = Vector(0, 0, 1);    // sense of the sweep; its length is ignored
    float magnitude = 7;                   // length of the sweep, model units

    Extrusion() = default;
    ~Extrusion() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, magnitude, direction, the outline (object
    // records "Vector2D"); loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // One vertex per outline point at z = 0, extruded along the unit direction
    // times the magnitude: bottom facet, one side quad per segment, top facet;
    // every face flat. Facing away from the sweep whatever the outline's turn.
    bool Regenerate() override;
    // The magnitude and the outline scale; the direction does not.
    void Scale(float factor) override;
    // No facet count: nothing happens.
    void ScaleFacets(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
