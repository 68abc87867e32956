#include "shapes/Rotation.h"

#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Rotation, "Rotation", 0)

void Rotation::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    const std::uint8_t version = SerializeShapeVersion(ar, kVersion);
    ar.Float(span);
    ar.Word(facetCount);
    ar.Byte(axis);
    SerializeOutline(ar, outline, "Rotation");
    if (ar.IsLoading()) {
        if (version == 0) span = static_cast<float>(span / platform::DegToRad);  // stored in radians
        FinishLoadingShape(*this, {span});
    }
}

int Rotation::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Rotation>();
    copy->outline = CopyOutline(outline);
    copy->span = span;
    copy->facetCount = facetCount;
    copy->axis = axis;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Rotation::Regenerate() {
    ClearGeometry();
    const int n = static_cast<int>(outline.size());
    if (n < 3) return true;  // no mesh, not placed
    if (facetCount < 3) facetCount = 3;
    const int f = facetCount;
    if (RefuseOversizeMesh(*this, static_cast<std::size_t>(n) * static_cast<std::size_t>(f + 1))) return false;

    // The ring faces the way its points move: about X the side y > 0 moves
    // towards +Z, about Y the side x > 0 towards −Z. Its sense is taken from
    // the whole outline and the side of the axis it lies on, so neither a
    // reflex corner nor an outline on the negative side builds inside out.
    const bool aboutY = axis != 0;
    double side = 0.0;
    for (const std::unique_ptr<Vector2D>& p : outline) side += aboutY ? p->x : p->y;
    const bool movesTowardsPlusZ = aboutY ? side < 0.0 : side >= 0.0;
    for (std::size_t i : OrientedOutline(outline, movesTowardsPlusZ)) AddVertex(outline[i]->x, outline[i]->y, 0.0f);

    const bool caps = span != 360.0f;
    std::vector<std::uint16_t> cap(static_cast<std::size_t>(n));
    if (caps) {
        for (int i = 0; i < n; ++i) cap[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        AppendFacet(cap);
    }
    for (int i = 1; i < n; ++i) AddEdge(i, i - 1);
    AddEdge(n - 1, 0);
    if (caps) ReverseFacet(0);  // the start cap faces against the sweep

    const float step = span / static_cast<float>(f);  // degrees
    Transform T;
    T.SetFixedAngles(aboutY ? Vector(0, step, 0) : Vector(step, 0, 0));
    int first = 0;
    int last = n - 1;
    for (int k = 0; k < f; ++k) {
        const int end = SweepRing(first, last, T);
        first = last + 1;
        last = end;
    }
    if (caps) {
        for (int i = 0; i < n; ++i) cap[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(last - n + 1 + i);
        AppendFacet(cap);
    }
    return Place();
}

void Rotation::Scale(float factor) {
    ScaleOutline(outline, factor);
    Blob::Scale(factor);
    Regenerate();
}

void Rotation::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void Rotation::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Rotation::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    std::fputs(platform::Format("Rotation::  %f   %d   %d span facets flag\n", span, static_cast<int>(facetCount),
                                static_cast<int>(axis))
                   .c_str(),
               stream);
    WriteOutline(stream, outline);
}
