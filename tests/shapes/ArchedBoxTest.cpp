#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/ArchedBox.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::ExpectNear;

std::unique_ptr<ArchedBox> Make(std::uint16_t facets, float depth = 4, float wid1 = 3, float wid2 = 7) {
    auto b = std::make_unique<ArchedBox>();
    b->facetCount = facets;
    b->depth = depth;
    b->wid1 = wid1;
    b->wid2 = wid2;
    return b;
}

TEST(ArchedBoxMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t facets;
        std::uint16_t held;  // the count the shape holds afterwards
        std::size_t ring;    // points of the outline; 0: no mesh
    };
    const Case cases[] = {
        {"default", 5, 5, 8},
        {"count of 1 is raised to 2", 1, 2, 5},
        {"count of 0 is raised to 2", 0, 2, 5},
        {"largest count that fits", 32764, 32764, 32767},
        {"one more is refused", 32765, 32765, 0},
        {"largest count is refused", 65535, 65535, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto b = Make(c.facets);
        EXPECT_EQ(b->Regenerate(), c.ring != 0);
        EXPECT_EQ(b->facetCount, c.held);
        // The outline's edges, then four per side; bottom, sides, top.
        shapecheck::ExpectCounts(*b, {2 * c.ring, 5 * c.ring, c.ring ? c.ring + 2 : 0});
        EXPECT_EQ(host.statusTexts.size(), c.ring ? 0u : 1u);
    }
}

TEST(ArchedBoxMesh, OutlineNormalsAndSmoothFlags) {
    struct Case {
        const char* what;
        std::unique_ptr<ArchedBox> shape;
        float top;  // z of the second ring
        std::vector<std::uint8_t> smooth;
    };
    Case cases[] = {
        {"default", Make(5), 4, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        // The ring is turned to face −Z: the straight end and the upper side
        // come first, the arch runs back down, the lower side closes the ring.
        {"negative depth", Make(5, -4), -4, {0, 0, 0, 1, 1, 1, 1, 1, 0, 0}},
        {"two segments", Make(2), 4, {0, 1, 1, 0, 0, 0, 0}},
    };
    const double degree = std::acos(-1.0) / 180;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchedBox& b = *c.shape;
        ASSERT_TRUE(b.Regenerate());
        EXPECT_EQ(b.smoothFlags, c.smooth);
        const int n = b.facetCount;
        const std::size_t ring = static_cast<std::size_t>(n + 3);
        ASSERT_EQ(b.vertices.size(), 2 * ring);
        for (std::size_t k = 0; k < ring; ++k) {
            SCOPED_TRACE(k);
            // The outline as built, whichever way it was turned afterwards.
            const std::size_t built = c.top > 0 ? k : ring - 1 - k;
            const Bpoint& bottom = b.vertices[k];
            const Bpoint& top = b.vertices[k + ring];
            ExpectNear(top.position, bottom.position.x, bottom.position.y, c.top);
            EXPECT_EQ(bottom.position.z, 0);
            if (built == ring - 2) {
                ExpectNear(bottom.position, 0, 7, 0);
            } else if (built == ring - 1) {
                ExpectNear(bottom.position, 0, 0, 0);
            } else {
                const double a = (-90 + 180.0 * static_cast<double>(built) / n) * degree;
                const float cosA = static_cast<float>(std::cos(a)), sinA = static_cast<float>(std::sin(a));
                ExpectNear(bottom.position, 1.5f * cosA + 10, 1.5f * sinA + 3.5f, 0);
                ASSERT_TRUE(bottom.normal && bottom.worldNormal && top.normal);
                ExpectNear(*bottom.normal, cosA, sinA, 0, 1e-5f);
                ExpectNear(*top.normal, cosA, sinA, 0, 1e-5f);
                EXPECT_NE(bottom.normal.get(), top.normal.get());
                continue;
            }
            EXPECT_FALSE(bottom.normal);
            EXPECT_FALSE(top.normal);
        }
    }
}

TEST(ArchedBoxMesh, FacetsFaceOutward) {
    const double arch = 0.5 * 1.5 * 1.5 * 5 * std::sin(36 * std::acos(-1.0) / 180);
    struct Case {
        const char* what;
        std::unique_ptr<ArchedBox> shape;
        double volume;  // 0: not checked
    };
    Case cases[] = {
        // The trapezoid up to the arch's centre and the half of a ten-sided polygon.
        {"default", Make(5), 4 * (10 * (3 + 7) / 2.0 + arch)},
        {"negative depth", Make(5, -4), 4 * (10 * (3 + 7) / 2.0 + arch)},
        {"sides tangent to the arch", Make(9, 2, 7, 7), 0},
        {"two segments", Make(2), 0},
        {"placed", Make(12, 3), 0},
    };
    cases[4].shape->position = Vector(-5, 8, 1);
    cases[4].shape->orientation = Vector(-40, 15, 75);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->Regenerate());
        shapecheck::ExpectFacesOutward(*c.shape);
        if (c.volume != 0) {
            EXPECT_NEAR(shapecheck::SignedVolume(*c.shape), c.volume, 1e-4 * c.volume);
        }
    }
    // With the arch as wide as the end, the sides are straight and parallel.
    auto b = Make(9, 2, 7, 7);
    b->Regenerate();
    ExpectNear(b->vertices[0].position, 10, 0, 0);
    ExpectNear(b->vertices[9].position, 10, 7, 0);
}

}  // namespace
