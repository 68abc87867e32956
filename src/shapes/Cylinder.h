// A right circular cylinder standing on the shape's XY plane with its axis
// along +Z: a prism of facetCount sides whose vertex normals make the sides
// shade smoothly. Fewer than three sides give no mesh at all; the count is
// kept as it is, so the cylinder reappears once it is raised again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class Cylinder : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float diameter = 10;         // of the circle, model units
    float length = 20;           // extent along +Z (negative: along −Z), model units
    std::uint16_t facetCount = 8;  // side facets, the points on the circle

    Cylinder() = default;
    ~Cylinder() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, diameter, length, facet count; loading ignores
    // the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Bottom facet, the side quads, top facet; sides smooth, caps flat. A count
    // that needs more vertices than a mesh holds leaves the mesh empty.
    bool Regenerate() override;
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
