#include "shapes/Sphere.h"

#include <cmath>
#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(Sphere, "Sphere", 2)

void Sphere::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    SerializeShapeVersion(ar, kVersion);
    ar.Float(radius);
    ar.Float(wall);
    ar.Float(theta);
    ar.Float(phi);
    ar.Word(thetaFacets);
    ar.Word(phiFacets);
    if (ar.IsLoading()) FinishLoadingShape(*this, {radius, wall, theta, phi});
}

int Sphere::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<Sphere>();
    copy->radius = radius;
    copy->wall = wall;
    copy->theta = theta;
    copy->phi = phi;
    copy->thetaFacets = thetaFacets;
    copy->phiFacets = phiFacets;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool Sphere::Regenerate() {
    ClearGeometry();
    if (thetaFacets < 3) thetaFacets = 3;
    if (phiFacets < 3) phiFacets = 3;
    const int t = thetaFacets, p = phiFacets;
    const int n = 2 * (t + 1);  // the ring: outer arc out, inner arc back
    if (RefuseOversizeMesh(*this, static_cast<std::size_t>(n) * (static_cast<std::size_t>(p) + 1))) return false;

    const float dt = theta / static_cast<float>(t);  // degrees
    const float dp = phi / static_cast<float>(p);    // degrees
    const float inner = radius - wall;
    const bool closed = phi == 360.0f;

    // One running angle, in degrees: up the outer arc, then back down the
    // inner one, so ring vertex n - 1 - k lies beside ring vertex k.
    float angle = 0.0f;
    auto ringPoint = [&](float r, float sign) {
        const double radians = static_cast<double>(angle) * platform::DegToRad;
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        const int v = AddVertex(r * c, r * s, 0.0f);
        vertices[static_cast<std::size_t>(v)].SetNormal(Vector(sign * c, sign * s, 0.0f));
    };
    for (int k = 0; k <= t; ++k) {
        ringPoint(radius, 1.0f);
        angle += dt;
    }
    for (int k = 0; k <= t; ++k) {
        angle -= dt;
        ringPoint(inner, -1.0f);  // its normal points toward the centre
    }

    if (!closed) {
        // The start cap in the XY plane, between the arcs.
        for (int k = 0; k < t; ++k) {
            smoothFlags.push_back(0);
            AddQuad(n - 1 - k, n - 2 - k, k + 1, k);
        }
    }
    // About +X, turning +Y toward +Z.
    const Transform T(dp, 0.0f, 0.0f);
    int first = 0, last = n - 1;
    for (int k = 0; k < p; ++k) {
        const int end = SweepRing(first, last, T);
        first = last + 1;
        last = end;
    }
    // Every swept quad, the flat end at the angle theta among them.
    smoothFlags.insert(smoothFlags.end(), static_cast<std::size_t>(p) * static_cast<std::size_t>(n), 1);
    if (!closed) {
        // The end cap on the final ring.
        for (int k = 0; k < t; ++k) {
            AddQuad(first + k, first + k + 1, last - k - 1, last - k);
            smoothFlags.push_back(0);
        }
    }
    return Place();
}

void Sphere::Scale(float factor) {
    radius *= factor;
    wall *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void Sphere::ScaleFacets(float factor) {
    thetaFacets = ScaledFacetCount(thetaFacets, factor);
    phiFacets = ScaledFacetCount(phiFacets, factor);
    Regenerate();
}

void Sphere::OpenEditDialog() { OpenShapeEditDialog(*this); }

void Sphere::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line =
        platform::Format("Sphere::  %f  %f  %f  %f  %d  %d rad, wall, theta, phi, fac t, fac p\n", radius, wall,
                         theta, phi, static_cast<int>(thetaFacets), static_cast<int>(phiFacets));
    std::fputs(line.c_str(), stream);
}
