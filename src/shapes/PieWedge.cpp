#include "shapes/PieWedge.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/Pipe.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(PieWedge, "PieWedge", 0)

void PieWedge::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    const std::uint8_t version = SerializeShapeVersion(ar, kVersion);
    ar.Float(diameter);
    ar.Float(length);
    ar.Float(span);
    ar.Word(facetCount);
    if (ar.IsLoading()) {
        if (version == 0) span = DegreesFromStoredRadians(span);
        FinishLoadingShape(*this, {diameter, length, span});
    }
}

int PieWedge::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<PieWedge>();
    copy->diameter = diameter;
    copy->span = span;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool PieWedge::Regenerate() {
    ClearGeometry();
    if (facetCount < 3) facetCount = 3;
    const int f = facetCount;
    const int n = f + 2;  // the arc's f + 1 points and the centre
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(n))) return false;

    const float r = diameter * 0.5f;
    const float step = span / static_cast<float>(f);  // degrees
    float angle = 0.0f;                               // degrees, a running sum
    for (int k = 0; k <= f; ++k) {
        const double radians = static_cast<double>(angle) * platform::DegToRad;
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        const int v = AddVertex(r * c, r * s, 0.0f);
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
        angle += step;
    }
    AddVertex(0.0f, 0.0f, 0.0f);  // the centre has no normal of its own

    // A ring that faces against the extrusion (a negative span or length) is
    // turned first; its flat sides then start the ring's sides rather than
    // end them.
    const Vector along(0.0f, 0.0f, length);
    Vector facing;
    RingNormal(0, facing);
    const bool turned = facing.Dot(along) < 0.0f;
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // Facet 0 is the bottom, the side starting at ring vertex k is facet k + 1
    // and the last facet is the top. The two flat sides meet at the centre.
    smoothFlags.assign(facets.size(), 1);
    const std::size_t flat[] = {0, static_cast<std::size_t>(turned ? 1 : n - 1), static_cast<std::size_t>(n),
                                static_cast<std::size_t>(n + 1)};
    for (std::size_t i : flat)
        if (i < smoothFlags.size()) smoothFlags[i] = 0;
    return Place();
}

void PieWedge::Scale(float factor) {
    diameter *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void PieWedge::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void PieWedge::OpenEditDialog() { OpenShapeEditDialog(*this); }

void PieWedge::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("PieWedge::   %f   %f  %f   %d  dia, length, span, facets\n", diameter,
                                              length, span, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
