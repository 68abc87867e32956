/*
 * Covers the two records of a shape: the common one with name, placement and material, and the
 * mesh one with vertices, edges and facets. The common record is written as version 3 but read in
 * versions 0 to 3, which differ in the material field, the angle unit and a trailing transform.
 * The mesh tests call WriteMesh directly and compare its bytes, then check that counts too large
 * for 16 bits are refused. TestShape serves as the concrete class throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "TestShape.h"

namespace {

constexpr float kPi = 3.14159265358979f;

TEST(ShapeRecord, StoresVersion3WithStaleFlag) {
    TestShape blob;
    // The record carries bit 0 in addition to the flags held here: 0x14 is stored as 0x15, and
    // loading keeps that bit set.
    blob.flags = 0x14;
    blob.colour = 0x00112233;
    blob.parentGroup = 0x0102;
    blob.name = "Arm";
    blob.material = 7;
    blob.position = Vector(1, 2, 3);
    blob.orientation = Vector(10, 20, 30);
    const Bytes expected =
        Bytes().U8(3).U8(0x15).U32(0x00112233).U16(0x0102).Str("Arm").U16(7).Vec(1, 2, 3).Vec(10, 20, 30);
    EXPECT_EQ(Stored(blob), expected.b);

    TestShape loaded;
    ASSERT_TRUE(LoadAll(loaded, expected.b));
    EXPECT_EQ(loaded.flags, 0x15);
    EXPECT_EQ(loaded.colour, 0x00112233u);
    EXPECT_EQ(loaded.parentGroup, 0x0102);
    EXPECT_EQ(loaded.name, "Arm");
    EXPECT_EQ(loaded.material, 7);
    EXPECT_EQ(loaded.position.z, 3.0f);
    EXPECT_EQ(loaded.orientation.y, 20.0f);
}

// One stored record and what it should load as. The expected orientation is in degrees even where
// the record holds radians.
struct OlderCase {
    const char* what;
    Bytes record;
    std::uint16_t material;
    Vector orientation;  // degrees
};

TEST(ShapeRecord, ReadsEveryOlderVersion) {
    // The fields that come first in all four versions; what follows them depends on the version.
    auto common = [](std::uint8_t version) {
        return Bytes().U8(version).U8(0x15).U32(0x0000FF00).U16(2).Str("Old");
    };
    // Extra data at the end of a version 0 record. Its numbers differ from the position and
    // orientation ahead of it, which are the ones the loaded shape must keep.
    const Bytes transform = Bytes().F32(0.1f).F32(0.2f).F32(0.3f).Vec(4, 5, 6);
    const OlderCase cases[] = {
        {"version 3 reads the material", common(3).U16(9).Vec(1, 2, 3).Vec(10, 20, 30), 9, Vector(10, 20, 30)},
        {"version 2 has no material", common(2).Vec(1, 2, 3).Vec(10, 20, 30), 0, Vector(10, 20, 30)},
        {"version 1 stores radians", common(1).Vec(1, 2, 3).Vec(kPi / 2, kPi, -kPi / 4), 0, Vector(90, 180, -45)},
        {"version 0 stores radians and a transform",
         common(0).Vec(1, 2, 3).Vec(kPi / 2, kPi, -kPi / 4).Raw(transform.b), 0, Vector(90, 180, -45)},
    };
    for (const OlderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestShape loaded;
        // Versions 0 to 2 carry no material, so loading them must reset this 5 to 0 and not leave
        // it alone.
        loaded.material = 5;
        ASSERT_TRUE(LoadAll(loaded, c.record.b));
        EXPECT_EQ(loaded.flags, 0x15);
        EXPECT_EQ(loaded.colour, 0x0000FF00u);
        EXPECT_EQ(loaded.parentGroup, 2);
        EXPECT_EQ(loaded.name, "Old");
        EXPECT_EQ(loaded.material, c.material);
        EXPECT_EQ(loaded.position.x, 1.0f);
        EXPECT_EQ(loaded.position.z, 3.0f);
        // The older angles go through a conversion, for example pi / 2 to 90, so exact equality
        // cannot be expected.
        EXPECT_NEAR(loaded.orientation.x, c.orientation.x, 1e-4f);
        EXPECT_NEAR(loaded.orientation.y, c.orientation.y, 1e-4f);
        EXPECT_NEAR(loaded.orientation.z, c.orientation.z, 1e-4f);
        // Storing again always gives the current version.
        EXPECT_EQ(Stored(loaded)[0], 3);
    }
}

// The smooth list given to a mesh of two facets, and the byte that should be written for each
// facet.
struct MeshCase {
    const char* what;
    std::vector<std::uint8_t> smooth;
    std::uint8_t firstSmooth, secondSmooth;
};

TEST(MeshRecord, Bytes) {
    // The list is used only if it covers the facets: with {1} for two facets even the first is
    // written as 0. Values are reduced to 0 or 1, so 7 becomes 1.
    const MeshCase cases[] = {
        {"one smooth byte per facet", {1, 0}, 1, 0},
        {"non-zero smooth bytes write 1", {0, 7}, 0, 1},
        {"a shorter smooth list writes 0 throughout", {1}, 0, 0},
        {"no smooth list", {}, 0, 0},
    };
    for (const MeshCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestShape blob;
        blob.AddVertex(1, 2, 3);
        blob.AddVertex(4, 5, 6);
        // Only the first vertex gets a normal. Its record starts with 1 and has two vectors; the
        // second starts with 0 and has the position alone.
        blob.vertices[0].SetNormal(Vector(0, 0, 1));
        blob.AddEdge(0, 1);
        blob.AppendFacet({0, 1});
        blob.AppendFacet({1, 0, 1});
        blob.smoothFlags = c.smooth;
        // After the version byte come three counted lists. An edge is one 32-bit value with the
        // first index in the low half and the second in the high half, so 0 to 1 is 0x00010000. A
        // facet is its index count, its smooth byte and its indices.
        const Bytes expected = Bytes()
                                   .U8(0)
                                   .U16(2)
                                   .U8(1).Vec(1, 2, 3).Vec(0, 0, 1)
                                   .U8(0).Vec(4, 5, 6)
                                   .U16(1).U32(0x00010000)
                                   .U16(2)
                                   .U16(2).U8(c.firstSmooth).U16(0).U16(1)
                                   .U16(3).U8(c.secondSmooth).U16(1).U16(0).U16(1);
        platform::Archive ar;
        blob.WriteMesh(ar);
        EXPECT_EQ(ar.Bytes(), expected.b);
    }
}

TEST(MeshRecord, RefusesCountsPast16Bits) {
    struct Case {
        const char* what;
        std::size_t vertices, edges, facets, facetSize;
        bool refused;
    };
    // Each refused case takes a single count one past 65535, the largest value a 16-bit field can
    // hold.
    const Case cases[] = {
        {"65535 vertices fit", 65535, 0, 0, 0, false},
        {"65536 vertices do not", 65536, 0, 0, 0, true},
        {"65536 edges do not", 1, 65536, 0, 0, true},
        {"65536 facets do not", 1, 0, 65536, 0, true},
        {"a facet of 65536 indices does not", 1, 0, 1, 65536, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestShape blob;
        blob.vertices.resize(c.vertices);
        blob.edges.assign(c.edges, 0);
        blob.facets.assign(c.facets, std::vector<std::uint16_t>(c.facetSize, 0));
        platform::Archive ar;
        if (c.refused) {
            EXPECT_THROW(blob.WriteMesh(ar), platform::ArchiveError);
            // The counts have to be checked before the first byte goes out, so a refused mesh
            // leaves no partial record behind.
            EXPECT_TRUE(ar.Bytes().empty());
        } else {
            EXPECT_NO_THROW(blob.WriteMesh(ar));
            // Bytes 1 and 2, after the version byte, are the vertex count; 65535 is 0xFFFF, so
            // both are 0xFF.
            EXPECT_EQ(ar.Bytes()[1], 0xFF);
            EXPECT_EQ(ar.Bytes()[2], 0xFF);
        }
    }
}

}  // namespace
