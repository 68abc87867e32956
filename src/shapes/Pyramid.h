// A rectangular pyramid standing on the shape's XY plane: its base is centred
// on the origin and its apex lies on +Z at the full height. Five vertices,
// eight edges and five flat facets that face outward for a size with positive
// components; negative components are built as they are and turn it inside out.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class Pyramid : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Vector size = Vector(7, 10, 15);  // base length along X, base width along Y, height along Z

    Pyramid() = default;
    ~Pyramid() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, the size; loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Base corners, apex; no normals, every facet flat. A pyramid has no facet
    // count, so the base ScaleFacets (nothing happens) stays.
    bool Regenerate() override;
    void Scale(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
