// A flat slab whose outline is a rectangle with rounded corners, centred on
// the shape's origin in its XY plane and extruded along +Z by the depth.
// Each corner is a quarter circle of facetCount segments; the corner quads
// shade smoothly, the straight sides and the two caps flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class RoundPlate : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Vector size = Vector(10, 15, 4);  // length along X, width along Y, depth along Z
    float cornerRadius = 2;           // of the four rounded corners, model units
    std::uint16_t facetCount = 4;     // segments in each quarter-circle corner

    RoundPlate() = default;
    ~RoundPlate() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, corner radius, facet count, size; loading
    // ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // A count of 0 becomes 3 and is kept; 1 and 2 are built as they are. A count
    // that needs more vertices than a mesh holds leaves the mesh empty.
    bool Regenerate() override;
    // The size and the position; the corner radius and the count stay.
    void Scale(float factor) override;
    // A count of 1 stays 1.
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
