/*
 * Builds a faceted cylinder from a diameter, a length and a side count. The mesh is derived data:
 * Regenerate clears it, lays one ring of points at z = 0, and leaves it to shared helpers to
 * orient the ring and extrude it. The scaling methods change the fields first and rebuild last, so
 * that the mesh follows them.
 */
#include "shapes/Cylinder.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Cylinder, "Cylinder", 2)

void Cylinder::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    // Saving and loading run through these same calls, so their order is the record layout.
    ar.Float(diameter);
    ar.Float(length);
    ar.Word(facetCount);
    if (ar.IsLoading()) FinishLoadingShape(*this, {diameter, length});
}

int Cylinder::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Cylinder>();
    copy->diameter = diameter;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Cylinder::Regenerate() {
    ClearGeometry();
    const int n = facetCount;
    if (n < 3) return true;  // no mesh until the count is three or more
    // Two rings of n points are needed, 16 vertices for 8 sides; testing before the first
    // AddVertex means a refusal leaves no partial ring.
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(n))) return false;

    const float r = diameter / 2;
    // The angle is accumulated in single precision, one step per point.
    const float step = static_cast<float>(360.0 / n * platform::DegToRad);
    float theta = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        // With diameter 10 and 8 facets the step is 45 degrees, so the second point lies near
        // (3.54, 3.54).
        const int v = AddVertex(r * c, r * s, 0.0f);
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
        theta += step;
    }

    const Vector along(0.0f, 0.0f, length);
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // The sides shade smoothly, the bottom (first) and top (last) flatly.
    smoothFlags.assign(facets.size(), 1);
    // front() and back() are undefined on an empty vector, hence the test.
    if (!smoothFlags.empty()) {
        smoothFlags.front() = 0;
        smoothFlags.back() = 0;
    }
    return Place();
}

void Cylinder::Scale(float factor) {
    diameter *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void Cylinder::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void Cylinder::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Cylinder::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("Cylinder::   %f   %f   %d  dia, length, facets\n", diameter,
                                              length, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
