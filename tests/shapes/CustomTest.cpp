/*
 * Checks the Custom mesh: building it from polygons and points, placing, copying, scaling and
 * describing it, and its archive record. The points are the shape's own coordinates, and
 * Regenerate turns them into placed vertices, which edges and facets name by index. The record
 * tests put together the expected bytes by hand, compare them with what is stored and then load
 * sound and damaged versions. A last test checks the catalogue rows for the user defined shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/RecordingHost.h"
#include "support/Bytes.h"
#include "shapes/Custom.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"
#include "shapes/ShapeChecks.h"

namespace {

using Facets = std::vector<std::vector<std::uint16_t>>;

// The first index goes in the low half and the second in the high half, so Edge(3, 0) is 3 while
// Edge(0, 3) is 0x00030000.
std::uint32_t Edge(std::uint16_t a, std::uint16_t b) { return a | (std::uint32_t{b} << 16); }

// Makes a heap copy of each corner, because AddPolygon takes a list of owning pointers. An
// initializer list can only be copied from, not moved from.
std::vector<std::unique_ptr<Vector>> Polygon(std::initializer_list<Vector> corners) {
    std::vector<std::unique_ptr<Vector>> list;
    for (const Vector& c : corners) list.push_back(std::make_unique<Vector>(c));
    return list;
}

// Placed points have gone through a rotation, where the sine and cosine of 90 degrees are not
// exact in float. An exact comparison could fail for that reason alone.
void ExpectAt(const Vector& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// A triangle and a loose point.
void Fill(Custom& c) {
    // The triangle takes the indices 0 to 2 and the loose point 3. No edge or facet names point 3,
    // so it shows whether unused points survive an operation.
    c.AddPolygon(Polygon({Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)}));
    c.AddPoint(Vector(4, 5, 6));
}

using shapecheck::DescriptionOf;

TEST(CustomMesh, AddPolygonAddsPointsOneFacetAndTheEdgesAround) {
    struct Case {
        const char* what;
        std::vector<Vector> corners;
        std::vector<std::uint16_t> facet;  // as stored
        std::vector<std::uint32_t> edges;
    };
    // The edges run round the corners and close back to the first. For a single corner that
    // closing edge joins the point to itself, giving Edge(0, 0).
    const Case cases[] = {
        {"square",
         {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)},
         {0, 1, 2, 3},
         {Edge(0, 1), Edge(1, 2), Edge(2, 3), Edge(3, 0)}},
        // The facet's start turns past the coincident pair; the edges keep the given order.
        {"first two corners coincide",
         {Vector(0, 0, 0), Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0)},
         {2, 3, 0, 1},
         {Edge(0, 1), Edge(1, 2), Edge(2, 3), Edge(3, 0)}},
        {"one point", {Vector(2, 2, 2)}, {0}, {Edge(0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Custom shape;
        std::vector<std::unique_ptr<Vector>> list;
        for (const Vector& v : c.corners) list.push_back(std::make_unique<Vector>(v));
        EXPECT_TRUE(shape.AddPolygon(list));
        ASSERT_EQ(shape.points.size(), c.corners.size());
        ASSERT_EQ(shape.vertices.size(), c.corners.size());
        for (std::size_t k = 0; k < c.corners.size(); ++k) {
            ExpectAt(shape.points[k], c.corners[k].x, c.corners[k].y, c.corners[k].z);
            ExpectAt(shape.vertices[k].position, c.corners[k].x, c.corners[k].y, c.corners[k].z);
            // The shape holds points of its own: the caller's list can change.
            list[k]->x += 100;
            ExpectAt(shape.points[k], c.corners[k].x, c.corners[k].y, c.corners[k].z);
        }
        EXPECT_EQ(shape.facets, Facets{c.facet});
        EXPECT_EQ(shape.edges, c.edges);
        EXPECT_TRUE(shape.smoothFlags.empty());
    }
    // An empty polygon counts as success and adds nothing, not even an empty facet.
    Custom shape;
    EXPECT_TRUE(shape.AddPolygon({}));
    EXPECT_TRUE(shape.facets.empty());
    EXPECT_TRUE(shape.edges.empty());
}

TEST(CustomMesh, PointsAndVerticesStayInStepAtTheVertexLimit) {
    Custom shape;
    // AddPoint returns the index of the new point. Giving each point its index as x lets the check
    // of the last vertex below recognise it.
    for (std::size_t k = 0; k < kMaxShapeVertices; ++k)
        ASSERT_EQ(shape.AddPoint(Vector(static_cast<float>(k), 0, 0)), static_cast<int>(k));
    // A full mesh answers -1 and adds neither a point nor a vertex. If only one list grew, later
    // indices would name different things in the two.
    EXPECT_EQ(shape.AddPoint(Vector(1, 1, 1)), -1);
    EXPECT_FALSE(shape.AddPolygon(Polygon({Vector(0, 0, 0)})));
    EXPECT_EQ(shape.points.size(), kMaxShapeVertices);
    EXPECT_EQ(shape.vertices.size(), kMaxShapeVertices);
    EXPECT_TRUE(shape.facets.empty());
    // The points were turned away before the vertex list could run over, so the mesh does not
    // count as overflowed and can still be placed.
    EXPECT_FALSE(shape.MeshOverflow());
    // The full mesh is still placed.
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    shape.position = Vector(0, 0, 1);
    EXPECT_TRUE(shape.Regenerate());
    // The last index is 65534, which a float holds exactly. Only z changes, by the position's 1.
    ExpectAt(shape.vertices.back().position, 65534, 0, 1);
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST(CustomMesh, ClearPointsEmptiesEverything) {
    Custom shape;
    Fill(shape);
    // Edges and facets refer to vertices by index, so they have to go together with the points.
    shape.ClearPoints();
    EXPECT_TRUE(shape.points.empty());
    EXPECT_TRUE(shape.vertices.empty());
    EXPECT_TRUE(shape.edges.empty());
    EXPECT_TRUE(shape.facets.empty());
}

TEST(CustomMesh, RegeneratePlacesThePointsAndKeepsTheMesh) {
    Custom shape;
    Fill(shape);
    // A trail vertex beyond the points, as the group-origin tracker adds them.
    shape.AddVertex(1, 0, 0);
    shape.position = Vector(0, 0, 5);
    shape.orientation = Vector(0, 0, 90);
    EXPECT_TRUE(shape.Regenerate());
    // A quarter turn about z takes (1,0,0) to (0,1,0), and the position then adds 5 to z. The
    // loose point (4,5,6) becomes (-5,4,6) and ends at (-5,4,11).
    ExpectAt(shape.vertices[1].position, 0, 1, 5);
    ExpectAt(shape.vertices[3].position, -5, 4, 11);
    // The trail is moved from where it stood.
    ExpectAt(shape.vertices[4].position, 0, 1, 5);
    EXPECT_EQ(shape.facets, (Facets{{0, 1, 2}}));
    EXPECT_EQ(shape.edges.size(), 3u);
    EXPECT_TRUE(shape.flags & Blob::kWorldStale);
    // Points without vertices get them (as after loading).
    shape.ClearGeometry();
    // ClearGeometry leaves the points, so Regenerate can make the vertices again. There are four
    // and not five, because the trail vertex had no point behind it.
    EXPECT_TRUE(shape.Regenerate());
    ASSERT_EQ(shape.vertices.size(), 4u);
    ExpectAt(shape.vertices[2].position, -1, 0, 5);
}

TEST(CustomMesh, ReproduceCopiesEverythingAsObjectsOfItsOwn) {
    Custom source;
    Fill(source);
    source.AddVertex(9, 9, 9);  // a trail vertex: not copied
    // Vertex 4 is the trail vertex, which the copy will not have. The edge must therefore be
    // dropped too, or it would name a vertex that does not exist.
    source.AddEdge(3, 4);       // names it
    source.name = "Mine";
    source.colour = 0x00ABCDEF;
    source.position = Vector(1, 2, 3);
    source.Regenerate();

    std::vector<std::unique_ptr<Blob>> objects;
    // The list already holds one object, so the copy must be appended at index 1 and the first
    // object left in place.
    objects.push_back(std::make_unique<Custom>());
    ASSERT_EQ(source.Reproduce(objects), 1);
    const auto& copy = dynamic_cast<const Custom&>(*objects[1]);
    ASSERT_EQ(copy.points.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        ExpectAt(copy.points[k], source.points[k].x, source.points[k].y, source.points[k].z);
        ExpectAt(copy.vertices[k].position, source.vertices[k].position.x, source.vertices[k].position.y,
                 source.vertices[k].position.z);
    }
    EXPECT_EQ(copy.vertices.size(), 4u);
    EXPECT_EQ(copy.facets, source.facets);
    EXPECT_EQ(copy.edges, (std::vector<std::uint32_t>{Edge(0, 1), Edge(1, 2), Edge(2, 0)}));
    // The name is left blank while the colour is carried over.
    EXPECT_EQ(copy.name, "");
    EXPECT_EQ(copy.colour, 0x00ABCDEFu);
    EXPECT_TRUE(copy.flags & Blob::kChanged);

    // Changing the source afterwards leaves the copy as it was.
    source.points[0].x = 50;
    // Emptying the source would show up in the copy if the two shared points or facets.
    source.ClearPoints();
    EXPECT_EQ(copy.points[0].x, 0);
    EXPECT_EQ(copy.facets.size(), 1u);
}

TEST(CustomMesh, ScaleMovesThePositionOnly) {
    Custom shape;
    Fill(shape);
    shape.position = Vector(1, 2, 3);
    shape.Regenerate();
    // Scaling by 2 takes the position from (1,2,3) to (2,4,6) and leaves the points alone. The
    // vertices are placed anew without another call: (1,0,0) ends at (3,4,6).
    shape.Scale(2);
    ExpectAt(shape.position, 2, 4, 6);
    ExpectAt(shape.points[1], 1, 0, 0);
    ExpectAt(shape.vertices[1].position, 3, 4, 6);
    shape.ScaleFacets(3);
    EXPECT_EQ(shape.vertices.size(), 4u);
    EXPECT_EQ(shape.facets.size(), 1u);
}

TEST(CustomMesh, Description) {
    Custom shape;
    Fill(shape);
    shape.parentGroup = 4;
    shape.colour = 0x00102030;
    shape.position = Vector(1, -2.5f, 3);
    // The colour is printed from its low byte up, so 0x00102030 reads 48 32 16. The two vectors
    // are the position and the rotation. The points themselves are not listed.
    EXPECT_EQ(DescriptionOf(shape),
              "----Blob::         ParentGroup = 4\n"
              "      48 32 16  RGB Color\n"
              "      Primitive Pos,Rot \n"
              "   Vector::   1.000000   -2.500000   3.000000\n"
              "   Vector::   0.000000   0.000000   0.000000\n"
              "Custom::  \n");
}

// ---------------------------------------------------------------- record

Bytes BlobPart() {
    // The part of the record that comes before the Custom data, with the values that Triangle
    // sets. It ends with position and rotation, two vectors of 12 bytes each, so the position's x
    // lies 24 bytes before the end.
    return Bytes().U8(3).U8(0x15).U32(0x00102030).U16(4).Str("Mesh").U16(2).Vec(1, 2, 3).Vec(0, 0, 90);
}

// The own part of a record of three points, the given edges and facets.
Bytes OwnPart(std::initializer_list<std::uint32_t> edges, const Facets& facets) {
    // Starts with the version byte and the point count.
    Bytes b;
    b.U8(0).U16(3);
    // 0xFFFF introduces a class by its schema, name length and name, and its first object follows.
    // Later objects of that class carry only 0x8000 plus the class number, here 0x8001.
    b.U16(0xFFFF).U16(0).U16(6).Raw({'V', 'e', 'c', 't', 'o', 'r'}).Vec(0, 0, 0);
    b.U16(0x8001).Vec(1, 0, 0);
    b.U16(0x8001).Vec(0, 1, 0);
    b.U16(static_cast<std::uint16_t>(edges.size()));
    for (std::uint32_t e : edges) b.U32(e);
    b.U16(static_cast<std::uint16_t>(facets.size()));
    // Class records and objects are numbered together: Vector is 1, its
    // objects 2 to 4, so CWordArray is 5.
    for (std::size_t i = 0; i < facets.size(); ++i) {
        // Only the first facet spells out its class. The number 5 in the later tag holds only for
        // exactly three points, so changing the point count above would mean changing 0x8005 as
        // well.
        if (i == 0)
            b.U16(0xFFFF).U16(0).U16(10).Raw({'C', 'W', 'o', 'r', 'd', 'A', 'r', 'r', 'a', 'y'});
        else
            b.U16(0x8005);
        b.U16(static_cast<std::uint16_t>(facets[i].size()));
        for (std::uint16_t index : facets[i]) b.U16(index);
    }
    return b;
}

// The shape that matches BlobPart and OwnPart. The values must be changed in both places together,
// since the record test compares them byte by byte.
std::unique_ptr<Custom> Triangle() {
    auto c = std::make_unique<Custom>();
    c->AddPolygon(Polygon({Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)}));
    c->flags = 0x14;
    c->colour = 0x00102030;
    c->parentGroup = 4;
    c->name = "Mesh";
    c->material = 2;
    c->position = Vector(1, 2, 3);
    c->orientation = Vector(0, 0, 90);
    c->Regenerate();
    return c;
}

TEST(CustomRecord, BytesAndRoundTrip) {
    std::unique_ptr<Custom> made = Triangle();
    const Bytes record = BlobPart().Raw(OwnPart({Edge(0, 1), Edge(1, 2), Edge(2, 0)}, {{0, 1, 2}}).b);
    EXPECT_EQ(Stored(*made), record.b);

    platform::Archive out;
    out.WriteObject(made.get());
    platform::Archive in(out.Bytes());
    std::unique_ptr<Blob> read = in.ReadObjectAs<Blob>();
    EXPECT_EQ(in.Remaining(), 0u);
    // The object starts with the two bytes of the new-class tag, so byte 2 is the low byte of the
    // schema.
    EXPECT_EQ(out.Bytes()[2], 0);  // schema 0
    const auto& loaded = dynamic_cast<const Custom&>(*read);
    ASSERT_EQ(loaded.points.size(), 3u);
    ExpectAt(loaded.points[1], 1, 0, 0);
    // The vertices are made from the points and placed.
    ASSERT_EQ(loaded.vertices.size(), 3u);
    // The point (1,0,0) turns to (0,1,0) and moves by (1,2,3). Loading alone does this, with no
    // call to Regenerate in the test.
    ExpectAt(loaded.vertices[1].position, 1, 3, 3);
    EXPECT_EQ(loaded.edges, made->edges);
    EXPECT_EQ(loaded.facets, made->facets);
    EXPECT_TRUE(loaded.smoothFlags.empty());
    // Storing the loaded shape again must give the same bytes, which also covers fields not
    // compared one by one above.
    EXPECT_EQ(Stored(*read), record.b);
}

TEST(CustomRecord, WhatNamesAMissingVertexIsDropped) {
    struct Case {
        const char* what;
        std::initializer_list<std::uint32_t> edges;
        Facets facets;
        std::vector<std::uint32_t> keptEdges;
        Facets keptFacets;
    };
    // The record has three points, so the valid indices are 0 to 2. One bad index drops its whole
    // edge or facet, and the others keep their order. An empty facet names nothing missing and is
    // kept.
    const Case cases[] = {
        {"all sound", {Edge(0, 2)}, {{2, 1, 0}, {}}, {Edge(0, 2)}, {{2, 1, 0}, {}}},
        {"an edge's second end", {Edge(0, 3), Edge(1, 2)}, {{0, 1, 2}}, {Edge(1, 2)}, {{0, 1, 2}}},
        {"an edge's first end", {Edge(65535, 0)}, {}, {}, {}},
        {"one index of a facet", {}, {{0, 1, 2}, {0, 1, 7}, {1, 2}}, {}, {{0, 1, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Custom loaded;
        ASSERT_TRUE(LoadAll(loaded, BlobPart().Raw(OwnPart(c.edges, c.facets).b).b));
        EXPECT_EQ(loaded.edges, c.keptEdges);
        EXPECT_EQ(loaded.facets, c.keptFacets);
    }
}

TEST(CustomRecord, DamagedRecordsFailTheLoad) {
    const Bytes good = BlobPart().Raw(OwnPart({Edge(0, 1)}, {{0, 1, 2}}).b);
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damaged;
    // Cuts the good record at each length from 0 to one byte short, so the data runs out once
    // inside every field.
    for (std::size_t cut = 0; cut < good.b.size(); ++cut)
        damaged.emplace_back("cut at " + std::to_string(cut),
                             std::vector<std::uint8_t>(good.b.begin(), good.b.begin() + static_cast<long>(cut)));
    // The first point's y, then the position's x, not finite.
    const std::size_t firstPoint = BlobPart().b.size() + 3 + 6 + 6;
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    // firstPoint skips the version and count (3 bytes), the class tag, schema and name length (6)
    // and the name (6), which leads to the point's x. Its y is 4 bytes on.
    for (std::size_t at : {firstPoint + 4, BlobPart().b.size() - 24}) {
        for (float value : bad) {
            std::vector<std::uint8_t> bytes = good.b;
            std::memcpy(&bytes[at], &value, 4);
            damaged.emplace_back("not finite at " + std::to_string(at), bytes);
        }
    }
    // A facet that is not a word array.
    {
        Bytes b = BlobPart();
        b.U8(0).U16(1).U16(0xFFFF).U16(0).U16(6).Raw({'V', 'e', 'c', 't', 'o', 'r'}).Vec(0, 0, 0);
        // No edges and one facet, whose tag 0x8001 refers back to the Vector class. It is a
        // readable object, but not of the kind a facet needs.
        b.U16(0).U16(1).U16(0x8001).Vec(1, 1, 1);
        damaged.emplace_back("a Vector where a facet belongs", b.b);
    }
    // Counts far beyond the bytes present.
    damaged.emplace_back("point count", BlobPart().U8(0).U16(0xFFFF).U32(0x7FFFFFFF).b);
    // 0xFFFE is the largest count that fits the short form, since 0xFFFF announces a 32-bit one.
    // Only one edge follows, so the load has to fail when the bytes run out.
    damaged.emplace_back("edge count", BlobPart().U8(0).U16(0).U16(0xFFFE).U32(1).b);
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        Custom loaded;
        // Each damaged record gets a fresh archive and shape, so a failed load cannot affect the
        // next one.
        platform::Archive in(bytes);
        EXPECT_THROW(in.Embedded(loaded), platform::ArchiveError);
    }
}

TEST(CustomRecord, TooManyPointsForAMeshLoadEmpty) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    Bytes b = BlobPart();
    // A count of 65536 does not fit in 16 bits, so it is written as 0xFFFF followed by the 32-bit
    // value.
    b.U8(0).U16(0xFFFF).U32(65536);
    b.U16(0xFFFF).U16(0).U16(6).Raw({'V', 'e', 'c', 't', 'o', 'r'}).Vec(0, 0, 0);
    for (int k = 1; k < 65536; ++k) b.U16(0x8001).Vec(static_cast<float>(k), 0, 0);
    b.U16(1).U32(Edge(0, 1)).U16(0);
    Custom loaded;
    ASSERT_TRUE(LoadAll(loaded, b.b));
    // The record is sound, so the load succeeds and keeps the points. They are one more than a
    // mesh can hold, so no vertices are made and the edge that names them is dropped. The user is
    // told once in the status text.
    EXPECT_EQ(loaded.points.size(), 65536u);
    EXPECT_TRUE(loaded.vertices.empty());
    EXPECT_TRUE(loaded.edges.empty());
    EXPECT_EQ(host.statusTexts, std::vector<std::string>{kShapeMeshTooLargeText});
}

TEST(UserDefinedShapes, CatalogueRows) {
    struct Row {
        const char* className;
        const char* menuItem;
        std::uint16_t schema;
        std::uint8_t version;
    };
    // The schema belongs to the class in the archive and the version to the shape's own part of
    // the record. They are independent: Extrusion has 2 and 0, Rotation 0 and 1.
    const Row expected[] = {
        {"Custom", "Custom...", 0, 0},
        {"Extrusion", "Extrusion...", 2, 0},
        {"Rotation", "Rotation...", 0, 1},
    };
    for (const Row& r : expected) {
        SCOPED_TRACE(r.className);
        const ShapeCatalogueEntry* row = FindShapeEntry(r.className);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->subMenu, "User Defined");
        EXPECT_STREQ(row->menuItem, r.menuItem);
        EXPECT_EQ(row->editCaption, std::string(r.className));
        EXPECT_EQ(row->transformTitle, std::string(r.className) + " Position");
        EXPECT_EQ(row->Schema(), r.schema);
        EXPECT_EQ(row->version, r.version);
        // The registry must give the very same class object as the row, compared by address, so
        // that loading by name and creating from the menu lead to one class.
        EXPECT_EQ(platform::ClassRegistry::Find(r.className), &row->classInfo());
        std::unique_ptr<Blob> made = row->create();
        EXPECT_EQ(&made->GetRuntimeClass(), &row->classInfo());
        // A newly created shape has no points yet. Regenerate must accept that and leave the mesh
        // empty.
        EXPECT_TRUE(made->Regenerate());
        EXPECT_TRUE(made->vertices.empty());
        EXPECT_TRUE(made->facets.empty());
    }
}

}  // namespace
