/*
 * Checks Sphere, a hollow shell made by turning a cross-section about the X axis. The
 * cross-section runs out along the outer arc and back along the inner one; theta and thetaFacets
 * shape it, phi and phiFacets set the turn. The mesh tests pin the counts, the numbering of points
 * and facets and their outward direction. The rest cover scaling, description, the stored record,
 * copying and the catalogue, and rely on that same numbering and on the default radius 20 and wall
 * 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/ShapeChecks.h"
#include "shapes/ShapeFamily.h"
#include "shapes/Sphere.h"

namespace {

using namespace shapecheck;

const double kRadiansPerDegree = std::acos(-1.0) / 180.0;

// Leaves radius and wall at their defaults and builds nothing, so a caller that needs the mesh has
// to call Regenerate.
std::unique_ptr<Sphere> MakeSphere(float theta, float phi, std::uint16_t t, std::uint16_t p) {
    auto s = std::make_unique<Sphere>();
    s->theta = theta;
    s->phi = phi;
    s->thetaFacets = t;
    s->phiFacets = p;
    return s;
}

TEST(SphereMesh, Counts) {
    struct Case {
        const char* what;
        float phi;
        std::uint16_t t, p;
        std::uint16_t keptT, keptP;
        std::size_t vertices, edges, facets;
        bool built;
    };
    // A ring has 2 * (t + 1) points and there are p + 1 rings, also for a full sweep: 2 * 6 * 11 =
    // 132. Each sweep step adds 2 * (t + 1) facets and each cap t, so the default has 12 * 10 + 2
    // * 5 = 130. Edges are four per swept facet, 4 * 120 = 480, and caps add none. At t = 1000, 31
    // steps give 64064 vertices; 32 would give 66066, more than 16-bit facet indices can reach.
    const Case cases[] = {
        {"default", 180, 5, 10, 5, 10, 132, 480, 130, true},
        {"a full sweep has no caps", 360, 5, 10, 5, 10, 132, 480, 120, true},
        {"just short of a full sweep has caps", 359.9f, 5, 10, 5, 10, 132, 480, 130, true},
        {"three by three", 90, 3, 3, 3, 3, 32, 96, 30, true},
        {"counts below three are raised", 90, 0, 2, 3, 3, 32, 96, 30, true},
        {"largest sweep that fits", 180, 1000, 31, 1000, 31, 64064, 248248, 64062, true},
        {"one sweep step more is refused", 180, 1000, 32, 1000, 32, 0, 0, 0, false},
        {"largest counts are refused", 180, 65535, 65535, 65535, 65535, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        auto s = MakeSphere(90, c.phi, c.t, c.p);
        EXPECT_EQ(s->Regenerate(), c.built);
        EXPECT_EQ(s->thetaFacets, c.keptT);
        EXPECT_EQ(s->phiFacets, c.keptP);
        EXPECT_EQ(s->vertices.size(), c.vertices);
        EXPECT_EQ(s->edges.size(), c.edges);
        EXPECT_EQ(s->facets.size(), c.facets);
        EXPECT_EQ(s->smoothFlags.size(), c.facets);
        EXPECT_EQ(host.statusTexts, c.built ? std::vector<std::string>{}
                                            : std::vector<std::string>{kShapeMeshTooLargeText});
    }
}

TEST(SphereMesh, DefaultRingSweepAndFlags) {
    Sphere s;
    s.Regenerate();
    ASSERT_EQ(s.vertices.size(), 132u);
    for (int k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const double a = k * 18.0 * kRadiansPerDegree;
        const float c = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
        // Outer points are 0 to 5 and inner points 6 to 11 in reverse, so k and 11 - k share an
        // angle: k = 5 pairs 5 with 6, both at 90 degrees. One step is 90 / 5 = 18 degrees.
        const Bpoint& outer = s.vertices[static_cast<std::size_t>(k)];
        const Bpoint& inner = s.vertices[static_cast<std::size_t>(11 - k)];
        ExpectNear(outer.position, 20 * c, 20 * sn, 0);
        ExpectNear(inner.position, 19 * c, 19 * sn, 0);
        ASSERT_TRUE(outer.normal && outer.worldNormal && inner.normal && inner.worldNormal);
        ExpectNear(*outer.normal, c, sn, 0, 1e-5f);
        ExpectNear(*inner.normal, -c, -sn, 0, 1e-5f);  // toward the centre
        // The first sweep step turns 18 degrees about +X, from +Y toward +Z.
        const Bpoint& swept = s.vertices[static_cast<std::size_t>(12 + k)];
        const double b = 18.0 * kRadiansPerDegree;
        ExpectNear(swept.position, 20 * c, static_cast<float>(20 * sn * std::cos(b)),
                   static_cast<float>(20 * sn * std::sin(b)));
    }
    ExpectNear(s.vertices[5].position, 0, 20, 0);
    ExpectNear(s.vertices[6].position, 0, 19, 0);
    ExpectNear(s.vertices[11].position, 19, 0, 0);
    std::vector<std::uint8_t> flags(130, 1);
    // Facets 0 to 4 are the first cap and 125 to 129 the last; these are flat, and the 120 swept
    // facets between them are smooth.
    for (int k = 0; k < 5; ++k) flags[static_cast<std::size_t>(k)] = flags[static_cast<std::size_t>(125 + k)] = 0;
    EXPECT_EQ(s.smoothFlags, flags);
    EXPECT_EQ(s.facets[0], (std::vector<std::uint16_t>{11, 10, 1, 0}));
    // The last ring starts at 10 * 12 = 120, so these are points 0, 1, 10 and 11 of that ring.
    // Facet 0 walks the same four in the opposite order, which makes the two caps face opposite
    // ways.
    EXPECT_EQ(s.facets[125], (std::vector<std::uint16_t>{120, 121, 130, 131}));

    auto whole = MakeSphere(90, 360, 5, 10);
    whole->Regenerate();
    EXPECT_EQ(whole->smoothFlags, std::vector<std::uint8_t>(120, 1));
}

TEST(SphereMesh, ShellsCloseAndFaceOutward) {
    struct Case {
        const char* what;
        float theta, phi;
        std::uint16_t t, p;
    };
    const Case cases[] = {
        {"default quarter", 90, 180, 5, 10},
        {"hemisphere", 90, 360, 6, 12},
        {"whole shell", 180, 360, 8, 12},
        {"three by three", 60, 90, 3, 3},
        {"nearly whole", 170, 350, 9, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = MakeSphere(c.theta, c.phi, c.t, c.p);
        ASSERT_TRUE(s->Regenerate());
        ExpectClosedOutward(*s);
    }
    // Placed by its pose.
    auto placed = MakeSphere(120, 200, 4, 7);
    // The pose has to be set before Regenerate, since the vertices are stored already placed.
    placed->position = Vector(10, -20, 5);
    placed->orientation = Vector(-35, 20, 65);
    ASSERT_TRUE(placed->Regenerate());
    ExpectClosedOutward(*placed);
    // A whole shell is both ends of its cross-section on the X axis.
    auto whole = MakeSphere(180, 360, 8, 12);
    whole->Regenerate();
    ExpectNear(whole->vertices[8].position, -20, 0, 0);
    ExpectNear(whole->vertices[9].position, -19, 0, 0);
}

TEST(SphereOperations, ScaleAndScaleFacets) {
    Sphere s;
    s.position = Vector(2, 2, 2);
    s.Scale(1.5f);
    EXPECT_EQ(s.radius, 30);
    EXPECT_EQ(s.wall, 1.5f);
    EXPECT_EQ(s.theta, 90);
    EXPECT_EQ(s.phi, 180);
    EXPECT_EQ(s.thetaFacets, 5);
    EXPECT_EQ(s.phiFacets, 10);
    ExpectNear(s.position, 3, 3, 3, 0);
    // The first outer point lies on the X axis: position 3 plus the scaled radius 30 gives 33.
    // Scale has therefore rebuilt the mesh.
    ExpectNear(s.vertices[0].position, 33, 3, 3);

    struct Case {
        float factor;
        std::uint16_t t, p;
        std::size_t vertices;
    };
    // Vertices follow from the raised counts: 3 and 5 give 2 * 4 * 6 = 48, and 3 and 3 give 32.
    // With 1e5 the products 500000 and 1000000 do not fit 16 bits and stop at 65535 instead of
    // wrapping round to a small count.
    const Case cases[] = {
        {0.5f, 3, 5, 48},     // 2 and 5: the rebuild raises 2 to 3
        {2, 10, 20, 462},
        {0.1f, 3, 3, 32},     // 0 and 1, both raised
        {-3, 3, 3, 32},       // counts as 0
        {1e5f, 65535, 65535, 0},  // past the vertex limit: left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        Sphere d;
        d.ScaleFacets(c.factor);
        EXPECT_EQ(d.thetaFacets, c.t);
        EXPECT_EQ(d.phiFacets, c.p);
        EXPECT_EQ(d.vertices.size(), c.vertices);
    }
}

TEST(SphereOperations, Description) {
    Sphere s;
    Dress(s);
    s.phi = 359.5f;
    EXPECT_EQ(DescriptionOf(s), kDressedDescription +
                                  "Sphere::  20.000000  1.000000  90.000000  359.500000  5  10 rad, wall, theta, phi, "
                                  "fac t, fac p\n");
}

TEST(SphereRecord, BytesRoundTripAndAnglesAlwaysDegrees) {
    auto made = MakeSphere(135, 270, 0x0104, 0x0003);
    made->radius = 12.5f;
    made->wall = 0.25f;
    const Bytes own = Bytes().U8(1).F32(12.5f).F32(0.25f).F32(135).F32(270).U16(0x0104).U16(0x0003);
    ExpectRecord(*made, "Sphere", 2, own);

    // Whatever the version byte, the angles are degrees; stored again as version 1.
    for (std::uint8_t version : {0, 1, 2, 255}) {
        SCOPED_TRACE(static_cast<int>(version));
        Bytes older = own;
        older.b[0] = version;
        std::unique_ptr<Blob> loaded = Loaded("Sphere", older);
        const auto& s = dynamic_cast<const Sphere&>(*loaded);
        EXPECT_EQ(s.theta, 135);
        EXPECT_EQ(s.phi, 270);
        EXPECT_EQ(Stored(*loaded), DressedBlobPart().Raw(own.b).b);
    }
    // Counts from the file below the floor are raised and kept.
    std::unique_ptr<Blob> raised = Loaded("Sphere", Bytes().U8(1).F32(20).F32(1).F32(90).F32(180).U16(0).U16(1));
    EXPECT_EQ(dynamic_cast<const Sphere&>(*raised).thetaFacets, 3);
    EXPECT_EQ(dynamic_cast<const Sphere&>(*raised).phiFacets, 3);
    EXPECT_EQ(raised->vertices.size(), 32u);

    // Radius, wall, theta and phi follow the version byte as 4-byte floats at 1, 5, 9 and 13; the
    // two counts come after them.
    ExpectDamagedRecordsFail("Sphere", own, {1, 5, 9, 13});
}

TEST(SphereOperations, ReproduceAndCatalogueRow) {
    // All six parameters differ from the defaults, so one that was not copied would stand out in
    // the copy.
    auto s = MakeSphere(45, 300, 7, 4);
    s->radius = 3;
    s->wall = 0.5f;
    ExpectReproduction(*s);
    ExpectCatalogueRow({"Sphere", "Spheres", "Sphere...", "Sphere", "Sphere Position", 2, 1});
}

}  // namespace
