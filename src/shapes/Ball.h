// A sphere centred on the shape's origin, made by sweeping a half circle in
// the XY plane about the X axis in phiFacets equal steps. Every facet shades
// smoothly; the facets along the axis have no area or meet at the poles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class Ball : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float radius = 20;               // model units
    std::uint16_t thetaFacets = 5;   // segments of the half circle; below 3 is raised to 3
    std::uint16_t phiFacets = 10;    // sweep steps about X; below 3 is raised to 3

    Ball() = default;
    ~Ball() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, radius, theta facets, phi facets; loading
    // ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // (phi + 1) × (theta + 1) vertices, the last ring on the first, and
    // phi × (theta + 1) quads. Counts that need more vertices than a mesh
    // holds leave the mesh empty.
    bool Regenerate() override;
    void Scale(float factor) override;
    // Both counts.
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&thetaFacets, &phiFacets}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
