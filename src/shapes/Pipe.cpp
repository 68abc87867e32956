/*
 * Sweeps a four-point cross-section about +X into a straight or tapered tube, and keeps the
 * parameters the mesh is derived from. Scaling and facet changes alter those parameters first and
 * then rebuild the whole mesh through Regenerate, which hands BuildTube the same radius for both
 * ends. Vertices, facets and smoothFlags are filled in one fixed order, since a flag belongs to
 * its facet by position alone.
 */
#include "shapes/Pipe.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Pipe, "Pipe", 2)

float DegreesFromStoredRadians(float radians) {
    const double degrees = radians / platform::DegToRad;
    // The test is negated so that NaN, which fails every comparison, lands here too. 1e37 radians
    // is about 5.7e38 degrees, past the float limit of about 3.4e38, so it comes back infinite.
    if (!(std::fabs(degrees) <= std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
    return static_cast<float>(degrees);
}

bool BuildTube(Blob& shape, float length, float r1, float r2, float wall, float theta,
               std::uint16_t& facetCount) {
    shape.ClearGeometry();
    // An exact comparison: 359.9 and 720 both count as open and get caps.
    const bool closed = theta == 360.0f;
    if (facetCount < 3) facetCount = 3;
    const int f = facetCount;
    // Needs the raised count: 8 steps take 4 * 9 = 36 vertices, because even a closed tube has a
    // separate last ring.
    if (RefuseOversizeMesh(shape, 4 * (static_cast<std::size_t>(f) + 1))) return false;

    const float step = theta / static_cast<float>(f);  // degrees
    // The cross-section: the end at x = length (inner, outer), then the end at
    // x = 0 (outer, inner). The normals stay radial whatever the taper.
    const Vector up(0.0f, 1.0f, 0.0f), down(0.0f, -1.0f, 0.0f);
    const struct {
        Vector point, normal;
    } section[4] = {{Vector(length, r2 - wall, 0.0f), down},
                    {Vector(length, r2, 0.0f), up},
                    {Vector(0.0f, r1, 0.0f), up},
                    {Vector(0.0f, r1 - wall, 0.0f), down}};
    for (const auto& corner : section) {
        const int v = shape.AddVertex(corner.point);
        shape.vertices[static_cast<std::size_t>(v)].SetNormal(corner.normal);
    }
    // Indices of the section's corners, valid because the geometry was cleared before they were
    // added.
    enum { a, b, c, d };

    // One flag per facet, pushed in the order the facets are added: an open tube of 8 steps has 1
    // + 32 + 1 = 34.
    shape.smoothFlags.clear();
    if (!closed) {
        // Wound backwards to face against the sweep; the end cap takes the same corners forwards.
        shape.AddQuad(d, c, b, a);  // the start cap in the XY plane
        shape.smoothFlags.push_back(0);
    }
    // About +X, turning +Y toward +Z.
    const Transform T(step, 0.0f, 0.0f);
    // The ring to sweep from, as an inclusive vertex range: 0 to 3, then 4 to 7, then 8 to 11.
    int first = 0, last = 3;
    for (int k = 0; k < f; ++k) {
        const int end = shape.SweepRing(first, last, T);
        first = last + 1;
        last = end;
        // The annulus at x = length, the outer surface, the annulus at x = 0,
        // the inner surface.
        shape.smoothFlags.insert(shape.smoothFlags.end(), {0, 1, 0, 1});
    }
    if (!closed) {
        shape.AddQuad(last - 3, last - 2, last - 1, last);  // the end cap on the final ring
        shape.smoothFlags.push_back(0);
    }
    return shape.Place();
}

void Pipe::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    const std::uint8_t version = SerializeShapeVersion(ar, kVersion);
    ar.Float(outerDiameter);
    ar.Float(wall);
    ar.Float(theta);
    ar.Float(length);
    ar.Word(facetCount);
    if (ar.IsLoading()) {
        // Must precede the finishing call, which receives theta. A full turn stored as 6.2831855
        // rounds to exactly 360 and so stays closed.
        if (version == 0) theta = DegreesFromStoredRadians(theta);
        FinishLoadingShape(*this, {outerDiameter, wall, theta, length});
    }
}

int Pipe::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Pipe>();
    copy->outerDiameter = outerDiameter;
    copy->wall = wall;
    copy->theta = theta;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Pipe::Regenerate() {
    const float r = outerDiameter * 0.5f;
    return BuildTube(*this, length, r, r, wall, theta, facetCount);
}

void Pipe::Scale(float factor) {
    outerDiameter *= factor;
    wall *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void Pipe::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void Pipe::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Pipe::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("Pipe::  %f %f %f %f %d OD wall theta len facets\n", outerDiameter, wall,
                                              theta, length, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
