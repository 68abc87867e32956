/*
 * Checks ArchedBox, Ball, BoxHole, CylinderSlice and Elbow through the Blob interface they share:
 * stored record, description text, copying, scaling and catalogue entry. Samples() supplies an
 * altered shape of each class with the bytes its record must hold, and the round-trip, version,
 * reproduction and length-scaling tests run over that table. The other tests start from catalogue
 * defaults or hand-written records. An expected record is a Blob part followed by the shape's own
 * bytes, so a change of stored layout has to be made in these tables too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/ArchedBox.h"
#include "shapes/Ball.h"
#include "shapes/BoxHole.h"
#include "shapes/CylinderSlice.h"
#include "shapes/Elbow.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using shapecheck::DressedBlobPart;

std::unique_ptr<Blob> Made(const std::string& className) { return FindShapeEntry(className)->create(); }

// Each shape with parameters unlike its defaults, and the own part of its record.
struct Sample {
    const char* className;
    // Goes into the class record ahead of the object and is separate from the version byte that
    // opens own: BoxHole has schema 2 and version byte 1.
    std::uint16_t schema;
    std::function<std::unique_ptr<Blob>()> make;
    Bytes own;
    // The version byte is at 0, so the first float is at 1 and each takes 4 bytes. In Elbow the
    // count at 17 takes 2 bytes, which puts the next floats at 19 and 23.
    std::vector<std::size_t> floatsAt;  // offsets of the floats in own
};

// The order matters: the length-scaling test pairs these rows with its own table by index, so a
// row added or moved here needs the same change there.
std::vector<Sample> Samples() {
    return {
        {"ArchedBox",
         0,
         [] {
             auto b = std::make_unique<ArchedBox>();
             b->length = 12.5f;
             b->depth = -2;
             b->wid1 = 4;
             b->wid2 = 6;
             b->facetCount = 7;
             return b;
         },
         Bytes().U8(0).F32(12.5f).F32(-2).F32(4).F32(6).U16(7),
         {1, 5, 9, 13}},
        {"Ball",
         0,
         [] {
             auto b = std::make_unique<Ball>();
             b->radius = 7.5f;
             b->thetaFacets = 4;
             // 0x0102 is 258 and has two different bytes, so a count stored in the wrong byte
             // order would show up as 0x0201, which is 513.
             b->phiFacets = 0x0102;
             return b;
         },
         Bytes().U8(0).F32(7.5f).U16(4).U16(0x0102),
         {1}},
        {"BoxHole",
         2,
         [] {
             auto b = std::make_unique<BoxHole>();
             b->holeDiameter = 4;
             b->boxWidth = 9;
             b->theta = 120;
             b->length = 2.5f;
             b->facetCount = 12;
             return b;
         },
         Bytes().U8(1).F32(4).F32(9).F32(120).F32(2.5f).U16(12),
         {1, 5, 9, 13}},
        {"CylinderSlice",
         0,
         [] {
             auto s = std::make_unique<CylinderSlice>();
             s->radius = 6;
             s->length = -3;
             s->cutRadius = -1.5f;
             s->facetCount = 0x0103;
             return s;
         },
         Bytes().U8(0).F32(6).F32(-3).F32(-1.5f).U16(0x0103),
         {1, 5, 9}},
        {"Elbow",
         0,
         [] {
             auto e = std::make_unique<Elbow>();
             e->outerDiameter = 12;
             e->wall = 0.5f;
             e->pipeSpan = 270;
             e->curvatureRadius = 30;
             e->facetCount = 6;
             e->pipeTheta = 15;
             e->curvatureSpan = 90;
             e->curvatureFacets = 0x0104;
             return e;
         },
         Bytes().U8(0).F32(12).F32(0.5f).F32(270).F32(30).U16(6).F32(15).F32(90).U16(0x0104),
         {1, 5, 9, 13, 19, 23}},
    };
}

TEST(SolidShapeRecord, BytesRoundTripAndDamage) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.className);
        std::unique_ptr<Blob> made = s.make();
        shapecheck::ExpectRecord(*made, s.className, s.schema, s.own);
        shapecheck::ExpectDamagedRecordsFail(s.className, s.own, s.floatsAt);
    }
}

TEST(SolidShapeRecord, AnyVersionByteReadsAlike) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.className);
        // The version byte selects no other layout here: Ball reads radius 7.5 and counts 4 and
        // 258 under version 7 just as under 0, and is stored again with 0.
        for (std::uint8_t version : {0, 1, 2, 7, 255}) {
            // The version-0 form of the box with a hole is read below.
            if (std::string(s.className) == "BoxHole" && version == 0) continue;
            SCOPED_TRACE(static_cast<int>(version));
            Bytes own = s.own;
            own.b[0] = version;
            std::unique_ptr<Blob> loaded = Made(s.className);
            ASSERT_TRUE(LoadAll(*loaded, DressedBlobPart().Raw(own.b).b));
            // Stored again in the current form with the same parameters.
            EXPECT_EQ(Stored(*loaded), DressedBlobPart().Raw(s.own.b).b);
        }
    }
}

// Loading version 0 converts theta to degrees, so a stored pi becomes 180 and pi / 2 becomes 90.
// The fields lie in the same order as in version 1.
TEST(SolidShapeRecord, BoxHoleOfVersionZeroHeldThetaInRadians) {
    const float pi = 3.14159265f;
    struct Case {
        const char* what;
        float stored;
        float theta;         // degrees after loading
        std::size_t facets;  // of the rebuilt mesh
    };
    const Case cases[] = {
        {"half a turn", pi, 180, 2 + 4 * 13},
        {"a full turn has no end faces", 2 * pi, 360, 4 * 17},
        {"a quarter", pi / 2, 90, 2 + 4 * 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxHole loaded;
        ASSERT_TRUE(
            LoadAll(loaded, DressedBlobPart().Raw(Bytes().U8(0).F32(6).F32(10).F32(c.stored).F32(15).U16(8).b).b));
        // The stored pi is rounded to single precision, hence the tolerance. The facet count also
        // shows that the converted 2 * pi still passes for a full turn: it gives 4 * 17 = 68,
        // without the 2 end faces of an open sweep.
        EXPECT_NEAR(loaded.theta, c.theta, 1e-4f);
        EXPECT_EQ(loaded.facets.size(), c.facets);
        // Stored again as version 1, in degrees.
        const std::vector<std::uint8_t> again = Stored(loaded);
        EXPECT_EQ(again[DressedBlobPart().b.size()], 1);
    }
    // Radians too large for degrees in single precision fail the load.
    BoxHole loaded;
    // 3e38 is a finite float, so the stored value alone would be acceptable. Times 180 / pi it is
    // about 1.7e40, past the largest float of about 3.4e38, so the check has to cover the
    // converted angle.
    platform::Archive in(DressedBlobPart().Raw(Bytes().U8(0).F32(6).F32(10).F32(3e38f).F32(15).U16(8).b).b);
    EXPECT_THROW(in.Embedded(loaded), platform::ArchiveError);
}

// A count below the shape's floor is raised on loading and stored raised: to 2 for ArchedBox, to 3
// for the others. A count too large for a mesh is kept and the load still succeeds, but the shape
// has no vertices.
TEST(SolidShapeRecord, CountsFromAFileAreBuiltAsTheShapesAllow) {
    struct Case {
        const char* className;
        Bytes own;
        Bytes storedAgain;
        std::size_t vertices;
    };
    // Ball with counts 0 and 1 is raised to 3 and 3 and has (3 + 1) * (3 + 1) = 16 vertices; Elbow
    // at 3 and 3 has 8 points in each of 4 rings, 32 in all. The last row raises the curvature
    // count from 2 to 3 although its mesh is refused, so the floors do not depend on a mesh being
    // built.
    const Case cases[] = {
        {"ArchedBox", Bytes().U8(0).F32(10).F32(4).F32(3).F32(7).U16(0),
         Bytes().U8(0).F32(10).F32(4).F32(3).F32(7).U16(2), 10},
        {"ArchedBox", Bytes().U8(0).F32(10).F32(4).F32(3).F32(7).U16(65535),
         Bytes().U8(0).F32(10).F32(4).F32(3).F32(7).U16(65535), 0},
        {"Ball", Bytes().U8(0).F32(2).U16(0).U16(1), Bytes().U8(0).F32(2).U16(3).U16(3), 16},
        {"Ball", Bytes().U8(0).F32(2).U16(65535).U16(65535), Bytes().U8(0).F32(2).U16(65535).U16(65535), 0},
        {"BoxHole", Bytes().U8(1).F32(6).F32(10).F32(360).F32(15).U16(0),
         Bytes().U8(1).F32(6).F32(10).F32(360).F32(15).U16(3), 40},
        {"BoxHole", Bytes().U8(1).F32(6).F32(10).F32(360).F32(15).U16(65535),
         Bytes().U8(1).F32(6).F32(10).F32(360).F32(15).U16(65535), 0},
        {"CylinderSlice", Bytes().U8(0).F32(5).F32(5).F32(9).U16(0), Bytes().U8(0).F32(5).F32(5).F32(5).U16(3), 8},
        {"CylinderSlice", Bytes().U8(0).F32(5).F32(5).F32(3).U16(65535), Bytes().U8(0).F32(5).F32(5).F32(3).U16(65535),
         0},
        {"Elbow", Bytes().U8(0).F32(10).F32(1).F32(180).F32(20).U16(0).F32(0).F32(45).U16(0),
         Bytes().U8(0).F32(10).F32(1).F32(180).F32(20).U16(3).F32(0).F32(45).U16(3), 32},
        {"Elbow", Bytes().U8(0).F32(10).F32(1).F32(180).F32(20).U16(65535).F32(0).F32(45).U16(2),
         Bytes().U8(0).F32(10).F32(1).F32(180).F32(20).U16(65535).F32(0).F32(45).U16(3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // Has to be in place before the load, because the load rebuilds the mesh and a refusal is
        // reported to the host at that moment.
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        std::unique_ptr<Blob> loaded = Made(c.className);
        ASSERT_TRUE(LoadAll(*loaded, DressedBlobPart().Raw(c.own.b).b));
        EXPECT_EQ(loaded->vertices.size(), c.vertices);
        EXPECT_EQ(Stored(*loaded), DressedBlobPart().Raw(c.storedAgain.b).b);
        EXPECT_EQ(host.statusTexts.size(), c.vertices ? 0u : 1u);
    }
}

TEST(SolidShapeDescription, Text) {
    struct Case {
        const char* className;
        std::function<void(Blob&)> change;
        std::string own;
    };
    const Case cases[] = {
        {"ArchedBox", [](Blob& b) { dynamic_cast<ArchedBox&>(b).depth = -0.5f; },
         "ArchedBox::  10.000000  -0.500000  3.000000  7.000000  5  length, depth, wid1, wid2, fac1\n"},
        {"Ball", [](Blob& b) { dynamic_cast<Ball&>(b).radius = 2.25f; },
         "Ball::\n     2.250000   5   10   radius, theta facets,phi facets\n"},
        {"BoxHole", [](Blob& b) { dynamic_cast<BoxHole&>(b).theta = 90; },
         "BoxHole::  6.000000 10.000000 90.000000 15.000000 8 OD wall theta len facets\n"},
        {"CylinderSlice", [](Blob& b) { dynamic_cast<CylinderSlice&>(b).length = -0.5f; },
         "CylinderSlice::   5.000000   -0.500000  3.000000   8  dia, length, cut radius, facets\n"},
        // The pipe theta, curvature span and curvature facets are not described.
        {"Elbow",
         [](Blob& b) {
             // None of these three values occurs in the expected text, so printing any of them
             // would make the comparison fail.
             auto& e = dynamic_cast<Elbow&>(b);
             e.pipeTheta = 12;
             e.curvatureSpan = 34;
             e.curvatureFacets = 56;
         },
         "Elbow::  10.000000 1.000000 180.000000 20.000000 8 OD wall theta len facets\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<Blob> shape = Made(c.className);
        shapecheck::Dress(*shape);
        c.change(*shape);
        EXPECT_EQ(shapecheck::DescriptionOf(*shape), shapecheck::kDressedDescription + c.own);
    }
}

TEST(SolidShapeReproduce, CopiesParametersAndAttributesButNotTheName) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.className);
        std::unique_ptr<Blob> source = s.make();
        shapecheck::Dress(*source);
        source->name = "Original";
        source->Regenerate();
        std::vector<std::unique_ptr<Blob>> objects;
        // With an object already in the list, the copy has to be appended: the Ball keeps index 0
        // and the copy gets 1.
        objects.push_back(Made("Ball"));
        EXPECT_EQ(source->Reproduce(objects), 1);
        ASSERT_EQ(objects.size(), 2u);
        Blob& copy = *objects[1];
        EXPECT_EQ(&copy.GetRuntimeClass(), &source->GetRuntimeClass());
        EXPECT_EQ(copy.name, "");
        EXPECT_EQ(copy.flags, source->flags | Blob::kChanged);
        // Built and placed like the source.
        ASSERT_EQ(copy.vertices.size(), source->vertices.size());
        for (std::size_t k = 0; k < copy.vertices.size(); ++k) {
            EXPECT_EQ(copy.vertices[k].position.x, source->vertices[k].position.x);
            EXPECT_EQ(copy.vertices[k].position.y, source->vertices[k].position.y);
        }
        EXPECT_EQ(copy.facets, source->facets);
        EXPECT_EQ(copy.smoothFlags, source->smoothFlags);
        // With the name and flags alike, the records agree: every parameter went across.
        copy.name = source->name;
        copy.flags = source->flags;
        EXPECT_EQ(Stored(copy), Stored(*source));
    }
}

TEST(SolidShapeScale, LengthsAndPositionDoubleAnglesAndCountsStay) {
    // One row per sample, in the order of Samples(). For Elbow 12, 0.5 and 30 become 24, 1 and 60,
    // while the angles 270, 15 and 90 and both counts stay.
    const Bytes scaled[] = {
        Bytes().U8(0).F32(25).F32(-4).F32(8).F32(12).U16(7),
        Bytes().U8(0).F32(15).U16(4).U16(0x0102),
        Bytes().U8(1).F32(8).F32(18).F32(120).F32(5).U16(12),
        Bytes().U8(0).F32(12).F32(-6).F32(-3).U16(0x0103),
        Bytes().U8(0).F32(24).F32(1).F32(270).F32(60).U16(6).F32(15).F32(90).U16(0x0104),
    };
    const std::vector<Sample> samples = Samples();
    for (std::size_t k = 0; k < samples.size(); ++k) {
        SCOPED_TRACE(samples[k].className);
        std::unique_ptr<Blob> shape = samples[k].make();
        shapecheck::Dress(*shape);
        shape->orientation = Vector();
        shape->Regenerate();
        std::vector<Vector> before;
        for (const Bpoint& v : shape->vertices) before.push_back(v.position);
        shape->Scale(2);
        EXPECT_EQ(shape->position.y, -5);
        Bytes expected = shapecheck::DressedBlobPart();
        // Position and orientation end the Blob part as two vectors of three 4-byte floats, so 24
        // bytes come off. The position (1, -2.5, 3) is put back doubled, and the orientation as
        // the zero vector set above.
        expected.b.resize(expected.b.size() - 24);
        expected.Vec(2, -5, 6).Vec(0, 0, 0).Raw(scaled[k].b);
        EXPECT_EQ(Stored(*shape), expected.b);
        // Rebuilt: every point, its offset included, twice as far out.
        ASSERT_EQ(shape->vertices.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Exact equality holds because doubling a float changes only its exponent. A factor
            // such as 1.5 could round differently along the way and would need a tolerance.
            EXPECT_EQ(shape->vertices[i].position.x, 2 * before[i].x);
            EXPECT_EQ(shape->vertices[i].position.y, 2 * before[i].y);
            EXPECT_EQ(shape->vertices[i].position.z, 2 * before[i].z);
        }
    }
}

TEST(SolidShapeScale, FacetCounts) {
    using Counts = std::vector<int>;
    auto countsOf = [](const Blob& b) -> Counts {
        if (auto* x = dynamic_cast<const ArchedBox*>(&b)) return {x->facetCount};
        if (auto* x = dynamic_cast<const Ball*>(&b)) return {x->thetaFacets, x->phiFacets};
        if (auto* x = dynamic_cast<const BoxHole*>(&b)) return {x->facetCount};
        if (auto* x = dynamic_cast<const CylinderSlice*>(&b)) return {x->facetCount};
        if (auto* x = dynamic_cast<const Elbow*>(&b)) return {x->facetCount, x->curvatureFacets};
        return {};
    };
    struct Case {
        const char* className;
        float factor;
        Counts counts;  // from the defaults, after the rebuild's floors
        std::size_t vertices;
    };
    // The scaled count loses its fraction and is then raised to the floor: ArchedBox 5 * 0.3 = 1.5
    // gives 1, raised to 2; Ball 5 * 0.5 = 2.5 gives 2, raised to 3, while its 10 becomes 5. A
    // negative factor ends at the floor too. BoxHole has 40 vertices at 3 facets as well as at 4.
    const Case cases[] = {
        {"ArchedBox", 2, {10}, 26},
        {"ArchedBox", 0.5f, {2}, 10},
        {"ArchedBox", 0.3f, {2}, 10},
        {"Ball", 2, {10, 20}, 21 * 11},
        {"Ball", 0.5f, {3, 5}, 6 * 4},
        {"BoxHole", 0.5f, {4}, 4 * 10},
        {"BoxHole", 0.25f, {3}, 4 * 10},
        {"BoxHole", -1, {3}, 4 * 10},
        {"CylinderSlice", 1.5f, {12}, 26},
        {"CylinderSlice", 0.3f, {3}, 8},
        // The curvature facets stay as they are.
        {"Elbow", 2, {16, 8}, 34 * 9},
        {"Elbow", 0.1f, {3, 8}, 8 * 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        SCOPED_TRACE(c.factor);
        std::unique_ptr<Blob> shape = Made(c.className);
        shape->ScaleFacets(c.factor);
        EXPECT_EQ(countsOf(*shape), c.counts);
        // Read straight after ScaleFacets, so the rebuild has to happen inside that call.
        EXPECT_EQ(shape->vertices.size(), c.vertices);
    }
}

TEST(SolidShapeCatalogue, Rows) {
    // The last two numbers agree with the schema and version byte in Samples(): 2 and 1 for
    // BoxHole, 0 and 0 for the rest.
    const shapecheck::CatalogueRow expected[] = {
        {"ArchedBox", "Boxes", "Arched Box...", "Arched Box", "ArchedBox Position", 0, 0},
        {"Ball", "Spheres", "Ball...", "Ball", "Ball Position", 0, 0},
        {"BoxHole", "Boxes", "Box with a hole", "Box With Hole", "BoxHole Position", 2, 1},
        {"CylinderSlice", "Cylinders", "Cylinder Slice...", "Cylinder Slice", "Cylinder Slice Position", 0, 0},
        {"Elbow", "", "Elbow...", "Elbow", "Elbow Position", 0, 0},
    };
    for (const shapecheck::CatalogueRow& row : expected) shapecheck::ExpectCatalogueRow(row);
}

}  // namespace
