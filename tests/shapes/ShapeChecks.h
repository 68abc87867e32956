// Checks the shape tests share: vectors within a tolerance, a shape's
// description text, counts of a built mesh, a mesh that faces outward (as a
// solid whose edges each run once, or as one that closes once coincident
// points are taken as one), a shape's record checked byte for byte (embedded,
// as an object record and back, damaged), its copy and its catalogue row.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "scene/Blob.h"
#include "shapes/ShapeCatalogue.h"
#include "support/Bytes.h"

namespace shapecheck {

inline void ExpectNear(const Vector& v, float x, float y, float z, float tol = 1e-4f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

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

// The facets close on themselves once coincident points are taken as one
// (every side of a facet is met by a side of another facet running the other
// way) and enclose a positive volume, so every one faces outward; no vertex
// normal of a smooth facet points against that facet.
inline void ExpectClosedOutward(const Blob& shape) {
    ASSERT_FALSE(shape.facets.empty());
    std::vector<int> weld(shape.vertices.size());
    for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
        weld[i] = static_cast<int>(i);
        for (std::size_t j = 0; j < i; ++j)
            if (shape.vertices[i].position.Distance(shape.vertices[j].position) < 1e-3f) {
                weld[i] = weld[j];
                break;
            }
    }
    std::map<std::pair<int, int>, int> sides;
    for (const auto& facet : shape.facets)
        for (std::size_t k = 0; k < facet.size(); ++k) {
            const int u = weld[facet[k]], v = weld[facet[(k + 1) % facet.size()]];
            if (u != v) ++sides[{u, v}];
        }
    int unmatched = 0;
    for (const auto& [side, count] : sides) {
        const auto back = sides.find({side.second, side.first});
        if (back == sides.end() || back->second != count) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0) << "sides of facets not met by a side running the other way";
    EXPECT_GT(SignedVolume(shape), 0.0);

    if (shape.smoothFlags.size() != shape.facets.size()) return;
    for (std::size_t i = 0; i < shape.facets.size(); ++i) {
        if (!shape.smoothFlags[i]) continue;
        Vector normal;
        shape.FacetNormal(static_cast<int>(i), normal);
        for (std::uint16_t v : shape.facets[i]) {
            const Bpoint& point = shape.vertices[v];
            if (point.normal) {
                EXPECT_GE(point.normal->Dot(normal), -1e-3f) << "facet " << i << " vertex " << v;
            }
        }
    }
}

// Stores the dressed, built shape and checks its record (the Blob part, then
// own) and its object record (the class record with the schema); loads both
// back and checks that the loaded shape stores the same bytes and rebuilt the
// same mesh. Every cut of the record fails the load cleanly.
inline void ExpectRecord(Blob& made, const std::string& className, std::uint16_t schema, const Bytes& own) {
    SCOPED_TRACE(className);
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

// Loads the Blob part followed by own into a new shape of the class.
inline std::unique_ptr<Blob> Loaded(const std::string& className, const Bytes& own) {
    const ShapeCatalogueEntry* row = FindShapeEntry(className);
    EXPECT_NE(row, nullptr);
    if (!row) return nullptr;
    std::unique_ptr<Blob> shape = row->create();
    EXPECT_TRUE(LoadAll(*shape, DressedBlobPart().Raw(own.b).b));
    return shape;
}

// A number that is not finite in the pose or at any of the own part's float
// offsets fails the load; so does the record cut short anywhere.
inline void ExpectDamagedRecordsFail(const std::string& className, const Bytes& own,
                                     const std::vector<std::size_t>& ownFloatOffsets) {
    SCOPED_TRACE(className);
    const Bytes good = DressedBlobPart().Raw(own.b);
    const std::size_t ownAt = DressedBlobPart().b.size();
    std::vector<std::size_t> floatAt;
    for (std::size_t k = 0; k < 6; ++k) floatAt.push_back(ownAt - 24 + 4 * k);
    for (std::size_t offset : ownFloatOffsets) floatAt.push_back(ownAt + offset);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (std::size_t at : floatAt)
        for (float value : bad) {
            SCOPED_TRACE(at);
            Bytes record = good;
            std::memcpy(&record.b[at], &value, 4);
            std::unique_ptr<Blob> shape = FindShapeEntry(className)->create();
            platform::Archive in(record.b);
            EXPECT_THROW(in.Embedded(*shape), platform::ArchiveError);
        }
    for (std::size_t cut = 0; cut < good.b.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::vector<std::uint8_t> part(good.b.begin(), good.b.begin() + static_cast<long>(cut));
        std::unique_ptr<Blob> shape = FindShapeEntry(className)->create();
        platform::Archive in(part);
        EXPECT_THROW(in.Embedded(*shape), platform::ArchiveError);
    }
}

// Reproduce appends a copy of the same class with every stored parameter,
// colour, material, group and pose but not the name, built like its source.
inline void ExpectReproduction(Blob& source) {
    SCOPED_TRACE(source.GetRuntimeClass().name);
    source.name = "Original";
    source.colour = 0x00ABCDEF;
    source.material = 3;
    source.parentGroup = 2;
    source.position = Vector(5, 6, 7);
    source.orientation = Vector(0, 90, 0);
    source.flags = 0x10 | Blob::kChanged;
    source.Regenerate();

    std::vector<std::unique_ptr<Blob>> objects;
    objects.push_back(FindShapeEntry("Box")->create());
    EXPECT_EQ(source.Reproduce(objects), 1);
    ASSERT_EQ(objects.size(), 2u);
    Blob& copy = *objects[1];
    EXPECT_EQ(&copy.GetRuntimeClass(), &source.GetRuntimeClass());
    EXPECT_EQ(copy.name, "");
    copy.name = source.name;
    EXPECT_EQ(Stored(copy), Stored(source));
    ASSERT_EQ(copy.vertices.size(), source.vertices.size());
    for (std::size_t k = 0; k < copy.vertices.size(); ++k)
        EXPECT_EQ(copy.vertices[k].position.y, source.vertices[k].position.y);
    EXPECT_EQ(copy.facets, source.facets);
    EXPECT_EQ(copy.smoothFlags, source.smoothFlags);
}

struct CatalogueRow {
    const char* className;
    const char* subMenu;
    const char* menuItem;
    const char* caption;
    const char* title;
    std::uint16_t schema;
    std::uint8_t version;
};

// The class has its catalogue row, is registered under its name, and a new
// one has its defaults and no mesh yet.
inline void ExpectCatalogueRow(const CatalogueRow& r) {
    SCOPED_TRACE(r.className);
    const ShapeCatalogueEntry* row = FindShapeEntry(r.className);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->subMenu, r.subMenu);
    EXPECT_STREQ(row->menuItem, r.menuItem);
    EXPECT_STREQ(row->editCaption, r.caption);
    EXPECT_STREQ(row->transformTitle, r.title);
    EXPECT_EQ(row->Schema(), r.schema);
    EXPECT_EQ(row->version, r.version);
    EXPECT_EQ(platform::ClassRegistry::Find(r.className), &row->classInfo());
    std::unique_ptr<Blob> made = row->create();
    EXPECT_EQ(&made->GetRuntimeClass(), &row->classInfo());
    EXPECT_TRUE(made->vertices.empty());
    EXPECT_EQ(made->colour, 0x00FF0000u);
    EXPECT_EQ(made->flags, Blob::kNewFlags);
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

}  // namespace shapecheck
