// A tube, or a sector of a tube, along the shape's X axis from x = 0 to
// x = length, swept from +Y toward +Z through theta degrees. Only a sweep of
// exactly 360 degrees is closed (its last ring lies on the first without
// sharing its vertices); any other gets a flat cap at each end. The outer and
// inner surfaces shade smoothly, the end annuli and the caps flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class Pipe : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    float outerDiameter = 10;      // model units
    float wall = 1;                // thickness, model units; the inner radius is OD/2 - wall
    float theta = 360;             // sweep about X, degrees
    float length = 20;             // extent along +X, model units
    std::uint16_t facetCount = 8;  // sweep steps; at least 3 after a rebuild

    Pipe() = default;
    ~Pipe() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, OD, wall, theta, length, facet count. A record of
    // version 0 holds theta in radians, converted to degrees on loading.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Raises a count below 3 to 3 and keeps it. A count that needs more
    // vertices than a mesh holds leaves the mesh empty.
    bool Regenerate() override;
    // OD, wall, length and position; theta and the count stay.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};

// The mesh of a straight or tapered tube, for Pipe and TapPipe: outer radius
// r1 at x = 0 and r2 at x = length, the same wall at both ends. Clears the
// shape's geometry, raises a facet count below 3 to 3 (stored back), builds
// and places the mesh; a count too large for a mesh leaves it empty. Returns
// the result of the placement.
bool BuildTube(Blob& shape, float length, float r1, float r2, float wall, float theta,
               std::uint16_t& facetCount);

// An angle an older record stored in radians, in degrees. One whose degrees
// do not fit a float (or that is not a number) comes back infinite, so the
// load refuses it like any number that is not finite.
float DegreesFromStoredRadians(float radians);
