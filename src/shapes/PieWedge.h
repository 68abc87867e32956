// A circular sector extruded into a prism: the sector lies in the shape's XY
// plane with its apex at the origin, its arc starting on +X and turning
// counter-clockwise seen from +Z through the span, and it is extruded along
// +Z by the length. The arc quads shade smoothly; the two caps and the two
// flat sides shade flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class PieWedge : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    float diameter = 10;           // twice the sector's radius, model units
    float span = 160;              // angle of the sector, degrees
    float length = 5;              // extrusion along +Z, model units
    std::uint16_t facetCount = 8;  // segments of the arc; at least 3 after a rebuild

    PieWedge() = default;
    ~PieWedge() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, diameter, length, span, facet count. A record of
    // version 0 holds the span in radians, converted to degrees on loading.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Raises a count below 3 to 3 and keeps it. A count that needs more
    // vertices than a mesh holds leaves the mesh empty.
    bool Regenerate() override;
    // Diameter, length and position; the span stays.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
