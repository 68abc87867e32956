/*
 * Tests a solid whose outline is two half circles, of widths width1 and width2 and set length
 * apart, joined by straight sides and extruded by depth. The mesh tests set parameters, call
 * Regenerate and check counts, ring positions, normals, smooth flags and outward facing. The
 * remaining tests cover scaling, the description text, the record, copying and the catalogue row,
 * mostly through the shared helpers of shapecheck. The numbers rest on one layout: a bottom ring
 * of facets1 + 1 and facets2 + 1 points, then the same ring at depth, with the caps as first and
 * last facet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/ShapeChecks.h"
#include "shapes/RoundBox.h"
#include "shapes/ShapeFamily.h"

namespace {

using namespace shapecheck;

// Only sets the parameters. The mesh stays unbuilt until the caller runs Regenerate, ScaleFacets
// or a helper that does so.
std::unique_ptr<RoundBox> MakeRoundBox(float length, float depth, float w1, float w2, std::uint16_t f1,
                                       std::uint16_t f2) {
    auto b = std::make_unique<RoundBox>();
    b->length = length;
    b->depth = depth;
    b->width1 = w1;
    b->width2 = w2;
    b->facets1 = f1;
    b->facets2 = f2;
    return b;
}

TEST(RoundBoxMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t f1, f2;
        // The facet counts the shape holds after Regenerate: a 0 is raised to 1 and stays so, even
        // when the mesh is refused.
        std::uint16_t kept1, kept2;
        std::size_t vertices, edges, facets;
        bool built;
    };
    // With n = kept1 + kept2 + 2 points in a ring, a built mesh has 2n vertices, 5n edges and n +
    // 2 facets. The default has n = 12, giving 24, 60 and 14. Counts of 32764 and 1 give n = 32767
    // and 65534 vertices, which fits; one segment more would need 65536 and is refused, leaving
    // everything empty.
    const Case cases[] = {
        {"default", 5, 5, 5, 5, 24, 60, 14, true},
        {"single segments", 1, 1, 1, 1, 8, 20, 6, true},
        {"no segments become one", 0, 0, 1, 1, 8, 20, 6, true},
        {"two and seven", 2, 7, 2, 7, 22, 55, 13, true},
        {"largest counts that fit", 32764, 1, 32764, 1, 65534, 163835, 32769, true},
        {"one more is refused", 32765, 0, 32765, 1, 0, 0, 0, false},
        {"largest counts are refused", 65535, 65535, 65535, 65535, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case, so the texts compared below come from this Regenerate alone.
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto b = MakeRoundBox(10, 4, 3, 7, c.f1, c.f2);
        EXPECT_EQ(b->Regenerate(), c.built);
        EXPECT_EQ(b->facets1, c.kept1);
        EXPECT_EQ(b->facets2, c.kept2);
        EXPECT_EQ(b->vertices.size(), c.vertices);
        EXPECT_EQ(b->edges.size(), c.edges);
        EXPECT_EQ(b->facets.size(), c.facets);
        EXPECT_EQ(b->smoothFlags.size(), c.facets);
        EXPECT_EQ(host.statusTexts, c.built ? std::vector<std::string>{}
                                            : std::vector<std::string>{kShapeMeshTooLargeText});
    }
}

TEST(RoundBoxMesh, DefaultRingNormalsAndFlatSides) {
    RoundBox b;
    b.Regenerate();
    ASSERT_EQ(b.vertices.size(), 24u);
    const double degree = std::acos(-1.0) / 180.0;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const bool first = k < 6;
        // Five segments over a half circle make steps of 36 degrees. Points 0 to 5 run from 90 to
        // 270 degrees around x = 0, points 6 to 11 from -90 to 90 around x = 10. Point 1, at 126
        // degrees with radius 1.5, lies at about (-0.882, 1.214).
        const double a = (first ? 90.0 + 36.0 * k : -90.0 + 36.0 * (k - 6)) * degree;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        const float cx = first ? 0.0f : 10.0f, r = first ? 1.5f : 3.5f;
        ExpectNear(b.vertices[static_cast<std::size_t>(k)].position, cx + r * c, r * s, 0);
        ExpectNear(b.vertices[static_cast<std::size_t>(k + 12)].position, cx + r * c, r * s, 4);
        const Bpoint& bottom = b.vertices[static_cast<std::size_t>(k)];
        const Bpoint& top = b.vertices[static_cast<std::size_t>(k + 12)];
        // The normals are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(bottom.normal && bottom.worldNormal && top.normal && top.worldNormal);
        ExpectNear(*bottom.normal, c, s, 0, 1e-5f);
        ExpectNear(*top.normal, c, s, 0, 1e-5f);
    }
    ExpectNear(b.vertices[0].position, 0, 1.5f, 0);
    ExpectNear(b.vertices[5].position, 0, -1.5f, 0);
    ExpectNear(b.vertices[6].position, 10, -3.5f, 0);
    ExpectNear(b.vertices[11].position, 10, 3.5f, 0);
    // In order: the bottom cap, five facets of the first end, a straight side, five facets of the
    // second end, the other straight side and the top cap. Only the curved ends are smooth.
    EXPECT_EQ(b.smoothFlags, (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0}));
}

TEST(RoundBoxMesh, SingleSegmentEndIsAStraightSmoothEdge) {
    auto b = MakeRoundBox(10, 4, 3, 7, 1, 5);
    b->Regenerate();
    ExpectNear(b->vertices[0].position, 0, 1.5f, 0);
    ExpectNear(b->vertices[1].position, 0, -1.5f, 0);
    // With one segment the end has just its two outer points, at 90 and 270 degrees, so their
    // normals run along y although the quad between them faces along -x.
    ExpectNear(*b->vertices[0].normal, 0, 1, 0);
    ExpectNear(*b->vertices[1].normal, 0, -1, 0);
    // The end's quad is facet 1 and shades smoothly; the straight sides are 2 and 8.
    EXPECT_EQ(b->smoothFlags, (std::vector<std::uint8_t>{0, 1, 0, 1, 1, 1, 1, 1, 0, 0}));

    // Length 0 and equal widths put both half circles on one centre. Four segments each give 5 + 5
    // = 10 points in the bottom ring; it lies at z = 0, so the length of a position is the radius,
    // 1.5. The top ring would not do, as its z of 4 adds to the length.
    auto zero = MakeRoundBox(0, 4, 3, 3, 4, 4);
    zero->Regenerate();
    // Both ends around the origin: the ring is a circle.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_NEAR(zero->vertices[k].position.Length(), 1.5f, 1e-5f);
}

// The sides that join the two half circles, and only they among the sides,
// shade flatly; every box closes and faces outward, whichever way it is built.
TEST(RoundBoxMesh, FlatStraightSidesAndOutwardEverywhere) {
    struct Case {
        const char* what;
        float length, depth, w1, w2;
        std::uint16_t f1, f2;
        Vector position, orientation;
    };
    const Case cases[] = {
        {"default", 10, 4, 3, 7, 5, 5, {}, {}},
        {"unequal counts", 10, 4, 3, 7, 2, 7, {}, {}},
        {"equal widths", 8, 2, 4, 4, 6, 3, {}, {}},
        {"single segments", 10, 4, 3, 7, 1, 1, {}, {}},
        {"placed", 10, 4, 3, 7, 3, 4, Vector(1, 2, 3), Vector(60, -20, 110)},
        {"negative depth", 10, -4, 3, 7, 2, 7, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = MakeRoundBox(c.length, c.depth, c.w1, c.w2, c.f1, c.f2);
        b->position = c.position;
        b->orientation = c.orientation;
        ASSERT_TRUE(b->Regenerate());
        ExpectClosedOutward(*b);

        // Every point lies on one of the half circles, its normal pointing
        // away from that circle's centre; that tells which end it belongs to.
        auto unplaced = MakeRoundBox(c.length, c.depth, c.w1, c.w2, c.f1, c.f2);
        unplaced->Regenerate();
        auto onEnd = [&](std::uint16_t v, float cx, float r) {
            const Vector& p = unplaced->vertices[v].position;
            const Vector& n = *unplaced->vertices[v].normal;
            return std::fabs(p.x - (cx + r * n.x)) < 1e-4f && std::fabs(p.y - r * n.y) < 1e-4f;
        };
        // Tells the ends apart only while they have different centres, so the cases above need a
        // length other than 0. A point on neither end is reported and then counted as end 2; an
        // ASSERT cannot be used in a lambda that returns a value.
        auto endOf = [&](std::uint16_t v) {
            if (onEnd(v, 0, c.w1 * 0.5f)) return 1;
            EXPECT_TRUE(onEnd(v, c.length, c.w2 * 0.5f)) << "vertex " << v;
            return 2;
        };
        ASSERT_EQ(b->smoothFlags.size(), b->facets.size());
        EXPECT_EQ(b->smoothFlags.front(), 0);
        EXPECT_EQ(b->smoothFlags.back(), 0);
        // Leaves out the first and last facet, the caps, whose flags were checked just above.
        for (std::size_t i = 1; i + 1 < b->facets.size(); ++i) {
            const auto& quad = unplaced->facets[i];
            bool joins = false;
            // A side joins the ends as soon as one of its vertices belongs to another end than its
            // first vertex.
            for (std::uint16_t v : quad) joins = joins || endOf(v) != endOf(quad[0]);
            EXPECT_EQ(b->smoothFlags[i] == 0, joins) << "facet " << i;
        }
    }
}

TEST(RoundBoxOperations, ScaleAndScaleFacets) {
    RoundBox b;
    b.position = Vector(-1, 0, 1);
    // Scale has to rebuild the mesh itself, as nothing here calls Regenerate. The position is
    // scaled along with the sizes but the facet counts are not, so vertex 11 moves to (20 - 2, 7,
    // 2).
    b.Scale(2);
    EXPECT_EQ(b.length, 20);
    EXPECT_EQ(b.depth, 8);
    EXPECT_EQ(b.width1, 6);
    EXPECT_EQ(b.width2, 14);
    EXPECT_EQ(b.facets1, 5);
    EXPECT_EQ(b.facets2, 5);
    ExpectNear(b.position, -2, 0, 2, 0);
    ExpectNear(b.vertices[11].position, 18, 7, 2);

    struct Case {
        std::uint16_t f1, f2;
        float factor;
        std::uint16_t r1, r2;
        std::size_t vertices;
    };
    // Products are cut down to whole numbers and kept between 0 and 65535 before the rebuild
    // raises 0 to 1. So 5 * 0.5 = 2.5 becomes 2, 2 * 0.5 gives 1, and the ring of 2 + 1 + 2 = 5
    // points makes 10 vertices.
    const Case cases[] = {
        {5, 5, 0.1f, 1, 1, 8},          // 0 and 0, rebuilt as 1
        {1, 5, 3, 1, 15, 36},           // a count of 1 stays 1
        {5, 2, 0.5f, 2, 1, 10},
        {4, 4, -1, 1, 1, 8},            // counts as 0
        {5, 5, 1e5f, 65535, 65535, 0},  // past the vertex limit: left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto r = MakeRoundBox(10, 4, 3, 7, c.f1, c.f2);
        r->ScaleFacets(c.factor);
        EXPECT_EQ(r->facets1, c.r1);
        EXPECT_EQ(r->facets2, c.r2);
        EXPECT_EQ(r->vertices.size(), c.vertices);
    }
}

TEST(RoundBoxOperations, Description) {
    RoundBox b;
    Dress(b);
    // Differs from facets1, so the text shows if the two counts are exchanged.
    b.facets2 = 12;
    EXPECT_EQ(DescriptionOf(b),
              kDressedDescription +
                  "RoundBox::  10.000000  4.000000  3.000000  7.000000  5  12 length, depth, wid1, wid2, fac1, fac2\n");
}

TEST(RoundBoxRecord, BytesRoundTripAndOlderForms) {
    auto made = MakeRoundBox(12.5f, -2, 1.5f, 0.5f, 0x0102, 0x0003);
    // After the version byte come length, depth and both widths as floats, then the two counts.
    // The depth is negative and has to keep its sign.
    const Bytes own = Bytes().U8(0).F32(12.5f).F32(-2).F32(1.5f).F32(0.5f).U16(0x0102).U16(0x0003);
    ExpectRecord(*made, "RoundBox", 0, own);
    // The own version byte does not alter how the part is read, and storing the shape again writes
    // 0. The ring has 258 + 3 + 2 = 263 points, so 526 vertices are rebuilt.
    for (std::uint8_t version : {1, 2, 255}) {
        SCOPED_TRACE(static_cast<int>(version));
        Bytes older = own;
        older.b[0] = version;
        std::unique_ptr<Blob> loaded = Loaded("RoundBox", older);
        EXPECT_EQ(Stored(*loaded), DressedBlobPart().Raw(own.b).b);
        EXPECT_EQ(loaded->vertices.size(), 2u * (0x0102 + 3 + 2));
    }
    // Counts of 0 from the file become 1 and are kept; 2 is built as it is.
    std::unique_ptr<Blob> raised = Loaded("RoundBox", Bytes().U8(0).F32(10).F32(4).F32(3).F32(7).U16(0).U16(2));
    EXPECT_EQ(dynamic_cast<const RoundBox&>(*raised).facets1, 1);
    EXPECT_EQ(dynamic_cast<const RoundBox&>(*raised).facets2, 2);
    EXPECT_EQ(raised->vertices.size(), 10u);

    // Offsets of the four floats, counted from the version byte at 0. The counts at 17 and 19 are
    // integers and are left out.
    ExpectDamagedRecordsFail("RoundBox", own, {1, 5, 9, 13});
}

TEST(RoundBoxOperations, ReproduceAndCatalogueRow) {
    auto b = MakeRoundBox(6, 3, 2, 5, 7, 9);
    // Overwrites the name, colour, group, material, flags and pose of the box, so it should not be
    // relied on to keep them afterwards.
    ExpectReproduction(*b);
    ExpectCatalogueRow({"RoundBox", "Boxes", "Rounded Box...", "Rounded Box", "RoundBox Position", 0, 0});
}

}  // namespace
