#include "shapes/RoundBox.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(RoundBox, "RoundBox", 0)

void RoundBox::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(length);
    ar.Float(depth);
    ar.Float(width1);
    ar.Float(width2);
    ar.Word(facets1);
    ar.Word(facets2);
    if (ar.IsLoading()) FinishLoadingShape(*this, {length, depth, width1, width2});
}

int RoundBox::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<RoundBox>();
    copy->length = length;
    copy->depth = depth;
    copy->width1 = width1;
    copy->width2 = width2;
    copy->facets1 = facets1;
    copy->facets2 = facets2;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool RoundBox::Regenerate() {
    ClearGeometry();
    if (facets1 == 0) facets1 = 1;
    if (facets2 == 0) facets2 = 1;
    const int f1 = facets1, f2 = facets2;
    const int n = f1 + f2 + 2;
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(n))) return false;

    // A half circle of count segments around (cx, 0), from the start angle on
    // through 180 degrees (a single-precision running sum).
    auto halfCircle = [this](float cx, float r, float start, int count) {
        const float step = 180.0f / static_cast<float>(count);
        float angle = start;
        for (int k = 0; k <= count; ++k) {
            const double radians = static_cast<double>(angle) * platform::DegToRad;
            const float c = static_cast<float>(std::cos(radians));
            const float s = static_cast<float>(std::sin(radians));
            const int v = AddVertex(cx + r * c, r * s, 0.0f);
            vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
            angle += step;
        }
    };
    // Counter-clockwise seen from +Z: over the -X side from (0, r1) down to
    // (0, -r1), then over the +X side from (length, -r2) up to (length, r2).
    halfCircle(0.0f, width1 * 0.5f, 90.0f, f1);
    halfCircle(length, width2 * 0.5f, -90.0f, f2);

    // A ring that faces against the extrusion (a negative depth) is turned
    // first, which moves the lower straight side to the other end's place.
    const Vector along(0.0f, 0.0f, depth);
    Vector facing;
    RingNormal(0, facing);
    const bool turned = facing.Dot(along) < 0.0f;
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // Facet 0 is the bottom, the side starting at ring vertex k is facet k + 1
    // and the last facet is the top. The straight sides start at the last
    // vertex of each half circle.
    smoothFlags.assign(facets.size(), 1);
    const std::size_t flat[] = {0, static_cast<std::size_t>(turned ? f2 + 1 : f1 + 1), static_cast<std::size_t>(n),
                                static_cast<std::size_t>(n + 1)};
    for (std::size_t i : flat)
        if (i < smoothFlags.size()) smoothFlags[i] = 0;
    return Place();
}

void RoundBox::Scale(float factor) {
    length *= factor;
    depth *= factor;
    width1 *= factor;
    width2 *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void RoundBox::ScaleFacets(float factor) {
    if (facets1 != 1) facets1 = ScaledFacetCount(facets1, factor);
    if (facets2 != 1) facets2 = ScaledFacetCount(facets2, factor);
    Regenerate();
}

void RoundBox::OpenEditDialog() { OpenShapeEditDialog(*this); }

void RoundBox::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("RoundBox::  %f  %f  %f  %f  %d  %d length, depth, wid1, wid2, fac1, fac2\n", length, depth,
                         width1, width2, static_cast<int>(facets1), static_cast<int>(facets2));
    std::fputs(line.c_str(), stream);
}
