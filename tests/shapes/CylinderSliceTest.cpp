/*
 * Checks the mesh a CylinderSlice builds: a cylinder cut by a flat chord face on y = 0, with the
 * circle's centre at (0, cut radius). Make fills in a shape, Regenerate builds it, and the tests
 * then read back both the mesh and the fields, since a rebuild may write corrected values into
 * them. The bottom arc's points come first and the top arc's follow in the same order, so a top
 * point's index is its bottom point's plus the arc's point count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/CylinderSlice.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::ExpectNear;

// Sets the four fields whether or not the caller passes them, so the cases do not lean on the
// shape's own starting values. The mesh is not built yet, which leaves room to place the shape
// before Regenerate.
std::unique_ptr<CylinderSlice> Make(float cut, std::uint16_t facets = 8, float length = 5, float radius = 5) {
    auto s = std::make_unique<CylinderSlice>();
    s->cutRadius = cut;
    s->facetCount = facets;
    s->length = length;
    s->radius = radius;
    return s;
}

TEST(CylinderSliceMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t facets;
        std::uint16_t held;  // the count the shape holds afterwards
        std::size_t ring;    // points of the arc; 0: no mesh
    };
    // An arc of n facets has n + 1 points, and the shape has two arcs: 32766 facets give 2 * 32767
    // = 65534 vertices, while 32767 would give 65536, more than a 16-bit count can hold.
    const Case cases[] = {
        {"default", 8, 8, 9},
        {"count of 1 is raised to 3", 1, 3, 4},
        {"count of 0 is raised to 3", 0, 3, 4},
        {"largest count that fits", 32766, 32766, 32767},
        {"one more is refused", 32767, 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto s = Make(3, c.facets);
        EXPECT_EQ(s->Regenerate(), c.ring != 0);
        EXPECT_EQ(s->facetCount, c.held);
        shapecheck::ExpectCounts(*s, {2 * c.ring, 5 * c.ring, c.ring ? c.ring + 2 : 0});
        if (c.ring) {
            std::vector<std::uint8_t> smooth(c.ring + 2, 1);
            // With 8 facets the ring is 9 and there are 11 flags: the caps at 0 and 10, the chord
            // face at 9, the curved sides at 1 to 8.
            smooth.front() = smooth[c.ring] = smooth.back() = 0;
            EXPECT_EQ(s->smoothFlags, smooth);
        }
        EXPECT_EQ(host.statusTexts.size(), c.ring ? 0u : 1u);
    }
}

TEST(CylinderSliceMesh, ArcBetweenItsEndsOnTheChord) {
    struct Case {
        const char* what;
        float cut;
        float held;        // the cut radius after the rebuild
        double from, to;   // the arc's angles, degrees
    };
    // The arc ends where 5 * sin(a) + cut = 0. A cut of 3 gives sin(a) = -0.6, so the arc runs
    // from -36.87 to 180 + 36.87 degrees. At -5 both ends are 90 degrees and the arc shrinks to
    // one point on the chord.
    const Case cases[] = {
        {"default", 3, 3, -36.869897645844, 216.869897645844},
        {"half cylinder", 0, 0, 0, 180},
        {"full circle touching the chord", 5, 5, -90, 270},
        {"less than half", -4, -4, 53.130102354156, 126.869897645844},
        {"cut beyond the radius is kept at it", 8, 5, -90, 270},
        {"and below it, leaving no area", -8, -5, 90, 90},
    };
    const double degree = std::acos(-1.0) / 180;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Make(c.cut);
        ASSERT_TRUE(s->Regenerate());
        EXPECT_EQ(s->cutRadius, c.held);
        for (int i = 0; i <= 8; ++i) {
            SCOPED_TRACE(i);
            const double a = (c.from + (c.to - c.from) * i / 8) * degree;
            const float cosA = static_cast<float>(std::cos(a)), sinA = static_cast<float>(std::sin(a));
            const Bpoint& bottom = s->vertices[static_cast<std::size_t>(i)];
            const Bpoint& top = s->vertices[static_cast<std::size_t>(i + 9)];
            ExpectNear(bottom.position, 5 * cosA, 5 * sinA + c.held, 0);
            ExpectNear(top.position, 5 * cosA, 5 * sinA + c.held, 5);
            ASSERT_TRUE(bottom.normal && bottom.worldNormal && top.normal);
            ExpectNear(*bottom.normal, cosA, sinA, 0, 1e-5f);
            ExpectNear(*top.normal, cosA, sinA, 0, 1e-5f);
        }
        // Both ends of the arc lie on the chord.
        EXPECT_NEAR(s->vertices[0].position.y, 0, 1e-5f);
        EXPECT_NEAR(s->vertices[8].position.y, 0, 1e-5f);
    }
    // A circle of no radius (or a negative one) has no arc: no mesh at all.
    for (const float radius : {0.0f, -2.0f}) {
        // Unlike a refused count, this still returns true; the mesh is just empty.
        auto s = Make(3, 8, 5, radius);
        ASSERT_TRUE(s->Regenerate());
        EXPECT_TRUE(s->vertices.empty());
        EXPECT_TRUE(s->facets.empty());
    }
}

TEST(CylinderSliceMesh, FacetsFaceOutward) {
    // Each triangle has two sides of 5 with 22.5 degrees between them, so the eight cover about
    // 38.27 and the solid holds about 191.3. The same positive volume is expected for length -5,
    // so the winding has to turn with the sign of the length.
    const double halfPolygon = 0.5 * 25 * 8 * std::sin(22.5 * std::acos(-1.0) / 180);
    struct Case {
        const char* what;
        std::unique_ptr<CylinderSlice> shape;
        double volume;  // 0: not checked
    };
    Case cases[] = {
        {"default", Make(3), 0},
        // Eight triangles from the centre, which lies on the chord.
        {"half cylinder", Make(0), 5 * halfPolygon},
        {"half cylinder along -z", Make(0, 8, -5), 5 * halfPolygon},
        {"less than half", Make(-2.5f, 5), 0},
        {"full circle", Make(5, 16), 0},
        {"placed", Make(1, 6, 3, 2), 0},
    };
    // Cases are picked by index here and again after the loop, so a row put in before them would
    // shift both uses.
    cases[5].shape->position = Vector(3, 3, -3);
    cases[5].shape->orientation = Vector(0, -90, 30);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.shape->Regenerate());
        shapecheck::ExpectFacesOutward(*c.shape);
        if (c.volume != 0) {
            EXPECT_NEAR(shapecheck::SignedVolume(*c.shape), c.volume, 1e-4 * c.volume);
        }
    }
    // Along −Z the chord face and the caps stay flat.
    EXPECT_EQ(cases[2].shape->smoothFlags, (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

}  // namespace
