// A slab whose outline in the shape's XY plane runs from a straight end at
// x = 0 (y from 0 to wid2) along two straight sides to a half disc of
// diameter wid1 centred at (length, wid2 / 2), extruded along +Z by the
// depth. The arch shades smoothly, the sides and the two caps flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class ArchedBox : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float length = 10;             // from the straight end to the arch's centre, along X
    float depth = 4;               // extrusion along +Z (negative: along −Z), model units
    float wid1 = 3;                // diameter of the arch, model units
    float wid2 = 7;                // width of the straight end, along Y
    std::uint16_t facetCount = 5;  // arch segments; below 2 is raised to 2

    ArchedBox() = default;
    ~ArchedBox() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, length, depth, wid1, wid2, facet count;
    // loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Bottom facet, the arch segments, the upper side, the straight end, the
    // lower side, top facet. A count that needs more vertices than a mesh
    // holds leaves the mesh empty.
    bool Regenerate() override;
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
