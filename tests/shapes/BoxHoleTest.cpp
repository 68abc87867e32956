#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/BoxHole.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::ExpectNear;

std::unique_ptr<BoxHole> Make(float theta, std::uint16_t facets, float hole = 6, float width = 10) {
    auto b = std::make_unique<BoxHole>();
    b->theta = theta;
    b->facetCount = facets;
    b->holeDiameter = hole;
    b->boxWidth = width;
    return b;
}

// Smooth flags of s sweeps (end face at x = length, outer face, end face at
// x = 0, hole), between a start and an end face when the sweep is partial.
std::vector<std::uint8_t> SweepFlags(int sweeps, bool partial) {
    std::vector<std::uint8_t> flags;
    if (partial) flags.push_back(0);
    for (int s = 0; s < sweeps; ++s) flags.insert(flags.end(), {0, 0, 0, 1});
    if (partial) flags.push_back(0);
    return flags;
}

TEST(BoxHoleMesh, Counts) {
    struct Case {
        const char* what;
        float theta;
        std::uint16_t facets;
        int sweeps;                // 0: no mesh
        bool partial;              // start and end faces
        std::uint16_t heldFacets;  // the count the shape holds afterwards
        bool built;
    };
    const Case cases[] = {
        // 45 / (360 / 8) + 1 = 2 steps of 22.5 in 45 degrees, 16 steps and a last one of 0.
        {"default", 360, 8, 17, false, 8, true},
        {"quarter", 90, 8, 11, true, 8, true},
        // Steps of 11.25: eight of them and a last one of 10.
        {"sweep that ends between steps", 100, 8, 9, true, 8, true},
        {"count of 0 is raised to 3", 360, 0, 9, false, 3, true},
        {"count of 2 is raised to 3", 180, 2, 5, true, 3, true},
        {"theta of 0 builds nothing", 0, 8, 0, true, 8, true},
        {"theta past a turn, in steps of 45", 405, 8, 10, true, 8, true},
        {"a negative theta builds nothing", -90, 8, 0, true, 8, true},
        {"a negative theta whose steps cannot be formed builds nothing", -400, 3, 0, true, 3, true},
        {"a negative theta that gives no step builds nothing", -135, 3, 0, true, 3, true},
        // Steps of 45 / 2047: 16376 of them and a last one, 16378 rings.
        {"largest count that fits a full turn", 360, 16375, 16377, false, 16375, true},
        {"one more needs 16386 rings and is refused", 360, 16376, 0, false, 16376, false},
        {"largest count is refused", 360, 65535, 0, false, 65535, false},
        {"a huge theta is refused", 1e30f, 8, 0, true, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto shape = Make(c.theta, c.facets);
        BoxHole& b = *shape;
        EXPECT_EQ(b.Regenerate(), c.built);
        EXPECT_EQ(b.facetCount, c.heldFacets);
        EXPECT_EQ(b.theta, c.theta);
        const std::size_t ends = c.sweeps && c.partial ? 2 : 0;
        const std::size_t s = static_cast<std::size_t>(c.sweeps);
        shapecheck::ExpectCounts(b, {c.sweeps ? 4 * (s + 1) : 0, 16 * s, 4 * s + ends});
        if (c.sweeps) {
            EXPECT_EQ(b.smoothFlags, SweepFlags(c.sweeps, c.partial));
        }
        EXPECT_EQ(host.statusTexts,
                  c.built ? std::vector<std::string>{} : std::vector<std::string>{kShapeMeshTooLargeText});
    }
}

TEST(BoxHoleMesh, RingsLieOnTheHoleAndTheSquare) {
    BoxHole b;
    ASSERT_TRUE(b.Regenerate());
    const double degree = std::acos(-1.0) / 180;
    for (int j = 0; j < 18; ++j) {
        SCOPED_TRACE(j);
        const double a = std::min(j, 16) * 22.5 * degree;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const Bpoint* ring = &b.vertices[static_cast<std::size_t>(4 * j)];
        ExpectNear(ring[0].position, 15, 3 * c, 3 * s);
        ExpectNear(ring[3].position, 0, 3 * c, 3 * s);
        for (int h : {0, 3}) {
            ASSERT_TRUE(ring[h].normal && ring[h].worldNormal);
            ExpectNear(*ring[h].normal, 0, -c, -s, 1e-5f);  // toward the axis
        }
        EXPECT_FALSE(ring[1].normal);
        EXPECT_FALSE(ring[2].normal);
        // The outer corners on the square of half side 5, at the ring's angle.
        const Vector& outer = ring[1].position;
        EXPECT_NEAR(std::max(std::fabs(outer.y), std::fabs(outer.z)), 5, 1e-4f);
        EXPECT_NEAR(outer.y * s, outer.z * c, 1e-4f);
        EXPECT_EQ(ring[1].position.x, 15);
        EXPECT_EQ(ring[2].position.x, 0);
        EXPECT_EQ(ring[2].position.y, outer.y);
        EXPECT_EQ(ring[2].position.z, outer.z);
    }
    // The square's corners fall on the rings at 45, 135, 225 and 315 degrees.
    const float corners[4][3] = {{2, 5, 5}, {6, -5, 5}, {10, -5, -5}, {14, 5, -5}};
    for (const auto& k : corners)
        ExpectNear(b.vertices[static_cast<std::size_t>(4 * k[0] + 1)].position, 15, k[1], k[2]);
    // The last ring lies on the one before it: its quads have no area.
    for (int v = 68; v < 72; ++v)
        ExpectNear(b.vertices[static_cast<std::size_t>(v)].position,
                   b.vertices[static_cast<std::size_t>(v - 4)].position.x,
                   b.vertices[static_cast<std::size_t>(v - 4)].position.y,
                   b.vertices[static_cast<std::size_t>(v - 4)].position.z);
}

TEST(BoxHoleMesh, PartialSweepEndsAtTheta) {
    auto shape = Make(100, 8);
    BoxHole& b = *shape;
    ASSERT_TRUE(b.Regenerate());
    // The last ring stands at 100 degrees, on the square's side z = 5.
    const double a = 100 * std::acos(-1.0) / 180;
    ExpectNear(b.vertices[36].position, 15, static_cast<float>(3 * std::cos(a)), static_cast<float>(3 * std::sin(a)));
    ExpectNear(b.vertices[37].position, 15, static_cast<float>(5 / std::tan(a)), 5);
    EXPECT_EQ(b.facets.front(), (std::vector<std::uint16_t>{3, 2, 1, 0}));
    EXPECT_EQ(b.facets.back(), (std::vector<std::uint16_t>{36, 37, 38, 39}));
}

TEST(BoxHoleMesh, FacetsFaceOutward) {
    const double halfStep = 22.5 * std::acos(-1.0) / 180;
    struct Case {
        const char* what;
        std::unique_ptr<BoxHole> shape;
        double volume;  // 0: not checked
    };
    Case cases[] = {
        // The square less the 16-sided hole, times the length.
        {"default", Make(360, 8), 15 * (100 - 0.5 * 9 * 16 * std::sin(halfStep))},
        {"quarter", Make(90, 8), 15 * (25 - 0.5 * 9 * 10 * std::sin(halfStep / 2.5))},
        {"sweep that ends between steps", Make(100, 8), 0},
        {"coarse half", Make(180, 3), 0},
        {"hole as wide as the box", Make(270, 12, 10, 10), 0},
        {"placed", Make(200, 9), 0},
    };
    cases[5].shape->position = Vector(4, -3, 2);
    cases[5].shape->orientation = Vector(30, -60, 120);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->Regenerate());
        shapecheck::ExpectFacesOutward(*c.shape);
        if (c.volume != 0) {
            EXPECT_NEAR(shapecheck::SignedVolume(*c.shape), c.volume, 1e-4 * c.volume);
        }
    }
}

}  // namespace
