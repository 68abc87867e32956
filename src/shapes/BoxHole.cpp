#include "shapes/BoxHole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Transform.h"
#include "platform/DegToRad.h"
#include "platform/NumberText.h"
#include "shapes/ShapeFamily.h"

ARMIVO_REGISTER_CLASS(BoxHole, "BoxHole", 2)

namespace {

// The most sweep steps in 45 degrees. A theta near zero asks for ever finer
// steps; beyond this many the step count would overflow, while the swept
// sector is the same with any step, so the count is held here.
constexpr double kMaxStepsPer45 = 16777216.0;

// Where the ray from the X axis at angle a (degrees) meets the square of
// half side w, as (y, z).
void SquarePoint(float a, float w, float& y, float& z) {
    const double t = std::tan(static_cast<double>(a) * platform::DegToRad);
    if (a <= 45.0f || a >= 315.0f) {
        y = w;
        z = static_cast<float>(w * t);
    } else if (a <= 135.0f) {
        y = static_cast<float>(w / t);
        z = w;
    } else if (a <= 225.0f) {
        y = -w;
        z = static_cast<float>(-w * t);
    } else {
        y = static_cast<float>(-w / t);
        z = -w;
    }
}

}  // namespace

void BoxHole::Serialize(platform::Archive& ar) {
    Blob::Serialize(ar);
    const std::uint8_t version = SerializeShapeVersion(ar, kVersion);
    ar.Float(holeDiameter);
    ar.Float(boxWidth);
    ar.Float(theta);
    ar.Float(length);
    ar.Word(facetCount);
    if (ar.IsLoading()) {
        // The first form of the record kept theta in radians.
        if (version == 0) theta = static_cast<float>(theta / platform::DegToRad);
        FinishLoadingShape(*this, {holeDiameter, boxWidth, theta, length});
    }
}

int BoxHole::Reproduce(std::vector<std::unique_ptr<Blob>>& objects) {
    auto copy = std::make_unique<BoxHole>();
    copy->holeDiameter = holeDiameter;
    copy->boxWidth = boxWidth;
    copy->theta = theta;
    copy->length = length;
    copy->facetCount = facetCount;
    return AppendReproduction(*this, std::move(copy), objects);
}

bool BoxHole::Regenerate() {
    ClearGeometry();
    const bool full = theta == 360.0f;
    if (facetCount < 3) facetCount = 3;
    // A sweep of no angle (or a negative one) has no ring to sweep to; the
    // step below would divide by it.
    if (!(theta > 0.0f)) return true;

    // The step divides 45 degrees, so the square's corners fall on rings:
    // k steps of 45/k, k one more than the facet widths that fit in 45.
    const float perFacet = theta / static_cast<float>(facetCount);
    const double k =
        std::clamp(std::trunc(static_cast<double>(45.0f / perFacet)) + 1.0, -kMaxStepsPer45, kMaxStepsPer45);
    const float step = 45.0f / static_cast<float>(k);
    const double steps = std::trunc(static_cast<double>(theta / step));
    // A theta of the wrong sign for its step (or a step of no size) sweeps nothing.
    if (!std::isfinite(step) || !(steps >= 0.0)) return true;
    constexpr double kRingsThatFit = static_cast<double>(kMaxShapeVertices / 4);
    const std::size_t rings = steps + 2.0 <= kRingsThatFit ? static_cast<std::size_t>(steps) + 2 : kMaxShapeVertices;
    if (RefuseOversizeMesh(*this, 4 * rings)) return false;

    const int m = static_cast<int>(steps);
    const float rest = theta - static_cast<float>(m) * step;
    const float r = holeDiameter / 2;
    const float w = boxWidth / 2;
    // The outer corners start on the circle through the square's corners.
    const float corner = static_cast<float>(w / std::cos(45.0 * platform::DegToRad));

    // The cross-section: two points on the hole (normals to the axis) and the
    // two outer corners, at x = length and x = 0.
    const Vector toAxis(0.0f, -1.0f, 0.0f);
    vertices[static_cast<std::size_t>(AddVertex(length, r, 0.0f))].SetNormal(toAxis);
    AddVertex(length, corner, 0.0f);
    AddVertex(0.0f, corner, 0.0f);
    vertices[static_cast<std::size_t>(AddVertex(0.0f, r, 0.0f))].SetNormal(toAxis);

    if (!full) {
        AddQuad(3, 2, 1, 0);
        smoothFlags.push_back(0);
    }
    // Each sweep adds, in ring order, the end face at x = length, the outer
    // face, the end face at x = 0 and the hole face.
    const Transform turn(step, 0.0f, 0.0f);
    const Transform lastTurn(rest, 0.0f, 0.0f);
    int last = 3;
    for (int s = 0; s <= m; ++s) {
        last = SweepRing(last - 3, last, s < m ? turn : lastTurn);
        smoothFlags.insert(smoothFlags.end(), {0, 0, 0, 1});
    }

    // Push the outer corners of every ring onto the square.
    for (int j = 0; j <= m + 1; ++j) {
        const float a = j == m + 1 ? theta : static_cast<float>(j) * step;
        float y = 0.0f, z = 0.0f;
        SquarePoint(a, w, y, z);
        for (int v = 4 * j + 1; v <= 4 * j + 2; ++v) {
            Vector& p = vertices[static_cast<std::size_t>(v)].position;
            p.y = y;
            p.z = z;
        }
    }

    if (!full) {
        const int first = 4 * (m + 1);
        AddQuad(first, first + 1, first + 2, first + 3);
        smoothFlags.push_back(0);
    }
    return Place();
}

void BoxHole::Scale(float factor) {
    holeDiameter *= factor;
    boxWidth *= factor;
    length *= factor;
    Blob::Scale(factor);
    Regenerate();
}

void BoxHole::ScaleFacets(float factor) {
    facetCount = ScaledFacetCount(facetCount, factor);
    Regenerate();
}

void BoxHole::OpenEditDialog() { OpenShapeEditDialog(*this); }

void BoxHole::WriteDescription(std::FILE* stream, int detail) {
    Blob::WriteDescription(stream, detail);
    const std::string line = platform::Format("BoxHole::  %f %f %f %f %d OD wall theta len facets\n", holeDiameter,
                                              boxWidth, theta, length, static_cast<int>(facetCount));
    std::fputs(line.c_str(), stream);
}
