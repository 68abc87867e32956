/*
 * Checks how four shapes are stored and loaded again, byte for byte, against records put together
 * by hand. A table pairs each class with a maker, the bytes of its own part, the vertex count of
 * its mesh and a comparison, and all but the last test walk that table. A record is the common
 * Blob part followed by the class's own part, so a test builds it by joining the two, then changes
 * a version byte, a float or the length as it needs. The last test has its own table, for facet
 * counts that a shape raises, keeps or refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "support/Bytes.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// The common Blob part as the current version writes it.
Bytes BlobPart(const std::string& name = "Part") {
    return Bytes().U8(3).U8(0x11).U32(0x00102030).U16(4).Str(name).U16(2).Vec(1, 2, 3).Vec(10, 20, 30);
}

// Must stay in step with BlobPart, which spells out the same values as bytes. The flags differ on
// purpose: 0x10 is set here, while the record and the loaded shape are expected to hold 0x11, so
// the lowest bit has to come from the shape's own code.
void Dress(Blob& shape) {
    shape.flags = 0x10;
    shape.colour = 0x00102030;
    shape.parentGroup = 4;
    shape.name = "Part";
    shape.material = 2;
    shape.position = Vector(1, 2, 3);
    shape.orientation = Vector(10, 20, 30);
}

struct RecordCase {
    // Serves as the trace text, as the key for FindShapeEntry and as the name expected inside the
    // object record.
    const char* className;
    std::uint16_t schema;
    std::function<std::unique_ptr<Blob>()> make;  // a shape with non-default parameters
    // The first byte is the class's own version, which ReadsEveryOlderForm overwrites through
    // index 0, so it has to stay in front.
    Bytes own;                                    // its own part after the Blob part
    std::size_t vertices;                         // of the mesh rebuilt on loading
    // The parameters of a loaded shape agree with the made one.
    std::function<void(const Blob& made, const Blob& loaded)> same;
};

// Builds the table afresh on each call. The float parameters are all exact in binary, so the
// comparisons can ask for equality instead of a tolerance. The comparisons cast references, so a
// shape of the wrong class throws std::bad_cast instead of yielding null.
std::vector<RecordCase> Cases() {
    return {
        {"Frame", 2,
         [] {
             auto f = std::make_unique<Frame>();
             f->axisLengths = Vector(1.5f, 2.5f, -3.5f);
             return f;
         },
         Bytes().U8(0).Vec(1.5f, 2.5f, -3.5f), 4,
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const Frame&>(a).axisLengths;
             const auto& y = dynamic_cast<const Frame&>(b).axisLengths;
             EXPECT_EQ(x.x, y.x);
             EXPECT_EQ(x.y, y.y);
             EXPECT_EQ(x.z, y.z);
         }},
        {"Box", 2,
         [] {
             auto b = std::make_unique<Box>();
             // One side of 0 makes the box flat, yet 8 vertices are still expected.
             b->size = Vector(4, 0, 6.25f);
             return b;
         },
         Bytes().U8(0).Vec(4, 0, 6.25f), 8,
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const Box&>(a).size;
             const auto& y = dynamic_cast<const Box&>(b).size;
             EXPECT_EQ(x.x, y.x);
             EXPECT_EQ(x.y, y.y);
             EXPECT_EQ(x.z, y.z);
         }},
        {"Cylinder", 2,
         [] {
             auto c = std::make_unique<Cylinder>();
             c->diameter = 3.5f;
             c->length = -7;
             // 0x0105 is 261, a count whose two bytes are both non-zero and differ, so a lost or
             // swapped byte shows. The mesh has two vertices per side: 2 * 261 = 522.
             c->facetCount = 0x0105;
             return c;
         },
         Bytes().U8(0).F32(3.5f).F32(-7).U16(0x0105), 2 * 0x0105,
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const Cylinder&>(a);
             const auto& y = dynamic_cast<const Cylinder&>(b);
             EXPECT_EQ(x.diameter, y.diameter);
             EXPECT_EQ(x.length, y.length);
             EXPECT_EQ(x.facetCount, y.facetCount);
         }},
        {"RoundPlate", 0,
         [] {
             auto p = std::make_unique<RoundPlate>();
             p->size = Vector(20, 30, 2.5f);
             // The record holds the radius and the count before the size, unlike the order of
             // assignment here. With 258 segments the mesh has 8 * (258 + 1) = 2072 vertices.
             p->cornerRadius = 1.25f;
             p->facetCount = 0x0102;
             return p;
         },
         Bytes().U8(0).F32(1.25f).U16(0x0102).Vec(20, 30, 2.5f), 8 * (0x0102 + 1),
         [](const Blob& a, const Blob& b) {
             const auto& x = dynamic_cast<const RoundPlate&>(a);
             const auto& y = dynamic_cast<const RoundPlate&>(b);
             EXPECT_EQ(x.size.x, y.size.x);
             EXPECT_EQ(x.size.y, y.size.y);
             EXPECT_EQ(x.size.z, y.size.z);
             EXPECT_EQ(x.cornerRadius, y.cornerRadius);
             EXPECT_EQ(x.facetCount, y.facetCount);
         }},
    };
}

// Leaves the material to the callers, because the older forms carry none and load it as 0.
void ExpectSamePose(const Blob& loaded) {
    EXPECT_EQ(loaded.flags, 0x11);
    EXPECT_EQ(loaded.colour, 0x00102030u);
    EXPECT_EQ(loaded.parentGroup, 4);
    EXPECT_EQ(loaded.name, "Part");
    EXPECT_EQ(loaded.position.y, 2.0f);
    // Needs a tolerance since versions 0 and 1 store radians, and turning them back into degrees
    // rounds.
    EXPECT_NEAR(loaded.orientation.z, 30.0f, 1e-4f);
}

TEST(ShapeRecord, BytesAndRoundTrip) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<Blob> made = c.make();
        Dress(*made);
        // Builds the mesh that the loaded shape's facets, edges and smooth flags are compared with
        // further down.
        made->Regenerate();
        const Bytes record = BlobPart().Raw(c.own.b);
        EXPECT_EQ(Stored(*made), record.b);

        // As an object record: the class record carries the class's schema.
        platform::Archive out;
        out.WriteObject(made.get());
        const std::string name = c.className;
        // The class record is the word 0xFFFF, the schema and the length of the name; the name's
        // characters follow without a terminator, then the shape's record.
        const Bytes object = Bytes().U16(0xFFFF).U16(c.schema).U16(static_cast<std::uint16_t>(name.size()));
        std::vector<std::uint8_t> expected = object.b;
        expected.insert(expected.end(), name.begin(), name.end());
        expected.insert(expected.end(), record.b.begin(), record.b.end());
        EXPECT_EQ(out.Bytes(), expected);

        platform::Archive in(out.Bytes());
        std::unique_ptr<Blob> loaded = in.ReadObjectAs<Blob>();
        EXPECT_EQ(in.Remaining(), 0u);
        // Stops the test here on another class, as the casts in the comparison below would
        // otherwise throw.
        ASSERT_EQ(loaded->GetRuntimeClass().name, name);
        ExpectSamePose(*loaded);
        EXPECT_EQ(loaded->material, 2);
        c.same(*made, *loaded);
        // The mesh is rebuilt on loading, never read.
        EXPECT_EQ(loaded->vertices.size(), c.vertices);
        EXPECT_EQ(loaded->facets, made->facets);
        EXPECT_EQ(loaded->edges, made->edges);
        EXPECT_EQ(loaded->smoothFlags, made->smoothFlags);
        EXPECT_EQ(Stored(*loaded), record.b);
    }
}

TEST(ShapeRecord, ReadsEveryOlderForm) {
    // The fields that versions 0 to 3 have in common, up to the name; the forms differ only in
    // what follows.
    auto common = [](std::uint8_t version) {
        return Bytes().U8(version).U8(0x11).U32(0x00102030).U16(4).Str("Part");
    };
    // Six floats that only version 0 has after the pose. No expectation mentions their values:
    // they have to be read past, or the own part would start 24 bytes too early.
    const Bytes transform = Bytes().F32(0.1f).F32(0.2f).F32(0.3f).Vec(4, 5, 6);
    struct Form {
        const char* what;
        Bytes blob;
        std::uint8_t ownVersion;
        std::uint16_t material;
    };
    // Each older version drops or changes one thing: 2 has no material, 1 also gives the angles in
    // radians, 0 also adds the transform. For example, 30 * kPi / 180 is about 0.5236 in the file
    // and has to load as 30 degrees.
    const Form forms[] = {
        {"current", common(3).U16(2).Vec(1, 2, 3).Vec(10, 20, 30), 0, 2},
        {"any own version byte is read alike", common(3).U16(2).Vec(1, 2, 3).Vec(10, 20, 30), 7, 2},
        {"no material", common(2).Vec(1, 2, 3).Vec(10, 20, 30), 0, 0},
        {"angles in radians", common(1).Vec(1, 2, 3).Vec(10 * kPi / 180, 20 * kPi / 180, 30 * kPi / 180), 1, 0},
        {"angles in radians and a transform",
         common(0).Vec(1, 2, 3).Vec(10 * kPi / 180, 20 * kPi / 180, 30 * kPi / 180).Raw(transform.b), 0xFF, 0},
    };
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<Blob> made = c.make();
        for (const Form& form : forms) {
            SCOPED_TRACE(form.what);
            Bytes own = c.own;
            // Changes the version byte only. The layout after it stays the same, and the
            // parameters must load alike whether it is 0, 1, 7 or 0xFF.
            own.b[0] = form.ownVersion;
            const Bytes record = Bytes(form.blob).Raw(own.b);
            std::unique_ptr<Blob> loaded = FindShapeEntry(c.className)->create();
            ASSERT_TRUE(LoadAll(*loaded, record.b));
            ExpectSamePose(*loaded);
            EXPECT_EQ(loaded->material, form.material);
            c.same(*made, *loaded);
            EXPECT_EQ(loaded->vertices.size(), c.vertices);
            // Stored again in the current form.
            const std::vector<std::uint8_t> again = Stored(*loaded);
            EXPECT_EQ(again[0], 3);
            // The own part ends the record, so stepping back by its length finds its version byte,
            // which is written as 0 whatever was read.
            EXPECT_EQ(again[again.size() - c.own.b.size()], 0);
        }
    }
}

TEST(ShapeRecord, NumbersThatAreNotFiniteFailTheLoad) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.className);
        const Bytes good = BlobPart().Raw(c.own.b);
        // Every float of the record: the pose, then the own part's floats.
        std::vector<std::size_t> floatAt;
        // The Blob part ends with position and orientation, two vectors of three 4-byte floats, so
        // the pose starts 24 bytes before its end.
        const std::size_t poseAt = BlobPart().b.size() - 24;
        for (std::size_t k = 0; k < 6; ++k) floatAt.push_back(poseAt + 4 * k);
        // Steps over the own part's version byte to its first value.
        const std::size_t ownAt = BlobPart().b.size() + 1;
        const std::string name = c.className;
        if (name == "Frame" || name == "Box") {
            for (std::size_t k = 0; k < 3; ++k) floatAt.push_back(ownAt + 4 * k);
        } else if (name == "Cylinder") {
            // Only diameter and length are floats; the 2-byte count after them has no value that
            // could be refused as not finite.
            floatAt.push_back(ownAt);
            floatAt.push_back(ownAt + 4);
        } else {
            floatAt.push_back(ownAt);
            // In a RoundPlate the radius takes 4 bytes and the count 2, so the size starts 6 bytes
            // after the radius.
            for (std::size_t k = 0; k < 3; ++k) floatAt.push_back(ownAt + 6 + 4 * k);
        }
        for (std::size_t at : floatAt) {
            for (float value : bad) {
                SCOPED_TRACE(at);
                Bytes record = good;
                // Overwrites a single float in a fresh copy, so a failure can be blamed on that
                // one value at the traced offset.
                std::memcpy(&record.b[at], &value, 4);
                std::unique_ptr<Blob> loaded = FindShapeEntry(name)->create();
                platform::Archive in(record.b);
                EXPECT_THROW(in.Embedded(*loaded), platform::ArchiveError);
            }
        }
    }
}

TEST(ShapeRecord, TruncatedRecordsFailCleanly) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.className);
        const Bytes record = BlobPart().Raw(c.own.b);
        // Starts with an empty record and stops one byte short of the whole, since the complete
        // record loads.
        for (std::size_t cut = 0; cut < record.b.size(); ++cut) {
            SCOPED_TRACE(cut);
            const std::vector<std::uint8_t> part(record.b.begin(), record.b.begin() + static_cast<long>(cut));
            std::unique_ptr<Blob> loaded = FindShapeEntry(c.className)->create();
            platform::Archive in(part);
            EXPECT_THROW(in.Embedded(*loaded), platform::ArchiveError);
        }
    }
}

TEST(ShapeRecord, CountsFromAFileAreBuiltAsTheShapesAllow) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    struct Case {
        const char* what;
        const char* className;
        Bytes own;
        std::size_t vertices;
        Bytes storedAgain;
        // Whether one status text is expected because the mesh would be too large.
        bool refused;
    };
    // Vertex indices are 16 bits wide. A cylinder of 65535 sides would need 2 * 65535 = 131070
    // vertices and a plate of 9000 segments 8 * 9001 = 72008, so both load empty. A plate's count
    // of 0 is raised to 3, giving 8 * 4 = 32 vertices, and is stored as 3 from then on, while a
    // cylinder keeps its 0.
    const Case cases[] = {
        {"a cylinder of 0 sides loads without a mesh", "Cylinder", Bytes().U8(0).F32(2).F32(3).U16(0), 0,
         Bytes().U8(0).F32(2).F32(3).U16(0), false},
        {"a cylinder too large loads empty and keeps its count", "Cylinder", Bytes().U8(0).F32(2).F32(3).U16(65535),
         0, Bytes().U8(0).F32(2).F32(3).U16(65535), true},
        {"a plate of 0 segments loads as 3", "RoundPlate", Bytes().U8(0).F32(1).U16(0).Vec(4, 4, 1), 32,
         Bytes().U8(0).F32(1).U16(3).Vec(4, 4, 1), false},
        {"a plate too large loads empty and keeps its count", "RoundPlate", Bytes().U8(0).F32(1).U16(9000).Vec(4, 4, 1),
         0, Bytes().U8(0).F32(1).U16(9000).Vec(4, 4, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The host is shared by all cases, so a text left from an earlier refusal would spoil the
        // count below.
        host.statusTexts.clear();
        std::unique_ptr<Blob> loaded = FindShapeEntry(c.className)->create();
        ASSERT_TRUE(LoadAll(*loaded, BlobPart().Raw(c.own.b).b));
        EXPECT_EQ(loaded->vertices.size(), c.vertices);
        EXPECT_EQ(Stored(*loaded), BlobPart().Raw(c.storedAgain.b).b);
        EXPECT_EQ(host.statusTexts.size(), c.refused ? 1u : 0u);
    }
}

}  // namespace
