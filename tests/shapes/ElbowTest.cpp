/*
 * Checks the mesh an Elbow builds by sweeping the section of a pipe wall about the Y axis. Each
 * section lists its outer arc and then its inner arc in the opposite direction, which makes 2 * f
 * + 2 points for f facets, and g sweep steps need g + 1 sections. Make prepares a shape, a test
 * may change further fields, and Regenerate then builds the mesh that the test compares with
 * computed points, flags and counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/Elbow.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::ExpectNear;

// Leaves the wall, the curvature span and the pose at the shape's own values; tests that need
// others set them before Regenerate.
std::unique_ptr<Elbow> Make(std::uint16_t facets, std::uint16_t curvatureFacets, float pipeSpan = 180,
                            float pipeTheta = 0) {
    auto e = std::make_unique<Elbow>();
    e->facetCount = facets;
    e->curvatureFacets = curvatureFacets;
    e->pipeSpan = pipeSpan;
    e->pipeTheta = pipeTheta;
    return e;
}

// Start face, per sweep the outer segments, a radial side, the inner
// segments and the other radial side, end face.
std::vector<std::uint8_t> ElbowFlags(std::size_t f, std::size_t g) {
    // For f = g = 8 this gives 8 + 8 * 18 + 8 = 160 flags, one per facet: the end faces and the
    // radial sides are flat, the outer and inner segments smooth.
    std::vector<std::uint8_t> flags(f, 0);
    for (std::size_t k = 0; k < g; ++k) {
        flags.insert(flags.end(), f, 1);
        flags.push_back(0);
        flags.insert(flags.end(), f, 1);
        flags.push_back(0);
    }
    flags.insert(flags.end(), f, 0);
    return flags;
}

TEST(ElbowMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t f, g;
        std::uint16_t heldF, heldG;  // the counts the shape holds afterwards
        bool built;
    };
    // With 3 facets a section has 8 points, so 8190 steps give 8 * 8191 = 65528 vertices and 8191
    // steps would give 65536. The largest counts would need 131072 * 65536 = 2^33 vertices, a
    // product that wraps to 0 in 32 bits, so the limit has to be tested in a wider type.
    const Case cases[] = {
        {"default", 8, 8, 8, 8, true},
        {"counts of 2 and 0 are raised to 3", 2, 0, 3, 3, true},
        {"largest bend that fits", 3, 8190, 3, 8190, true},
        {"one more step is refused", 3, 8191, 3, 8191, false},
        {"largest counts are refused", 65535, 65535, 65535, 65535, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto e = Make(c.f, c.g);
        EXPECT_EQ(e->Regenerate(), c.built);
        EXPECT_EQ(e->facetCount, c.heldF);
        EXPECT_EQ(e->curvatureFacets, c.heldG);
        // Built from the held counts, since the mesh follows the raised values and not the ones
        // passed in.
        const std::size_t f = c.heldF, g = c.heldG, ring = 2 * f + 2;
        if (c.built) {
            shapecheck::ExpectCounts(*e, {ring * (g + 1), 4 * ring * g, 2 * f + g * ring});
            EXPECT_EQ(e->smoothFlags, ElbowFlags(f, g));
            EXPECT_TRUE(host.statusTexts.empty());
        } else {
            shapecheck::ExpectCounts(*e, {0, 0, 0});
            EXPECT_EQ(host.statusTexts, std::vector<std::string>{kShapeMeshTooLargeText});
        }
    }
}

TEST(ElbowMesh, SectionAroundItsCentreAndTheBend) {
    const double degree = std::acos(-1.0) / 180;
    struct Case {
        const char* what;
        float pipeTheta, wall;
    };
    const Case cases[] = {
        {"below the centre", 0, 1},
        {"turned by the pipe theta", 40, 1},
        {"a wall of half the diameter puts the inner arc on the centre", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = Make(8, 8, 180, c.pipeTheta);
        e->wall = c.wall;
        ASSERT_TRUE(e->Regenerate());
        ASSERT_EQ(e->vertices.size(), 162u);
        // The section's centre is (20, 20); the outer arc runs from the pipe
        // theta down through 180 degrees, the inner arc back up.
        for (int i = 0; i <= 8; ++i) {
            SCOPED_TRACE(i);
            // The arcs run in opposite directions: at pipe theta 0 the outer one goes from 0 to
            // -180 degrees and the inner one from -180 back to 0. Inner point 8 therefore faces
            // outer point 0 across the wall.
            const double down = (c.pipeTheta - 22.5 * i) * degree;
            const double up = (c.pipeTheta - 180 + 22.5 * i) * degree;
            const float cd = static_cast<float>(std::cos(down)), sd = static_cast<float>(std::sin(down));
            const float cu = static_cast<float>(std::cos(up)), su = static_cast<float>(std::sin(up));
            // With a wall of 5 this is 0, so the inner points coincide at (20, 20), yet their
            // normals must still have unit length and differ by angle.
            const float inner = 5 - c.wall;
            const Bpoint& outer = e->vertices[static_cast<std::size_t>(i)];
            const Bpoint& in = e->vertices[static_cast<std::size_t>(9 + i)];
            ExpectNear(outer.position, 5 * cd + 20, 5 * sd + 20, 0);
            ExpectNear(in.position, inner * cu + 20, inner * su + 20, 0);
            ASSERT_TRUE(outer.normal && outer.worldNormal && in.normal && in.worldNormal);
            ExpectNear(*outer.normal, cd, sd, 0, 1e-5f);
            // Inner normals point at the section's centre, which is out of the wall's material.
            ExpectNear(*in.normal, -cu, -su, 0, 1e-5f);
            // The last section is turned 45 degrees about Y.
            const Bpoint& end = e->vertices[static_cast<std::size_t>(144 + i)];
            const float x = 5 * cd + 20, s45 = static_cast<float>(std::sin(45 * degree));
            ExpectNear(end.position, x * s45, 5 * sd + 20, -x * s45);
            ExpectNear(*end.normal, cd * s45, sd, -cd * s45, 1e-5f);
        }
    }
    // With pipe theta 0 the section is the half below its centre.
    auto e = Make(8, 8);
    e->Regenerate();
    ExpectNear(e->vertices[4].position, 20, 15, 0);
    // A quad of the start face joins outer points 0 and 1 to inner points 16 and 17. The last quad
    // of the end face does the same with 7, 8, 9 and 10, each raised by 144.
    EXPECT_EQ(e->facets.front(), (std::vector<std::uint16_t>{17, 16, 1, 0}));
    EXPECT_EQ(e->facets.back(), (std::vector<std::uint16_t>{151, 152, 153, 154}));
}

TEST(ElbowMesh, FacetsFaceOutward) {
    struct Case {
        const char* what;
        std::unique_ptr<Elbow> shape;
    };
    Case cases[] = {
        {"default", Make(8, 8)},
        {"closed pipe wall", Make(12, 6, 360)},
        {"narrow section turned", Make(3, 3, 30, 75)},
        {"long bend", Make(8, 20)},
        {"placed", Make(5, 4, 270, -30)},
    };
    // Index 3 is the long bend and 4 the placed one; both must be changed before the loop builds
    // them.
    cases[3].shape->curvatureSpan = 270;
    cases[4].shape->position = Vector(-7, 1, 2);
    cases[4].shape->orientation = Vector(90, 0, -45);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->Regenerate());
        shapecheck::ExpectFacesOutward(*c.shape);
    }
}

}  // namespace
