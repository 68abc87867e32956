// Checks shared by the tests of the swept and extruded shapes: the text a
// shape describes itself with, whether the facets of a solid face outward,
// and the record a shape stores and loads back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "scene/Blob.h"
#include "support/Bytes.h"
#include "shapes/ShapeCatalogue.h"

namespace solidcheck {

// A pose and attributes every record and description test gives its shape.
inline void Dress(Blob& shape) {
    shape.flags = 0x10;
    shape.colour = 0x00102030;
    shape.parentGroup = 4;
    shape.name = "Part";
    shape.material = 2;
    shape.position = Vector(1, -2.5f, 3);
    shape.orientation = Vector(10, 20, 30);
}

// The Blob part of the description of a dressed shape.
inline const std::string kDressedDescription =
    "----Blob::         ParentGroup = 4\n"
    "      48 32 16  RGB Color\n"
    "      Primitive Pos,Rot \n"
    "   Vector::   1.000000   -2.500000   3.000000\n"
    "   Vector::   10.000000   20.000000   30.000000\n";

// The Blob part of the record of a dressed shape.
inline Bytes DressedBlobPart() {
    return Bytes().U8(3).U8(0x11).U32(0x00102030).U16(4).Str("Part").U16(2).Vec(1, -2.5f, 3).Vec(10, 20, 30);
}

inline std::string DescriptionOf(Blob& shape) {
    std::FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    shape.WriteDescription(f, 0);
    std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
    return text;
}

// The enclosed volume by the divergence theorem, each facet fanned from its
// first vertex: positive when the facets of a closed mesh face outward.
inline double SignedVolume(const Blob& shape) {
    double sum = 0;
    for (const auto& facet : shape.facets) {
        const Vector& a = shape.vertices[facet[0]].position;
        for (std::size_t k = 1; k + 1 < facet.size(); ++k) {
            const Vector& b = shape.vertices[facet[k]].position;
            const Vector& c = shape.vertices[facet[k + 1]].position;
            sum += static_cast<double>(a.x) * (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) +
                   static_cast<double>(a.y) * (static_cast<double>(b.z) * c.x - static_cast<double>(b.x) * c.z) +
                   static_cast<double>(a.z) * (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x);
        }
    }
    return sum / 6;
}

// Neighbouring facets agree on their direction when no edge is walked the
// same way twice; with that, a positive volume means every facet faces
// outward. The normal of a smooth-shaded vertex leans the way its facet faces.
inline void ExpectFacesOutward(const Blob& shape) {
    std::set<std::pair<int, int>> walked;
    for (std::size_t i = 0; i < shape.facets.size(); ++i) {
        const auto& facet = shape.facets[i];
        for (std::size_t k = 0; k < facet.size(); ++k) {
            const std::pair<int, int> edge(facet[k], facet[(k + 1) % facet.size()]);
            EXPECT_TRUE(walked.insert(edge).second) << "facet " << i << " walks " << edge.first << "-" << edge.second;
        }
    }
    EXPECT_GT(SignedVolume(shape), 0.0);
    const bool smooth = shape.smoothFlags.size() == shape.facets.size();
    for (std::size_t i = 0; smooth && i < shape.facets.size(); ++i) {
        if (!shape.smoothFlags[i]) continue;
        Vector normal;
        shape.FacetNormal(static_cast<int>(i), normal);
        if (normal.Length() == 0.0f) continue;  // a facet of no area
        for (std::uint16_t v : shape.facets[i]) {
            const auto& n = shape.vertices[v].normal;
            ASSERT_TRUE(n) << "smooth facet " << i << " has vertex " << v << " without a normal";
            EXPECT_NEAR(n->Length(), 1.0f, 1e-5f);
            EXPECT_GT(n->Dot(normal), 0.0f) << "facet " << i << ", vertex " << v;
        }
    }
}

// Stores the dressed, built shape and checks its record (the Blob part, then
// own) and its object record (the class record with the schema); loads both
// back and checks that the loaded shape stores the same bytes and rebuilt the
// same mesh. Every cut of the record fails the load cleanly.
inline void ExpectRecord(Blob& made, const std::string& className, std::uint16_t schema, const Bytes& own) {
    Dress(made);
    made.Regenerate();
    const Bytes record = DressedBlobPart().Raw(own.b);
    EXPECT_EQ(Stored(made), record.b);

    platform::Archive out;
    out.WriteObject(&made);
    std::vector<std::uint8_t> expected =
        Bytes().U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(className.size())).b;
    expected.insert(expected.end(), className.begin(), className.end());
    expected.insert(expected.end(), record.b.begin(), record.b.end());
    EXPECT_EQ(out.Bytes(), expected);

    platform::Archive in(out.Bytes());
    std::unique_ptr<Blob> loaded = in.ReadObjectAs<Blob>();
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetRuntimeClass().name, className);
    EXPECT_EQ(loaded->name, "Part");
    EXPECT_EQ(loaded->material, 2);
    EXPECT_EQ(Stored(*loaded), record.b);
    ASSERT_EQ(loaded->vertices.size(), made.vertices.size());
    for (std::size_t k = 0; k < made.vertices.size(); ++k) {
        EXPECT_EQ(loaded->vertices[k].position.x, made.vertices[k].position.x);
        EXPECT_EQ(loaded->vertices[k].position.z, made.vertices[k].position.z);
    }
    EXPECT_EQ(loaded->facets, made.facets);
    EXPECT_EQ(loaded->edges, made.edges);
    EXPECT_EQ(loaded->smoothFlags, made.smoothFlags);

    for (std::size_t cut = 0; cut < record.b.size(); ++cut) {
        const std::vector<std::uint8_t> part(record.b.begin(), record.b.begin() + static_cast<long>(cut));
        platform::Archive shortened(part);
        std::unique_ptr<Blob> fresh = FindShapeEntry(className)->create();
        EXPECT_THROW(shortened.Embedded(*fresh), platform::ArchiveError) << "cut at " << cut;
    }
}

// A record whose float at byte floatAt of own (after the version byte's
// position 0) is not a finite number fails the load.
inline void ExpectNonFiniteRefused(const std::string& className, const Bytes& own,
                                   const std::vector<std::size_t>& floatsAt) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    const std::size_t ownAt = DressedBlobPart().b.size();
    for (std::size_t at : floatsAt) {
        for (float value : bad) {
            Bytes record = DressedBlobPart().Raw(own.b);
            std::memcpy(&record.b[ownAt + at], &value, 4);
            std::unique_ptr<Blob> fresh = FindShapeEntry(className)->create();
            platform::Archive in(record.b);
            EXPECT_THROW(in.Embedded(*fresh), platform::ArchiveError) << "float at " << at << " = " << value;
        }
    }
}

// The counts of a built mesh, and the facet counts the shape holds after it.
struct MeshCounts {
    std::size_t vertices, edges, facets;
};

inline void ExpectCounts(const Blob& shape, const MeshCounts& counts) {
    EXPECT_EQ(shape.vertices.size(), counts.vertices);
    EXPECT_EQ(shape.edges.size(), counts.edges);
    EXPECT_EQ(shape.facets.size(), counts.facets);
    // Either one smooth flag per facet or, for an empty mesh, none.
    EXPECT_EQ(shape.smoothFlags.size(), counts.facets);
    for (const auto& facet : shape.facets)
        for (std::uint16_t i : facet) ASSERT_LT(i, shape.vertices.size());
    for (std::uint32_t e : shape.edges) {
        ASSERT_LT(e & 0xFFFFu, shape.vertices.size());
        ASSERT_LT(e >> 16, shape.vertices.size());
    }
}

inline void ExpectNear(const Vector& v, float x, float y, float z, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

}  // namespace solidcheck
