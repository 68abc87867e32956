// A solid of revolution: a closed 2-D outline in the shape's XY plane swept
// about the X axis (or the Y axis) through a span angle in a number of
// steps, with a flat cap at each end unless the span is a full turn. An
// outline of fewer than three points gives no mesh at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"
#include "shapes/OutlineFile.h"

class Rotation : public Blob {
public:
    static constexpr std::uint8_t kVersion = 1;

    Outline outline;                // owned points, in order
    float span = 90;                // sweep angle, degrees
    std::uint16_t facetCount = 6;   // sweep steps; a rebuild raises it to at least 3
    std::uint8_t axis = 0;          // 0: sweep about X; any other value: about Y

    Rotation() = default;
    ~Rotation() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, span, facet count, axis, the outline (object
    // records "Vector2D"). A record of version 0 held the span in radians.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // n outline points and f steps give n(f + 1) vertices, n·f swept quads
    // and, unless the span is exactly 360, a start and an end cap; every face
    // flat. A mesh of more vertices than one holds is left empty.
    bool Regenerate() override;
    // The outline scales; span and facet count do not.
    void Scale(float factor) override;
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facetCount}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
