// A coordinate-frame marker: three line segments from the shape's origin
// along its own X, Y and Z axes. It has no facets and is always drawn as
// lines: every rebuild clears its solid flag. The document gives each group
// one as its first member.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/Vector.h"
#include "scene/Blob.h"

class Frame : public Blob {
public:
    static constexpr std::uint8_t kVersion = 0;

    Vector axisLengths = Vector(8, 8, 8);  // of the X, Y and Z segments, model units

    Frame() = default;
    ~Frame() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Blob part, version byte, the axis lengths; loading ignores the version.
    void Serialize(platform::Archive& ar) override;
    int Reproduce(std::vector<std::unique_ptr<Blob>>& objects) override;
    // Vertices origin, x, y, z ends; edges from the origin to each end.
    bool Regenerate() override;
    void Scale(float factor) override;
    // A frame has no facet count: nothing happens.
    void ScaleFacets(float factor) override;
    void OpenEditDialog() override;
    void WriteDescription(std::FILE* stream, int detail) override;
};
