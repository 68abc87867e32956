// A slab with two half-disc ends of possibly different widths: in the
// shape's XY plane a half circle of diameter width1 around the origin on the
// -X side, one of diameter width2 around (length, 0) on the +X side, and the
// two straight sides joining their ends; extruded along +Z by the depth. The
// half circles shade smoothly; the straight sides and the caps flatly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scene/Blob.h"

class RoundBox : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    float length = 10;            // along X between the centres of the ends, model units
    float depth = 4;              // extrusion along +Z, model units
    float width1 = 3;             // diameter of the end around the origin
    float width2 = 7;             // diameter of the end around (length, 0)
    std::uint16_t facets1 = 5;    // segments of the first half circle; at least 1 after a rebuild
    std::uint16_t facets2 = 5;    // segments of the second half circle; at least 1 after a rebuild

    RoundBox() = default;
    ~RoundBox() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, length, depth, both widths, both counts; loading
    // ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // A count of 0 becomes 1 and is kept; others are built as they are. Counts
    // that need more vertices than a mesh holds leave the mesh empty.
    bool Regenerate() override;
    // Length, depth, both widths and the position; the counts stay.
    void Scale(float factor) override;
    // A count of 1 stays 1.
    void ScaleFacets(float factor) override;
    std::vector<std::uint16_t*> FacetCountFields() override { return {&facets1, &facets2}; }
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
