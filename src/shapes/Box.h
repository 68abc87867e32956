// A rectangular solid with one corner at the shape's origin and the opposite
// corner at its size. Its six faces are flat and face outward for a size
// with positive components; a zero component gives a flat box whose
// coincident faces are still built.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class Box : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Vector size = Vector(7, 10, 15);  // edge lengths along X, Y and Z, model units

    Box() = default;
    ~Box() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, the size; loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Eight corners, twelve edges, six quads; no normals, every face flat.
    bool Regenerate() override;
    void Scale(float factor) override;
    // A box has no facet count: nothing happens.
    void ScaleFacets(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
