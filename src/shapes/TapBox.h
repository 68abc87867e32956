// A tapered box: a rectangular front face in the shape's XY plane with one
// corner at the origin, and a smaller or larger back face parallel to it at
// the box's height, centred over it. Eight vertices, twelve edges and six
// flat quads; no facet count. The back face's z is carried along by scaling
// but is neither stored nor used.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class TapBox : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Vector frontFace = Vector(7, 10, 15);  // length along X, width along Y, height of the box along Z
    Vector backFace = Vector(8, 12, 0);    // length along X, width along Y; z unused

    TapBox() = default;
    ~TapBox() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, back length and width, the front face; loading
    // ignores the version and leaves the back face's z at 0.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Back corners, front corners; no normals, every face flat. The base
    // ScaleFacets (nothing happens) stays.
    bool Regenerate() override;
    // Both faces, all three components of each, and the position.
    void Scale(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
