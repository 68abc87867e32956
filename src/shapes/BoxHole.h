// A square bar along the shape's +X axis with a round hole along the same
// axis, swept about X through theta degrees: the hole shades smoothly, the
// outer corners of every swept ring lie on the square. A sweep short of a
// full turn is a sector of the bar, closed by a start and an end face.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class BoxHole : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    float holeDiameter = 6;        // of the round hole, model units
    float boxWidth = 10;           // side of the square cross-section, model units
    float theta = 360;             // sweep about X, degrees
    float length = 15;             // extent along +X, model units
    std::uint16_t facetCount = 8;  // density of the sweep; below 3 is raised to 3

    BoxHole() = default;
    ~BoxHole() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, hole diameter, box width, theta, length, facet
    // count. A record of version 0 held theta in radians; it is converted.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // The sweep steps divide 45 degrees, so the square's corners fall on
    // rings. A theta that gives no sweep (a step of no size, or a negative
    // number of steps, as some negative thetas do) leaves the mesh empty; a
    // sweep that needs more vertices than a mesh holds leaves it empty and
    // says so.
    bool Regenerate() override;
    // Hole diameter, box width, length and position; theta stays.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
