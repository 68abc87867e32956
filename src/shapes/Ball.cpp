/*
 * Builds a sphere mesh from a radius and two facet counts. Regenerate lays down a half circle of
 * vertices with their normals, then sweeps it round the X axis ring by ring. Scaling changes the
 * parameters first and then rebuilds the mesh from them.
 */
#include "shapes/Ball.h"

#include <cmath>
#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Ball, "Ball", 0)

void Ball::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(radius);
    ar.Word(thetaFacets);
    ar.Word(phiFacets);
    if (ar.IsLoading()) FinishLoadingShape(*this, {radius});
}

int Ball::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Ball>();
    copy->radius = radius;
    copy->thetaFacets = thetaFacets;
    copy->phiFacets = phiFacets;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Ball::Regenerate() {
    ClearGeometry();
    // The raised counts are written back to the fields, so they are also what a later Serialize
    // stores.
    if (thetaFacets < 3) thetaFacets = 3;
    if (phiFacets < 3) phiFacets = 3;
    const int t = thetaFacets;
    const int p = phiFacets;
    // Both factors can reach 65536, and their product does not fit an int, so they are widened
    // before multiplying. The default counts 5 and 10 need 11 × 6 = 66 vertices.
    if (RefuseOversizeMesh(*this, static_cast<std::size_t>(p + 1) * static_cast<std::size_t>(t + 1))) return false;

    // The half circle from (R, 0, 0) over +y to (−R, 0, 0); the angle is
    // advanced in single precision, one step per point.
    const float step = 180.0f / static_cast<float>(t);
    float a = 0.0f;
    for (int i = 0; i <= t; ++i) {
        const double radians = static_cast<double>(a) * platform::DegToRad;
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        const int v = AddVertex(radius * c, radius * s, 0.0f);
        // On a sphere about the origin the unit direction of a point is its normal, whatever the
        // radius.
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(c, s, 0.0f));
        a += step;
    }

    const Transform turn(360.0f / static_cast<float>(p), 0.0f, 0.0f);
    int last = t;
    // Each ring has t + 1 consecutive vertices, so last - t is its first. With t = 5 the first
    // sweep starts from vertices 0 to 5, and the index returned becomes the end of the next ring
    // to sweep.
    for (int k = 0; k < p; ++k) last = SweepRing(last - t, last, turn);

    smoothFlags.assign(facets.size(), 1);
    return Place();
}

void Ball::Scale(float factor) {
    // Must precede Regenerate, which discards the vertices and computes new ones from the radius.
    radius *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void Ball::ScaleFacets(float factor) {
    thetaFacets = ScaledFacetCount(thetaFacets, factor);
    phiFacets = ScaledFacetCount(phiFacets, factor);
    Regenerate();
}

void Ball::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Ball::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("Ball::\n     %f   %d   %d   radius, theta facets,phi facets\n", radius,
                                              static_cast<int>(thetaFacets), static_cast<int>(phiFacets));
    std::fputs(line.c_str(), stream);
}
