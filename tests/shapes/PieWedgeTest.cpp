/*
 * Checks a wedge cut from a cylinder by setting its parameters, having the mesh rebuilt and
 * comparing counts, points, normals and shading flags with worked-out values. The rebuild comes
 * either from a direct Regenerate call or through Scale, ScaleFacets or loading. Later tests
 * follow the same parameters through the description, the byte record and a copy. Where a mesh can
 * be refused as too large, a RecordingHost is in place to take the status text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/PieWedge.h"
#include "shapes/ShapeChecks.h"
#include "shapes/ShapeFamily.h"

namespace {

using namespace shapecheck;

constexpr double kPi = 3.14159265358979323846;

// Span comes before length here, while the record and the description put length first. Only
// parameters are set, so the mesh tests call Regenerate themselves.
std::unique_ptr<PieWedge> MakeWedge(float diameter, float span, float length, std::uint16_t facets) {
    auto w = std::make_unique<PieWedge>();
    w->diameter = diameter;
    w->span = span;
    w->length = length;
    w->facetCount = facets;
    return w;
}

TEST(PieWedgeMesh, Counts) {
    struct Case {
        const char* what;
        std::uint16_t facets;
        std::uint16_t kept;  // the count after the rebuild
        std::size_t vertices, edges, facetCount;
        bool built;
    };
    // With n facets the mesh has 2(n + 2) vertices, 5(n + 2) edges and n + 4 facets: 8 gives 20,
    // 50 and 12. A count of 32765 needs 65534 vertices; one more would need 65536 and is refused.
    // A count below 3 is raised and written back, but a refused count stays as it was.
    const Case cases[] = {
        {"default", 8, 8, 20, 50, 12, true},
        {"three segments", 3, 3, 10, 25, 7, true},
        {"two segments are raised to three", 2, 3, 10, 25, 7, true},
        {"no segments are raised to three", 0, 3, 10, 25, 7, true},
        {"largest count that fits", 32765, 32765, 65534, 163835, 32769, true},
        {"one more is refused", 32766, 32766, 0, 0, 0, false},
        {"largest count is refused", 65535, 65535, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto w = MakeWedge(10, 160, 5, c.facets);
        EXPECT_EQ(w->Regenerate(), c.built);
        EXPECT_EQ(w->facetCount, c.kept);
        EXPECT_EQ(w->vertices.size(), c.vertices);
        EXPECT_EQ(w->edges.size(), c.edges);
        EXPECT_EQ(w->facets.size(), c.facetCount);
        EXPECT_EQ(w->smoothFlags.size(), c.facetCount);
        EXPECT_EQ(host.statusTexts, c.built ? std::vector<std::string>{}
                                            : std::vector<std::string>{kShapeMeshTooLargeText});
    }
}

TEST(PieWedgeMesh, DefaultRingNormalsAndFlatSides) {
    PieWedge w;
    w.Regenerate();
    ASSERT_EQ(w.vertices.size(), 20u);
    // The default 160 degrees over 8 facets make steps of 20 degrees, so each arc has 9 points.
    // Vertices 0 to 8 are the arc at z 0 and 9 is its centre; the same order repeats from 10 at z
    // 5, hence k + 10.
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const double a = k * 20.0 * kPi / 180.0;
        const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
        ExpectNear(w.vertices[k].position, 5 * c, 5 * s, 0);
        ExpectNear(w.vertices[k + 10].position, 5 * c, 5 * s, 5);
        ASSERT_TRUE(w.vertices[k].normal && w.vertices[k].worldNormal && w.vertices[k + 10].normal);
        ExpectNear(*w.vertices[k].normal, c, s, 0, 1e-6f);
        ExpectNear(*w.vertices[k + 10].normal, c, s, 0, 1e-6f);
    }
    // The last arc point in plain numbers, independent of the loop's formula: 5 cos 160 = -4.698
    // and 5 sin 160 = 1.710.
    ExpectNear(w.vertices[8].position, -4.698f, 1.710f, 0, 1e-3f);
    ExpectNear(w.vertices[9].position, 0, 0, 0);
    ExpectNear(w.vertices[19].position, 0, 0, 5);
    EXPECT_FALSE(w.vertices[9].normal);
    EXPECT_FALSE(w.vertices[19].normal);
    EXPECT_EQ(w.smoothFlags, (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
}

// The caps and the two flat sides, and only they, hold the centre (the one
// point without a normal): they shade flatly, the arc quads smoothly, and
// every wedge closes and faces outward, whichever way it is built.
TEST(PieWedgeMesh, FlatWhereTheCentreIsAndOutwardEverywhere) {
    struct Case {
        const char* what;
        float span, length;
        std::uint16_t facets;
        Vector position, orientation;
    };
    // One negative value mirrors the solid, which by itself would turn the facets inward; with
    // both negative the two mirrorings cancel.
    const Case cases[] = {
        {"default", 160, 5, 8, {}, {}},
        {"quarter of three segments", 90, 2, 3, {}, {}},
        {"wider than a half", 300, 5, 12, {}, {}},
        {"a full disc with a seam", 360, 5, 8, {}, {}},
        {"placed", 160, 5, 8, Vector(3, -2, 7), Vector(40, 10, -70)},
        {"negative length", 160, -5, 8, {}, {}},
        {"negative span", -160, 5, 8, {}, {}},
        {"negative span and length", -160, -5, 8, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = MakeWedge(10, c.span, c.length, c.facets);
        w->position = c.position;
        w->orientation = c.orientation;
        ASSERT_TRUE(w->Regenerate());
        ExpectClosedOutward(*w);
        ASSERT_EQ(w->smoothFlags.size(), w->facets.size());
        for (std::size_t i = 0; i < w->facets.size(); ++i) {
            // The flag is tied to the facet's vertices and not to its place in the list, so the
            // check holds for each facet count and order.
            bool allNormals = true;
            for (std::uint16_t v : w->facets[i]) allNormals = allNormals && w->vertices[v].normal != nullptr;
            EXPECT_EQ(w->smoothFlags[i] != 0, allNormals) << "facet " << i;
        }
    }
}

TEST(PieWedgeMesh, NormalsStayOnTheirPointsWhenTheRingIsTurned) {
    for (float length : {5.0f, -5.0f}) {
        for (float span : {160.0f, -160.0f}) {
            SCOPED_TRACE(length);
            SCOPED_TRACE(span);
            auto w = MakeWedge(10, span, length, 8);
            w->Regenerate();
            // Each normal is compared with its own vertex's position, so the order of the ring
            // does not matter. On a radius of 5, position / 5 is the outward unit vector.
            for (const Bpoint& v : w->vertices) {
                if (!v.normal) continue;
                ExpectNear(*v.normal, v.position.x / 5, v.position.y / 5, 0, 1e-5f);
            }
        }
    }
}

TEST(PieWedgeOperations, ScaleAndScaleFacets) {
    PieWedge w;
    w.position = Vector(0, 1, 2);
    // Scale rebuilds the mesh without a Regenerate call. Lengths and position double while angle
    // and count stay, so vertex 0 lies 10 along x from (0, 2, 4).
    w.Scale(2);
    EXPECT_EQ(w.diameter, 20);
    EXPECT_EQ(w.length, 10);
    EXPECT_EQ(w.span, 160);
    EXPECT_EQ(w.facetCount, 8);
    ExpectNear(w.position, 0, 2, 4, 0);
    ExpectNear(w.vertices[0].position, 10, 2, 4);

    struct Case {
        std::uint16_t count;
        float factor;
        std::uint16_t result;
        std::size_t vertices;
    };
    // The product loses its fraction before the floor of 3 applies: 8 * 0.3 = 2.4 becomes 2, then
    // 3. At the other end 8000000 is held at 65535, which the rebuild refuses.
    const Case cases[] = {
        {8, 0.3f, 3, 10},     // 2, raised to 3
        {8, 0.5f, 4, 12},
        {3, 0.5f, 3, 10},     // 1, raised to 3
        {8, -1.0f, 3, 10},    // counts as 0
        {8, 1e6f, 65535, 0},  // past the vertex limit: left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        w.facetCount = c.count;
        w.ScaleFacets(c.factor);
        EXPECT_EQ(w.facetCount, c.result);
        EXPECT_EQ(w.vertices.size(), c.vertices);
    }
}

TEST(PieWedgeOperations, Description) {
    PieWedge w;
    Dress(w);
    w.span = 90.5f;
    EXPECT_EQ(DescriptionOf(w),
              kDressedDescription + "PieWedge::   10.000000   5.000000  90.500000   8  dia, length, span, facets\n");
}

TEST(PieWedgeRecord, BytesRoundTripAndOlderForms) {
    auto made = MakeWedge(7.5f, 45, -3, 0x0105);
    const Bytes own = Bytes().U8(1).F32(7.5f).F32(-3).F32(45).U16(0x0105);
    ExpectRecord(*made, "PieWedge", 0, own);

    struct Form {
        std::uint8_t version;
        float stored;
        double span;
    };
    // 1.5708 radians are about 90.0002 degrees, within the tolerance of 0.001. The version byte
    // alone decides the unit, so the same 1.5708 under version 2 stays 1.5708 degrees.
    const Form forms[] = {
        {0, 1.5708f, 90.0},  // radians
        {0, static_cast<float>(kPi), 180.0},
        {0, -0.5f, -0.5 * 180.0 / kPi},
        {1, 45, 45},          // degrees
        {2, 1.5708f, 1.5708},  // any other version: degrees
        {255, 45, 45},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(static_cast<int>(form.version));
        SCOPED_TRACE(form.stored);
        std::unique_ptr<Blob> loaded =
            Loaded("PieWedge", Bytes().U8(form.version).F32(7.5f).F32(-3).F32(form.stored).U16(8));
        const auto& w = dynamic_cast<const PieWedge&>(*loaded);
        EXPECT_NEAR(w.span, form.span, 1e-3);
        EXPECT_EQ(w.diameter, 7.5f);
        EXPECT_EQ(w.length, -3);
        EXPECT_EQ(loaded->vertices.size(), 20u);
        // Stored again as version 1, in degrees.
        const std::vector<std::uint8_t> again = Stored(*loaded);
        // The shape's own bytes follow the common Blob part, so the index equal to that part's
        // size is the version byte.
        EXPECT_EQ(again[DressedBlobPart().b.size()], 1);
    }
    // A count from the file below the floor is raised and kept.
    std::unique_ptr<Blob> raised = Loaded("PieWedge", Bytes().U8(1).F32(10).F32(5).F32(160).U16(1));
    EXPECT_EQ(dynamic_cast<const PieWedge&>(*raised).facetCount, 3);

    // These are the offsets of the floats: after the version byte at 0 come diameter at 1, length
    // at 5 and span at 9.
    ExpectDamagedRecordsFail("PieWedge", own, {1, 5, 9});
    // Radians whose degrees do not fit a float are not a number the model can hold.
    const std::unique_ptr<Blob> shape = std::make_unique<PieWedge>();
    // 3e38 is itself a valid float, but times 180 / pi it is about 1.7e40, past the float maximum
    // of about 3.4e38, so the conversion is what fails.
    platform::Archive in(DressedBlobPart().Raw(Bytes().U8(0).F32(10).F32(5).F32(3e38f).U16(8).b).b);
    EXPECT_THROW(in.Embedded(*shape), platform::ArchiveError);
}

TEST(PieWedgeOperations, ReproduceAndCatalogueRow) {
    auto w = MakeWedge(3, 75, 9, 11);
    ExpectReproduction(*w);
    ExpectCatalogueRow({"PieWedge", "Cylinders", "Pie Wedge...", "Pie Wedge", "PieWedge Position", 0, 1});
}

}  // namespace
