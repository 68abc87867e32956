// A pipe bend: a sector of a pipe wall (the annulus between the outer radius
// and the outer radius less the wall, over the pipe span from the pipe theta
// downward) whose centre lies at (radius of curvature, radius of curvature)
// in the shape's XY plane, swept about the shape's Y axis through the
// curvature span. Outer and inner surfaces shade smoothly; the radial sides
// and the two end faces are flat.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class Elbow : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float outerDiameter = 10;           // of the pipe, model units
    float wall = 1;                     // thickness of the pipe wall, model units
    float pipeSpan = 180;               // angular extent of the cross-section, degrees
    float pipeTheta = 0;                // start angle of the cross-section, degrees
    float curvatureRadius = 20;         // offset of the cross-section's centre, model units
    float curvatureSpan = 45;           // bend angle about Y, degrees
    std::uint16_t facetCount = 8;       // segments of each cross-section arc; below 3 is raised to 3
    std::uint16_t curvatureFacets = 8;  // sweep steps along the bend; below 3 is raised to 3

    Elbow() = default;
    ~Elbow() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, outer diameter, wall, pipe span, radius of
    // curvature, facet count, pipe theta, curvature span, curvature facets;
    // loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Start face, the swept sides, end face: (2f + 2) × (g + 1) vertices and
    // 2f + g × (2f + 2) facets. Counts that need more vertices than a mesh
    // holds leave the mesh empty.
    bool Regenerate() override;
    // Outer diameter, wall, radius of curvature and position; angles stay.
    void Scale(float factor) override;
    // The cross-section's count only; the curvature facets stay.
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
