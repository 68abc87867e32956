// A spherical shell, or a part of one: a cross-section of two concentric arcs
// (outer radius and outer radius minus the wall) spanning theta degrees from
// +X, swept about the X axis from +Y toward +Z through phi degrees. Only a
// sweep of exactly 360 degrees is closed; any other gets a flat cap at each
// end. Every swept quad shades smoothly, the caps flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class Sphere : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    float radius = 20;                // outer radius, model units
    float wall = 1;                   // shell thickness; the inner radius is radius - wall
    float theta = 90;                 // span of the cross-section from +X, degrees
    float phi = 180;                  // sweep about X from +Y toward +Z, degrees
    std::uint16_t thetaFacets = 5;    // segments of each arc; at least 3 after a rebuild
    std::uint16_t phiFacets = 10;     // sweep steps; at least 3 after a rebuild

    Sphere() = default;
    ~Sphere() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, radius, wall, theta, phi and the two counts. The
    // angles are degrees whatever the version byte reads.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Raises each count below 3 to 3 and keeps it. Counts that need more
    // vertices than a mesh holds leave the mesh empty.
    bool Regenerate() override;
    // Radius, wall and position; the angles and counts stay.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&thetaFacets, &phiFacets}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
