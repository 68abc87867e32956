// A tapered tube: a Pipe whose outer diameter changes from the first value at
// x = 0 to the second at x = length, with the same wall at both ends. The
// vertex normals stay radial whatever the taper.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class TapPipe : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    float outerDiameter = 10;      // at x = 0, model units
    float outerDiameter2 = 5;      // at x = length, model units
    float wall = 1;                // thickness at both ends, model units
    float theta = 360;             // sweep about X, degrees
    float length = 20;             // extent along +X, model units
    std::uint16_t facetCount = 8;  // sweep steps; at least 3 after a rebuild

    TapPipe() = default;
    ~TapPipe() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, OD, OD2, wall, theta, length, facet count. A
    // record of version 0 holds theta in radians, converted on loading.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Raises a count below 3 to 3 and keeps it. A count that needs more
    // vertices than a mesh holds leaves the mesh empty.
    bool Regenerate() override;
    // Both diameters, wall, length and position; theta and the count stay.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
