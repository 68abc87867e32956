#include "shapes/CylinderSlice.h"

#include <cmath>
#include <string>

#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(CylinderSlice, "CylinderSlice", 0)

void CylinderSlice::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(radius);
    ar.Float(length);
    ar.Float(cutRadius);
    ar.Word(facetCount);
    if (ar.IsLoading()) FinishLoadingShape(*this, {radius, length, cutRadius});
}

int CylinderSlice::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<CylinderSlice>();
    copy->radius = radius;
    copy->cutRadius = cutRadius;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool CylinderSlice::Regenerate() {
    ClearGeometry();
    if (facetCount < 3) facetCount = 3;
    const int n = facetCount;
    if (RefuseOversizeMesh(*this, 2 * static_cast<std::size_t>(n + 1))) return false;

    // A circle of no radius (or a negative one) has no arc: no mesh, and the
    // cut radius is left as it is.
    if (!(radius > 0.0f)) return true;
    const float R = radius;
    if (cutRadius > 0.0f && cutRadius > R) cutRadius = R;
    if (cutRadius < 0.0f && -cutRadius > R) cutRadius = -R;
    const float c = cutRadius;

    // The arc runs from −alpha to 180 + alpha degrees, so that both of its
    // ends lie on the chord.
    const float ratio = c / R;
    const float alpha = static_cast<float>(std::asin(static_cast<double>(ratio)) / platform::DegToRad);
    const float step = (2.0f * alpha + 180.0f) / static_cast<float>(n);
    float a = -alpha;
    for (int i = 0; i <= n; ++i) {
        const double radians = static_cast<double>(a) * platform::DegToRad;
        const float cosA = static_cast<float>(std::cos(radians));
        const float sinA = static_cast<float>(std::sin(radians));
        const int v = AddVertex(R * cosA, R * sinA + c, 0.0f);
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(cosA, sinA, 0.0f));
        a += step;
    }

    const Vector along(0.0f, 0.0f, length);
    FaceRingAlong(*this, along);
    ExtrudeRing(along);

    // The arc segments shade smoothly; the bottom (first), the chord face
    // closing the ring and the top (last) flatly.
    smoothFlags.assign(facets.size(), 1);
    if (smoothFlags.size() >= 3) {
        smoothFlags.front() = 0;
        smoothFlags[smoothFlags.size() - 2] = 0;
        smoothFlags.back() = 0;
    }
    return Place();
}

void CylinderSlice::Scale(float factor) {
    radius *= factor;
    cutRadius *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void CylinderSlice::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void CylinderSlice::OpenEditDialog() { OpenShapeEditDialog(*this); }

void CylinderSlice::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("CylinderSlice::   %f   %f  %f   %d  dia, length, cut radius, facets\n", radius, length,
                         cutRadius, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
