/*
 * Builds a bent pipe wall by sweeping a closed cross-section ring about the Y axis in equal steps.
 * Regenerate closes the start of the ring with quads, lets each SweepRing call carry the ring one
 * step further, and closes the far end with quads wound the other way. Smoothing flags are pushed
 * in the order the facets are added, so a change to one sequence must be matched in the other.
 */
#include "shapes/Elbow.h"

#include <cmath>
#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Elbow, "Elbow", 0)

void Elbow::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(outerDiameter);
    ar.Float(wall);
    ar.Float(pipeSpan);
    ar.Float(curvatureRadius);
    // The facet count is stored between the curvature radius and the pipe theta, unlike the order
    // of the members; moving it would misread existing records.
    ar.Word(facetCount);
    ar.Float(pipeTheta);
    ar.Float(curvatureSpan);
    ar.Word(curvatureFacets);
    if (ar.IsLoading())
        FinishLoadingShape(*this, {outerDiameter, wall, pipeSpan, curvatureRadius, pipeTheta, curvatureSpan});
}

int Elbow::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Elbow>();
    copy->outerDiameter = outerDiameter;
    copy->wall = wall;
    copy->pipeSpan = pipeSpan;
    copy->pipeTheta = pipeTheta;
    copy->curvatureRadius = curvatureRadius;
    copy->curvatureSpan = curvatureSpan;
    copy->facetCount = facetCount;
    copy->curvatureFacets = curvatureFacets;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Elbow::Regenerate() {
    ClearGeometry();
    // Raised counts are written back to the fields, so a later save or copy carries the 3 and not
    // the smaller number.
    if (facetCount < 3) facetCount = 3;
    if (curvatureFacets < 3) curvatureFacets = 3;
    const int f = facetCount;
    const int g = curvatureFacets;
    // Both arcs keep their two end points, f + 1 each: 8 segments give a ring of 18, and 8 sweep
    // steps need 9 such rings, 162 vertices.
    const int ring = 2 * f + 2;
    // The factors are widened before they are multiplied, because two counts of 65535 give 131072
    // × 65536, too much for a 32-bit int.
    if (RefuseOversizeMesh(*this, static_cast<std::size_t>(ring) * static_cast<std::size_t>(g + 1))) return false;

    const float R = outerDiameter / 2;
    const float Ri = R - wall;
    const float Rc = curvatureRadius;
    // Radians, held in single precision.
    const float dTheta = static_cast<float>(static_cast<double>(pipeSpan / static_cast<float>(f)) * platform::DegToRad);
    const float theta0 = static_cast<float>(static_cast<double>(pipeTheta) * platform::DegToRad);

    // The section's centre is at (Rc, Rc): the bend turns about the Y axis,
    // and the whole elbow stands Rc above the XZ plane.
    auto addArcPoint = [&](float r, float theta, float normalSign) {
        const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
        const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
        const int v = AddVertex(r * c + Rc, r * s + Rc, 0.0f);
        // A sign of -1 turns the inner arc's normals toward the section's centre, out of the wall
        // and into the bore.
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(normalSign * c, normalSign * s, 0.0f));
    };
    // The outer arc from theta0 down through the span, then the inner arc
    // back up to theta0.
    for (int i = 0; i <= f; ++i) addArcPoint(R, theta0 - static_cast<float>(i) * dTheta, 1.0f);
    // The inner arc starts at the angle where the outer one stopped, so points f and f + 1 are
    // joined by a radial edge; with the default angles that is at -180 degrees.
    const float lowest = theta0 - static_cast<float>(f) * dTheta;
    for (int i = 0; i <= f; ++i) addArcPoint(Ri, lowest + static_cast<float>(i) * dTheta, -1.0f);

    const int m = ring - 1;
    for (int t = 0; t < f; ++t) {
        // Outer point t and inner point m - t share an angle, so each quad spans the wall; for f =
        // 8 the first one joins 17, 16, 1 and 0.
        AddQuad(m - t, m - t - 1, t + 1, t);
        smoothFlags.push_back(0);
    }

    // Each sweep adds the outer segments, the radial side at theta0 − span,
    // the inner segments and the radial side at theta0.
    const Transform turn(0.0f, curvatureSpan / static_cast<float>(g), 0.0f);
    int last = m;
    for (int k = 0; k < g; ++k) {
        // The range passed in is the newest ring, and the returned index becomes the end of the
        // range for the next step.
        last = SweepRing(last - m, last, turn);
        smoothFlags.insert(smoothFlags.end(), static_cast<std::size_t>(f), 1);
        smoothFlags.push_back(0);
        smoothFlags.insert(smoothFlags.end(), static_cast<std::size_t>(f), 1);
        smoothFlags.push_back(0);
    }

    const int first = last - m;
    for (int t = 0; t < f; ++t) {
        // The corners run in the reverse order of the start face, so that the two end faces look
        // opposite ways.
        AddQuad(first + t, first + t + 1, last - t - 1, last - t);
        smoothFlags.push_back(0);
    }
    return Place();
}

void Elbow::Scale(float factor) {
    outerDiameter *= factor;
    wall *= factor;
    curvatureRadius *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void Elbow::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void Elbow::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Elbow::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("Elbow::  %f %f %f %f %d OD wall theta len facets\n", outerDiameter, wall, pipeSpan,
                         curvatureRadius, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
