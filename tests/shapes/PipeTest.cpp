/*
 * Checks straight and tapered pipes, which sweep a four-point wall section round the x axis, and
 * runs both types through shared tables where it can. A case makes a shape, has it rebuilt and
 * compares counts, flags or closure. A sweep of 360 degrees has no caps, while a shorter one gets
 * two end facets. That difference returns in the record test, where the angle read from the bytes
 * decides how many facets the loaded shape has.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/Pipe.h"
#include "shapes/ShapeChecks.h"
#include "shapes/ShapeFamily.h"
#include "shapes/TapPipe.h"

namespace {

using namespace shapecheck;

// The default arguments repeat a new Pipe's own 10, 1 and 20, so a call with only theta and facets
// leaves the section and length as they were.
std::unique_ptr<Pipe> MakePipe(float theta, std::uint16_t facets, float od = 10, float wall = 1, float length = 20) {
    auto p = std::make_unique<Pipe>();
    p->outerDiameter = od;
    p->wall = wall;
    p->theta = theta;
    p->length = length;
    p->facetCount = facets;
    return p;
}

// Wall and length keep the defaults of 1 and 20; a test that needs others sets them on the result.
std::unique_ptr<TapPipe> MakeTapPipe(float od, float od2, float theta, std::uint16_t facets) {
    auto p = std::make_unique<TapPipe>();
    p->outerDiameter = od;
    p->outerDiameter2 = od2;
    p->theta = theta;
    p->facetCount = facets;
    return p;
}

// The pointer cast yields null for a shape that is not a Pipe. The reference cast after it throws
// std::bad_cast for one that is not a TapPipe either, so a wrong type cannot pass unnoticed.
std::uint16_t FacetCountOf(const Blob& shape) {
    if (auto* p = dynamic_cast<const Pipe*>(&shape)) return p->facetCount;
    return dynamic_cast<const TapPipe&>(shape).facetCount;
}

// The flags of f sweep steps, between the caps of an open sector.
std::vector<std::uint8_t> Flags(int f, bool open) {
    // Each step adds four facets, flat and smooth in turn, and the flat caps stand first and last.
    // Three open steps give 1 + 3 * 4 + 1 = 14 flags.
    std::vector<std::uint8_t> flags;
    if (open) flags.push_back(0);
    for (int k = 0; k < f; ++k) flags.insert(flags.end(), {0, 1, 0, 1});
    if (open) flags.push_back(0);
    return flags;
}

TEST(PipeMesh, Counts) {
    struct Case {
        const char* what;
        // A maker instead of a finished shape lets one table hold both types: each lambda's result
        // converts to a unique_ptr<Blob>, and the shape is made only when its case runs.
        std::function<std::unique_ptr<Blob>()> make;
        std::uint16_t kept;  // the count after the rebuild
        std::size_t vertices, edges, facets;
        bool open, built;
    };
    // With n steps there are 4(n + 1) vertices, 16n edges and 4n facets, plus 2 facets when open:
    // 8 gives 36, 128 and 32 or 34. The caps add no edges. 16382 steps need 65532 vertices; one
    // more would need 65536 and is refused.
    const Case cases[] = {
        {"default pipe", [] { return std::make_unique<Pipe>(); }, 8, 36, 128, 32, false, true},
        {"half pipe", [] { return MakePipe(180, 8); }, 8, 36, 128, 34, true, true},
        {"just short of a full turn is open", [] { return MakePipe(359.99f, 8); }, 8, 36, 128, 34, true, true},
        {"three steps", [] { return MakePipe(90, 3); }, 3, 16, 48, 14, true, true},
        {"no steps are raised to three", [] { return MakePipe(360, 0); }, 3, 16, 48, 12, false, true},
        {"largest count that fits", [] { return MakePipe(360, 16382); }, 16382, 65532, 262112, 65528, false, true},
        {"one more is refused", [] { return MakePipe(360, 16383); }, 16383, 0, 0, 0, false, false},
        {"largest count is refused", [] { return MakePipe(90, 65535); }, 65535, 0, 0, 0, false, false},
        {"default tapered pipe", [] { return std::make_unique<TapPipe>(); }, 8, 36, 128, 32, false, true},
        {"open tapered pipe", [] { return MakeTapPipe(10, 5, 270, 6); }, 6, 28, 96, 26, true, true},
        {"tapered count of 0", [] { return MakeTapPipe(10, 5, 360, 0); }, 3, 16, 48, 12, false, true},
        {"tapered count of 1", [] { return MakeTapPipe(10, 5, 360, 1); }, 3, 16, 48, 12, false, true},
        {"tapered count of 2", [] { return MakeTapPipe(10, 5, 360, 2); }, 3, 16, 48, 12, false, true},
        {"tapered count too large", [] { return MakeTapPipe(10, 5, 360, 20000); }, 20000, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        std::unique_ptr<Blob> shape = c.make();
        EXPECT_EQ(shape->Regenerate(), c.built);
        EXPECT_EQ(FacetCountOf(*shape), c.kept);
        EXPECT_EQ(shape->vertices.size(), c.vertices);
        EXPECT_EQ(shape->edges.size(), c.edges);
        EXPECT_EQ(shape->facets.size(), c.facets);
        if (c.built) {
            // The flags follow the count after the rebuild, not the one asked for: a closed
            // request for 0 steps has the 12 flags of 3 steps.
            EXPECT_EQ(shape->smoothFlags, Flags(c.kept, c.open));
            EXPECT_TRUE(host.statusTexts.empty());
        } else {
            EXPECT_TRUE(shape->smoothFlags.empty());
            EXPECT_EQ(host.statusTexts, std::vector<std::string>{kShapeMeshTooLargeText});
        }
    }
}

TEST(PipeMesh, CrossSectionSweepAndNormals) {
    Pipe p;
    p.Regenerate();
    // The section at angle 0, as x, y and z: the outer radius is 10 / 2 = 5 and the inner one 5 -
    // 1 = 4, with the x = 20 end first. The sign is -1 for the inner points, whose normals point
    // towards the axis.
    const float section[4][3] = {{20, 4, 0}, {20, 5, 0}, {0, 5, 0}, {0, 4, 0}};
    const float sign[4] = {-1, 1, 1, -1};
    const double step = 45.0 * std::acos(-1.0) / 180.0;
    // Eight steps have nine rings, because the closing ring repeats the first. Point k of a ring
    // is vertex 4 * ring + k, and its radius spreads over y and z as cosine and sine.
    for (int ring = 0; ring <= 8; ++ring) {
        const float c = static_cast<float>(std::cos(ring * step)), s = static_cast<float>(std::sin(ring * step));
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(4 * ring + k);
            const Bpoint& v = p.vertices[static_cast<std::size_t>(4 * ring + k)];
            ExpectNear(v.position, section[k][0], section[k][1] * c, section[k][1] * s);
            ASSERT_TRUE(v.normal && v.worldNormal);
            ExpectNear(*v.normal, 0, sign[k] * c, sign[k] * s, 1e-5f);
        }
    }
    // Vertex 4 is the inner point one step on, at 4 * cos 45 = 2.828 in both y and z.
    ExpectNear(p.vertices[4].position, 20, 2.828f, 2.828f, 1e-3f);
    // The last ring lies on the first without sharing its vertices or normals.
    EXPECT_NE(p.vertices[32].normal.get(), p.vertices[0].normal.get());
}

TEST(PipeMesh, HalfPipeCapsLieInTheXYPlane) {
    auto p = MakePipe(180, 8);
    p->Regenerate();
    const auto& start = p->facets.front();
    const auto& end = p->facets.back();
    // At 0 degrees the section lies on the positive y side and at 180 on the negative one. The
    // tolerance on z leaves room for a sine of 180 degrees that is not exactly 0.
    for (std::uint16_t v : start) {
        EXPECT_NEAR(p->vertices[v].position.z, 0, 1e-5f);
        EXPECT_GT(p->vertices[v].position.y, 0);
    }
    for (std::uint16_t v : end) {
        EXPECT_NEAR(p->vertices[v].position.z, 0, 1e-5f);
        EXPECT_LT(p->vertices[v].position.y, 0);
    }
    // The caps run through their rings in opposite directions so that both face out of the solid.
    // After 8 steps the last ring starts at vertex 4 * 8 = 32.
    EXPECT_EQ(start, (std::vector<std::uint16_t>{3, 2, 1, 0}));
    EXPECT_EQ(end, (std::vector<std::uint16_t>{32, 33, 34, 35}));
}

TEST(TapPipeMesh, NarrowsWithRadialNormals) {
    TapPipe p;
    p.Regenerate();
    // The second diameter belongs to the x = 20 end: 5 / 2 = 2.5 outside and 2.5 - 1 = 1.5 inside,
    // while x = 0 keeps 5 and 4. The normals have no x part, so they ignore the slope of the wall.
    const float section[4][3] = {{20, 1.5f, 0}, {20, 2.5f, 0}, {0, 5, 0}, {0, 4, 0}};
    const float sign[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ExpectNear(p.vertices[static_cast<std::size_t>(k)].position, section[k][0], section[k][1], section[k][2]);
        ExpectNear(*p.vertices[static_cast<std::size_t>(k)].normal, 0, sign[k], 0, 0);
        // A quarter turn later (two steps of 45 degrees) the ring lies on +Z.
        ExpectNear(p.vertices[static_cast<std::size_t>(8 + k)].position, section[k][0], 0, section[k][1]);
    }
}

TEST(PipeMesh, SolidsCloseAndFaceOutward) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Blob>()> make;
    };
    const Case cases[] = {
        {"default pipe", [] { return std::make_unique<Pipe>(); }},
        {"half pipe", [] { return MakePipe(180, 8); }},
        {"just short of a full turn", [] { return MakePipe(359.99f, 8); }},
        {"a wedge of three steps", [] { return MakePipe(30, 3, 6, 2, 4); }},
        {"placed",
         [] {
             auto p = MakePipe(200, 7);
             p->position = Vector(-1, 5, 2);
             p->orientation = Vector(15, 75, -30);
             return p;
         }},
        {"default tapered pipe", [] { return std::make_unique<TapPipe>(); }},
        {"widening open tapered pipe", [] { return MakeTapPipe(4, 12, 120, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> shape = c.make();
        ASSERT_TRUE(shape->Regenerate());
        ExpectClosedOutward(*shape);
    }
    // Walls of zero or more than the radius are built without complaint.
    platform::RecordingHost host;
    // The host is in place before the builds, so the empty log at the end covers both walls.
    platform::ScopedHost scoped(host);
    for (float wall : {0.0f, 7.0f}) {
        auto p = MakePipe(360, 8, 10, wall);
        EXPECT_TRUE(p->Regenerate());
        EXPECT_EQ(p->vertices.size(), 36u);
        // A wall of 7 on a radius of 5 puts the inner point at y = -2, across the axis.
        ExpectNear(p->vertices[0].position, 20, 5 - wall, 0);
    }
    EXPECT_TRUE(host.log.empty());
}

TEST(PipeOperations, ScaleAndScaleFacets) {
    Pipe p;
    p.position = Vector(1, 0, -1);
    p.Scale(2);
    EXPECT_EQ(p.outerDiameter, 20);
    EXPECT_EQ(p.wall, 2);
    EXPECT_EQ(p.length, 40);
    EXPECT_EQ(p.theta, 360);
    EXPECT_EQ(p.facetCount, 8);
    ExpectNear(p.position, 2, 0, -2, 0);
    // x is the length 40 plus the position's 2, y is the inner radius 20 / 2 - 2 = 8, and z is the
    // position's -2. The mesh exists without a Regenerate call because Scale rebuilds it.
    ExpectNear(p.vertices[0].position, 42, 8, -2);

    TapPipe t;
    t.Scale(0.5f);
    EXPECT_EQ(t.outerDiameter, 5);
    EXPECT_EQ(t.outerDiameter2, 2.5f);
    EXPECT_EQ(t.wall, 0.5f);
    EXPECT_EQ(t.length, 10);
    EXPECT_EQ(t.theta, 360);
    EXPECT_EQ(t.facetCount, 8);

    struct Case {
        std::uint16_t count;
        float factor;
        std::uint16_t result;
        std::size_t vertices;
    };
    // One table serves both types, since both have 4(n + 1) vertices: 16 steps give 68. A product
    // of 2.5 becomes 2 before the floor of 3 applies, and 800000 is held at 65535, which the
    // rebuild refuses.
    const Case cases[] = {
        {8, 0.25f, 3, 16},    // 2, raised to 3
        {8, 2, 16, 68},
        {1, 2.5f, 3, 16},     // 2, raised to 3
        {8, 0, 3, 16},
        {8, 1e5f, 65535, 0},  // past the vertex limit: left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        p.facetCount = c.count;
        p.ScaleFacets(c.factor);
        EXPECT_EQ(p.facetCount, c.result);
        EXPECT_EQ(p.vertices.size(), c.vertices);
        t.facetCount = c.count;
        t.ScaleFacets(c.factor);
        EXPECT_EQ(t.facetCount, c.result);
        EXPECT_EQ(t.vertices.size(), c.vertices);
    }
}

TEST(PipeOperations, Description) {
    Pipe p;
    Dress(p);
    p.theta = 180.25f;
    EXPECT_EQ(DescriptionOf(p),
              kDressedDescription + "Pipe::  10.000000 1.000000 180.250000 20.000000 8 OD wall theta len facets\n");
    TapPipe t;
    Dress(t);
    t.facetCount = 12;
    EXPECT_EQ(DescriptionOf(t), kDressedDescription +
                                  "TapPipe::  10.000000 5.000000 1.000000 360.000000 20.000000 12  OD, OD2, wall, "
                                  "theta, len, facets\n");
}

TEST(PipeRecord, BytesRoundTripAndOlderForms) {
    // The count 0x0106 has two different bytes, as has 0x0107 below, so a swapped byte order would
    // show in the record.
    auto pipe = MakePipe(270, 0x0106, 8.5f, 0.75f, -12);
    const Bytes pipeOwn = Bytes().U8(1).F32(8.5f).F32(0.75f).F32(270).F32(-12).U16(0x0106);
    ExpectRecord(*pipe, "Pipe", 2, pipeOwn);
    auto tapPipe = MakeTapPipe(8.5f, 3.25f, 90, 0x0107);
    tapPipe->wall = 0.5f;
    tapPipe->length = 6;
    const Bytes tapOwn = Bytes().U8(1).F32(8.5f).F32(3.25f).F32(0.5f).F32(90).F32(6).U16(0x0107);
    ExpectRecord(*tapPipe, "TapPipe", 0, tapOwn);

    struct Form {
        std::uint8_t version;
        float stored;
        double theta;
        bool open;
    };
    // As a float, 2 pi converts to about 360.00001 degrees. Floats near 360 lie about 0.00003
    // apart, so the result rounds to exactly 360, and the pipe gets no caps.
    const Form forms[] = {
        {0, 3.14159f, 180.0, true},  // radians
        {0, static_cast<float>(2 * std::acos(-1.0)), 360.0, false},  // a full turn rounds to 360: closed
        {1, 3.14159f, 3.14159, true},  // degrees
        {1, 360, 360, false},
        {9, 180, 180, true},  // any other version: degrees
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(static_cast<int>(form.version));
        SCOPED_TRACE(form.stored);
        std::unique_ptr<Blob> p =
            Loaded("Pipe", Bytes().U8(form.version).F32(10).F32(1).F32(form.stored).F32(20).U16(8));
        EXPECT_NEAR(dynamic_cast<const Pipe&>(*p).theta, form.theta, 1e-3);
        // 34 is 4 * 8 plus the two caps. The facets are there without a Regenerate call, so
        // loading must rebuild the mesh after the angle has been converted.
        EXPECT_EQ(p->facets.size(), form.open ? 34u : 32u);
        EXPECT_EQ(Stored(*p)[DressedBlobPart().b.size()], 1);
        std::unique_ptr<Blob> t =
            Loaded("TapPipe", Bytes().U8(form.version).F32(10).F32(5).F32(1).F32(form.stored).F32(20).U16(8));
        EXPECT_NEAR(dynamic_cast<const TapPipe&>(*t).theta, form.theta, 1e-3);
        EXPECT_EQ(dynamic_cast<const TapPipe&>(*t).outerDiameter2, 5);
        EXPECT_EQ(t->facets.size(), form.open ? 34u : 32u);
    }

    // The offsets are those of the floats after the version byte. TapPipe has one more because its
    // second diameter is stored between the first and the wall.
    ExpectDamagedRecordsFail("Pipe", pipeOwn, {1, 5, 9, 13});
    ExpectDamagedRecordsFail("TapPipe", tapOwn, {1, 5, 9, 13, 17});
    // Radians whose degrees do not fit a float are not a number the model can hold.
    Pipe huge;
    // -1e38 fits a float, but in degrees it is about -5.7e39, beyond the limit of about 3.4e38 in
    // size.
    platform::Archive in(DressedBlobPart().Raw(Bytes().U8(0).F32(10).F32(1).F32(-1e38f).F32(20).U16(8).b).b);
    EXPECT_THROW(in.Embedded(huge), platform::ArchiveError);
}

TEST(PipeOperations, ReproduceAndCatalogueRows) {
    // Each of these values differs from the Pipe's default, so a field left at its default in a
    // copy would not match.
    auto p = MakePipe(123, 9, 4, 0.5f, 7);
    ExpectReproduction(*p);
    auto t = MakeTapPipe(6, 2, 300, 5);
    ExpectReproduction(*t);
    const CatalogueRow rows[] = {
        {"Pipe", "Cylinders", "Pipe...", "Pipe", "Pipe Position", 2, 1},
        {"TapPipe", "Cylinders", "Tapered Pipe...", "Tapered Pipe", "TapPipe Position", 0, 1},
    };
    for (const CatalogueRow& row : rows) ExpectCatalogueRow(row);
}

}  // namespace
