#include "shapes/ArchedBox.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(ArchedBox, "ArchedBox", 0)

void ArchedBox::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(length);
    ar.Float(depth);
    ar.Float(wid1);
    ar.Float(wid2);
    ar.Word(facetCount);
    if (ar.IsLoading()) FinishLoadingShape(*this, {length, depth, wid1, wid2});
}

int ArchedBox::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<ArchedBox>();
    copy->length = length;
    copy->depth = depth;
    copy->wid1 = wid1;
    copy->wid2 = wid2;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool ArchedBox::Regenerate() {
    ClearGeometry();
    if (facetCount < 2) facetCount = 2;
    const int n = facetCount;
    const int ring = n + 3;
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(ring))) return false;

    // The arch from its lower end (−90 degrees) over to its upper end; the
    // angle is advanced in single precision, one step per point.
    const float rho = wid1 / 2;
    const float step = 180.0f / static_cast<float>(n);
    float a = -90.0f;
    for (int i = 0; i <= n; ++i) {
        const double radians = static_cast<double>(a) * platform::DegToRad;
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        const int v = AddVertex(rho * c + length, rho * s + wid2 / 2, 0.0f);
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
        a += step;
    }
    // The straight end, back to the start.
    AddVertex(0.0f, wid2, 0.0f);
    AddVertex(0.0f, 0.0f, 0.0f);

    const Vector along(0.0f, 0.0f, depth);
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // Bottom and top are flat; a side is smooth when both of its ring points
    // lie on the arch, which holds whichever way the ring was turned.
    smoothFlags.assign(facets.size(), 0);
    for (int k = 0; k < ring; ++k) {
        const bool onArch = vertices[static_cast<std::size_t>(k)].normal &&
                            vertices[static_cast<std::size_t>((k + 1) % ring)].normal;
        if (onArch && static_cast<std::size_t>(k + 1) < smoothFlags.size())
            smoothFlags[static_cast<std::size_t>(k + 1)] = 1;
    }
    return Place();
}

void ArchedBox::Scale(float factor) {
    length *= factor;
    depth *= factor;
    wid1 *= factor;
    wid2 *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void ArchedBox::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void ArchedBox::OpenEditDialog() { OpenShapeEditDialog(*this); }

void ArchedBox::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("ArchedBox::  %f  %f  %f  %f  %d  length, depth, wid1, wid2, fac1\n", length, depth, wid1,
                         wid2, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
