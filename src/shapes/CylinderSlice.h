// A cylinder cut lengthwise by a plane parallel to its axis: the part of the
// circle of the given radius centred at (0, cutRadius) that lies above the
// chord y = 0, extruded along +Z by the length. The curved side shades
// smoothly; the chord face and the two caps are flat. Every rebuild keeps
// the cut radius within −radius to radius.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class CylinderSlice : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float radius = 5;              // of the circle, model units
    float cutRadius = 3;           // height of the circle's centre above the chord
    float length = 5;              // extrusion along +Z (negative: along −Z), model units
    std::uint16_t facetCount = 8;  // arc segments; below 3 is raised to 3

    CylinderSlice() = default;
    ~CylinderSlice() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, radius, length, cut radius, facet count;
    // loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Bottom facet, the arc segments, the chord face, top facet. A radius of
    // 0 gives a slice of no size; a count that needs more vertices than a
    // mesh holds leaves the mesh empty.
    bool Regenerate() override;
    // Radius, cut radius, length and position.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
