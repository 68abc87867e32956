#include "shapes/RoundPlate.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(RoundPlate, "RoundPlate", 0)

void RoundPlate::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(cornerRadius);
    ar.Word(facetCount);
    ar.Embedded(size);
    if (ar.IsLoading()) FinishLoadingShape(*this, {cornerRadius, size.x, size.y, size.z});
}

int RoundPlate::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<RoundPlate>();
    copy->size = size;
    copy->cornerRadius = cornerRadius;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool RoundPlate::Regenerate() {
    ClearGeometry();
    if (facetCount == 0) facetCount = 3;
    const int f = facetCount;
    const int ring = 4 * (f + 1);
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(ring))) return false;

    const float r = cornerRadius;
    const float cx = size.x * 0.5f - r;
    const float cy = size.y * 0.5f - r;
    const float step = 90.0f / static_cast<float>(f);  // degrees
    // Counter-clockwise seen from +Z, starting with the corner at +x, +y.
    const float centres[4][2] = {{cx, cy}, {-cx, cy}, {-cx, -cy}, {cx, -cy}};
    float angle = 0.0f;  // degrees; each arc starts at the previous arc's last angle
    for (const auto& centre : centres) {
        for (int i = 0; i <= f; ++i) {
            const double radians = static_cast<double>(angle) * platform::DegToRad;
            const float c = static_cast<float>(std::cos(radians));
            const float s = static_cast<float>(std::sin(radians));
            const int v = AddVertex(centre[0] + r * c, centre[1] + r * s, 0.0f);
            vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
            if (i < f) angle += step;
        }
    }

    const Vector along(0.0f, 0.0f, size.z);
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // Facet 0 is the bottom, the quad starting at ring vertex k is facet k + 1
    // and the last facet is the top. The quads joining two corners are the
    // straight sides: y = +h.y, x = −h.x, y = −h.y and, closing the ring, x = +h.x.
    smoothFlags.assign(facets.size(), 1);
    const std::size_t flat[] = {0,
                                static_cast<std::size_t>(f + 1),
                                static_cast<std::size_t>(2 * f + 2),
                                static_cast<std::size_t>(3 * f + 3),
                                static_cast<std::size_t>(ring),
                                static_cast<std::size_t>(ring + 1)};
    for (std::size_t i : flat)
        if (i < smoothFlags.size()) smoothFlags[i] = 0;
    return Place();
}

void RoundPlate::Scale(float factor) {
    size.Scale(factor);
    Blob::Scale(factor);
    Regenerate();
}

void RoundPlate::ScaleFacets(float factor) {
    if (facetCount != 1) facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void RoundPlate::OpenEditDialog() { OpenShapeEditDialog(*this); }

void RoundPlate::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("RoundPlate::  %f  %f  %f  %f  %d length, width depth, radius fac1\n", size.x, size.y,
                         size.z, cornerRadius, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
