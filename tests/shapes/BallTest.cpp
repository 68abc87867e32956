/*
 * Checks the mesh of a ball, which is built by sweeping a half circle of points around the x axis.
 * The tests set the two facet counts and the radius, call Regenerate and then inspect the result:
 * the element counts and limits, the position and normal of the points, and the direction of the
 * facets together with the enclosed volume. Regenerate may raise the facet counts held by the
 * shape, so these are read back after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/Ball.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::ExpectNear;

// Theta counts the steps along the half circle, phi the steps of the sweep around the axis.
std::unique_ptr<Ball> Make(std::uint16_t theta, std::uint16_t phi, float radius = 20) {
    auto b = std::make_unique<Ball>();
    b->thetaFacets = theta;
    b->phiFacets = phi;
    b->radius = radius;
    return b;
}

TEST(BallMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t theta, phi;
        std::uint16_t heldTheta, heldPhi;  // the counts the shape holds afterwards
        bool built;
    };
    // Counts below 3 are raised to 3. The vertices number (phi + 1) * (theta + 1): 257 * 255 =
    // 65535 is accepted, while 258 * 255 = 65790 is refused and leaves the counts as they were.
    const Case cases[] = {
        {"default", 5, 10, 5, 10, true},
        {"theta facets of 2 are raised to 3", 2, 10, 3, 10, true},
        {"phi facets of 0 are raised to 3", 5, 0, 5, 3, true},
        {"both of 0", 0, 0, 3, 3, true},
        {"65535 vertices fit", 254, 256, 254, 256, true},
        {"one more sweep is refused", 254, 257, 254, 257, false},
        {"largest counts are refused", 65535, 65535, 65535, 65535, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        // A new host for each case, so the status texts checked below come from this case alone.
        platform::ScopedHost scoped(host);
        auto b = Make(c.theta, c.phi);
        EXPECT_EQ(b->Regenerate(), c.built);
        EXPECT_EQ(b->thetaFacets, c.heldTheta);
        EXPECT_EQ(b->phiFacets, c.heldPhi);
        const std::size_t t = c.heldTheta, p = c.heldPhi;
        if (c.built) {
            // Vertices, edges and facets, with four edges per facet. The default of 5 and 10 gives
            // 11 * 6 = 66 vertices, 240 edges and 60 facets.
            shapecheck::ExpectCounts(*b, {(p + 1) * (t + 1), 4 * p * (t + 1), p * (t + 1)});
            EXPECT_EQ(b->smoothFlags, std::vector<std::uint8_t>(p * (t + 1), 1));
            EXPECT_TRUE(host.statusTexts.empty());
        } else {
            shapecheck::ExpectCounts(*b, {0, 0, 0});
            EXPECT_EQ(host.statusTexts, std::vector<std::string>{kShapeMeshTooLargeText});
        }
    }
}

TEST(BallMesh, PointsOnTheSphereWithRadialNormals) {
    auto b = Make(5, 10);
    ASSERT_TRUE(b->Regenerate());
    const double degree = std::acos(-1.0) / 180;
    // Both loops include their upper end. With j = 10 the sweep reaches 360 degrees, so the first
    // half circle is repeated as separate vertices.
    for (int j = 0; j <= 10; ++j) {
        const double phi = 36.0 * j * degree;
        for (int i = 0; i <= 5; ++i) {
            SCOPED_TRACE(6 * j + i);
            const double a = 36.0 * i * degree;
            const float x = static_cast<float>(std::cos(a));
            const float y = static_cast<float>(std::sin(a) * std::cos(phi));
            const float z = static_cast<float>(std::sin(a) * std::sin(phi));
            // Each half circle takes 6 consecutive vertices, so j = 2 and i = 3 is vertex 15. The
            // point on the unit sphere is the expected normal and, times the radius of 20, the
            // expected position.
            const Bpoint& v = b->vertices[static_cast<std::size_t>(6 * j + i)];
            ExpectNear(v.position, 20 * x, 20 * y, 20 * z, 1e-3f);
            ASSERT_TRUE(v.normal && v.worldNormal);
            ExpectNear(*v.normal, x, y, z, 1e-5f);
        }
    }
    // The half circle runs from (R, 0, 0) to (−R, 0, 0); the last ring lies on the first.
    ExpectNear(b->vertices[0].position, 20, 0, 0);
    // The end of the half circle, at i = 5 and 180 degrees.
    ExpectNear(b->vertices[5].position, -20, 0, 0);
    for (int i = 0; i <= 5; ++i)
        ExpectNear(b->vertices[static_cast<std::size_t>(60 + i)].position,
                   b->vertices[static_cast<std::size_t>(i)].position.x,
                   b->vertices[static_cast<std::size_t>(i)].position.y,
                   b->vertices[static_cast<std::size_t>(i)].position.z, 1e-3f);
}

TEST(BallMesh, FacetsFaceOutward) {
    struct Case {
        const char* what;
        std::unique_ptr<Ball> shape;
    };
    Case cases[] = {
        {"default", Make(5, 10)},
        {"coarsest", Make(3, 3)},
        {"fine", Make(24, 36, 1.5f)},
        {"placed", Make(7, 9, 4)},
    };
    // Index 3 is the placed case. This and the last check, which uses index 2, depend on the order
    // of the table.
    cases[3].shape->position = Vector(10, -20, 30);
    cases[3].shape->orientation = Vector(45, 45, 45);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->Regenerate());
        shapecheck::ExpectFacesOutward(*c.shape);
        // Inside the sphere, and most of it for fine counts.
        const double r = c.shape->radius;
        // The vertices lie on the sphere and the facets cut straight across between them, so the
        // mesh must enclose less than the sphere does.
        const double sphere = 4.0 / 3 * std::acos(-1.0) * r * r * r;
        EXPECT_LT(shapecheck::SignedVolume(*c.shape), sphere);
    }
    // Relies on the loop above having built the fine mesh; with 24 and 36 facets it has to fill
    // more than 98 percent of the sphere.
    EXPECT_GT(shapecheck::SignedVolume(*cases[2].shape), 0.98 * 4.0 / 3 * std::acos(-1.0) * 1.5 * 1.5 * 1.5);
}

}  // namespace
