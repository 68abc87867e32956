/*
 * Checks the meshes of Frame, Box, Cylinder and RoundPlate, first in tables that cover several
 * shapes through the Blob interface and then shape by shape with exact points, edges and facets.
 * Each test fills in a shape's fields, calls Regenerate and reads the vertices, edges, facets and
 * smooth flags it left in the shape. A rebuild either replaces the whole mesh or, for too large a
 * count, empties it, returns false and posts a status text. Tests that provoke such a refusal
 * install a recording host first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/RecordingHost.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"
#include "shapes/ShapeFamily.h"

namespace {

// Compares each component on its own without stopping the test. A failure is reported at these
// lines, so callers that loop need SCOPED_TRACE to show which point was wrong. Some positions that
// pass through a sine or cosine are given a wider 1e-4.
void ExpectNear(const Vector& v, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

// Returns the base type so that the case tables can mix shapes. The count is stored as given, even
// below 3, and the mesh is left for the caller to build.
std::unique_ptr<Blob> MakeCylinder(float diameter, float length, std::uint16_t count) {
    auto c = std::make_unique<Cylinder>();
    c->diameter = diameter;
    c->length = length;
    c->facetCount = count;
    return c;
}

// A negative size.z is allowed and makes a plate that runs along -z.
std::unique_ptr<Blob> MakePlate(Vector size, float radius, std::uint16_t count) {
    auto p = std::make_unique<RoundPlate>();
    p->size = size;
    p->cornerRadius = radius;
    p->facetCount = count;
    return p;
}

struct CountCase {
    const char* what;
    // A factory and not a finished shape, so that each case builds its own fresh object after the
    // recording host is in place.
    std::function<std::unique_ptr<Blob>()> make;
    std::size_t vertices, edges, facets, smooth;
    bool built;  // Regenerate's result
};

TEST(ShapeMesh, Counts) {
    // A cylinder of n sides has 2n vertices, 5n edges and n + 2 facets. A plate with n segments
    // per corner has a ring of r = 4 * (n + 1) points and so 2r, 5r and r + 2; the default 40
    // vertices mean r = 20 and n = 4. Both limits sit just below 65536 vertices: 2 * 32767 = 65534
    // fits and 2 * 32768 does not, as 8 * 8191 = 65528 fits and 8 * 8192 does not. Too few sides
    // leave a cylinder empty but successful, while a plate raises 0 to 3.
    const CountCase cases[] = {
        {"default frame", [] { return std::make_unique<Frame>(); }, 4, 3, 0, 0, true},
        {"default box", [] { return std::make_unique<Box>(); }, 8, 12, 6, 0, true},
        {"flat box", [] { auto b = std::make_unique<Box>(); b->size = Vector(7, 10, 0); return b; }, 8, 12, 6, 0,
         true},
        {"default cylinder", [] { return std::make_unique<Cylinder>(); }, 16, 40, 10, 10, true},
        {"three-sided cylinder", [] { return MakeCylinder(4, 2, 3); }, 6, 15, 5, 5, true},
        {"cylinder of 2 sides has no mesh", [] { return MakeCylinder(4, 2, 2); }, 0, 0, 0, 0, true},
        {"cylinder of 0 sides has no mesh", [] { return MakeCylinder(4, 2, 0); }, 0, 0, 0, 0, true},
        {"largest cylinder that fits", [] { return MakeCylinder(4, 2, 32767); }, 65534, 163835, 32769, 32769, true},
        {"one side more is refused", [] { return MakeCylinder(4, 2, 32768); }, 0, 0, 0, 0, false},
        {"largest count is refused", [] { return MakeCylinder(4, 2, 65535); }, 0, 0, 0, 0, false},
        {"default plate", [] { return std::make_unique<RoundPlate>(); }, 40, 100, 22, 22, true},
        {"plate of 1 segment", [] { return MakePlate(Vector(10, 15, 4), 2, 1); }, 16, 40, 10, 10, true},
        {"plate of 2 segments", [] { return MakePlate(Vector(10, 15, 4), 2, 2); }, 24, 60, 14, 14, true},
        {"plate of 0 segments is built with 3", [] { return MakePlate(Vector(10, 15, 4), 2, 0); }, 32, 80, 18, 18,
         true},
        {"largest plate that fits", [] { return MakePlate(Vector(10, 15, 4), 2, 8190); }, 65528, 163820, 32766,
         32766, true},
        {"one segment more is refused", [] { return MakePlate(Vector(10, 15, 4), 2, 8191); }, 0, 0, 0, 0, false},
        {"largest count is refused", [] { return MakePlate(Vector(10, 15, 4), 2, 65535); }, 0, 0, 0, 0, false},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case, so the texts checked at the end come from this rebuild alone.
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        std::unique_ptr<Blob> shape = c.make();
        EXPECT_EQ(shape->Regenerate(), c.built);
        EXPECT_EQ(shape->vertices.size(), c.vertices);
        EXPECT_EQ(shape->edges.size(), c.edges);
        EXPECT_EQ(shape->facets.size(), c.facets);
        EXPECT_EQ(shape->smoothFlags.size(), c.smooth);
        // Expected after a refused or empty rebuild too, not just when there is a mesh.
        EXPECT_TRUE(shape->flags & Blob::kWorldStale);
        // Every index a facet or an edge holds names a vertex.
        for (const auto& facet : shape->facets)
            for (std::uint16_t i : facet) ASSERT_LT(i, shape->vertices.size());
        // An edge packs two vertex indices, one in the low and one in the high 16 bits: 0x00050004
        // joins 4 and 5.
        for (std::uint32_t e : shape->edges) {
            ASSERT_LT(e & 0xFFFFu, shape->vertices.size());
            ASSERT_LT(e >> 16, shape->vertices.size());
        }
        if (c.built)
            EXPECT_TRUE(host.statusTexts.empty());
        else
            EXPECT_EQ(host.statusTexts, std::vector<std::string>{kShapeMeshTooLargeText});
    }
}

TEST(ShapeMesh, RebuildingReplacesTheMesh) {
    // The same object is built again and again. Going from 8 sides to 4 must leave 8 vertices;
    // adding to the old mesh would give 16 + 8 = 24.
    Cylinder c;
    c.Regenerate();
    c.facetCount = 4;
    c.Regenerate();
    EXPECT_EQ(c.vertices.size(), 8u);
    EXPECT_EQ(c.facets.size(), 6u);
    // A refused count keeps its value, and the next sound one builds again.
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    // 40000 sides would need 80000 vertices. The field stays at 40000, but the mesh of 4 sides
    // from before must be gone.
    c.facetCount = 40000;
    EXPECT_FALSE(c.Regenerate());
    EXPECT_EQ(c.facetCount, 40000);
    EXPECT_TRUE(c.vertices.empty());
    c.facetCount = 5;
    EXPECT_TRUE(c.Regenerate());
    EXPECT_EQ(c.vertices.size(), 10u);
}

TEST(FrameMesh, AxesFromTheOrigin) {
    Frame f;
    f.axisLengths = Vector(1, 2, 3);
    f.Regenerate();
    ExpectNear(f.vertices[0].position, 0, 0, 0);
    ExpectNear(f.vertices[1].position, 1, 0, 0);
    ExpectNear(f.vertices[2].position, 0, 2, 0);
    ExpectNear(f.vertices[3].position, 0, 0, 3);
    // The low half of each edge is the origin, vertex 0, and the high half the tip of an axis.
    EXPECT_EQ(f.edges, (std::vector<std::uint32_t>{0x00010000, 0x00020000, 0x00030000}));
    EXPECT_FALSE(f.flags & Blob::kSolid);
    // A frame has lines and no surface, so its vertices carry no normals.
    for (const Bpoint& v : f.vertices) EXPECT_FALSE(v.normal);
}

TEST(FrameMesh, StaysNonSolidAfterAToggle) {
    Frame f;
    f.Regenerate();
    // The rebuild before this left the solid flag off, so the toggle turns it on. The ASSERT below
    // makes sure that the second rebuild has a flag to clear.
    f.ToggleSolid();
    ASSERT_TRUE(f.flags & Blob::kSolid);
    f.axisLengths = Vector(5, 5, 5);
    f.Regenerate();
    EXPECT_FALSE(f.flags & Blob::kSolid);
    // The other flags are left alone.
    EXPECT_EQ(f.flags, Blob::kNewFlags & ~Blob::kSolid);
}

TEST(BoxMesh, CornersEdgesAndFaces) {
    Box b;
    b.Regenerate();
    // The first four corners lie at z = 15 and the last four at z = 0, in the same order, so
    // corner k + 4 is straight below corner k.
    const float corners[8][3] = {{0, 10, 15}, {7, 10, 15}, {7, 0, 15}, {0, 0, 15},
                                 {0, 10, 0},  {7, 10, 0},  {7, 0, 0},  {0, 0, 0}};
    for (int k = 0; k < 8; ++k) ExpectNear(b.vertices[k].position, corners[k][0], corners[k][1], corners[k][2]);
    // The rows are the ring at z = 15, the ring at z = 0 and the four uprights, which join k to k
    // + 4. Which index sits in the high half is part of the comparison.
    const std::vector<std::uint32_t> edges = {0x00010000, 0x00010002, 0x00030002, 0x00030000,
                                              0x00050004, 0x00050006, 0x00070006, 0x00070004,
                                              0x00040000, 0x00050001, 0x00060002, 0x00070003};
    EXPECT_EQ(b.edges, edges);
    // The winding is counterclockwise seen from outside. Face {3, 2, 1, 0} goes (0, 0), (7, 0),
    // (7, 10), (0, 10) at z = 15 and so faces +z; {4, 5, 6, 7} runs the other way round at z = 0
    // and faces -z.
    const std::vector<std::vector<std::uint16_t>> faces = {{3, 2, 1, 0}, {4, 5, 6, 7}, {2, 6, 5, 1},
                                                           {7, 3, 0, 4}, {3, 7, 6, 2}, {4, 0, 1, 5}};
    EXPECT_EQ(b.facets, faces);
    for (const Bpoint& v : b.vertices) EXPECT_FALSE(v.normal);
}

TEST(BoxMesh, FlatBoxStillBuildsItsCoincidentFaces) {
    Box b;
    // With no depth, corners k and k + 4 fall on the same point. They remain separate vertices and
    // no facet is dropped.
    b.size = Vector(7, 10, 0);
    b.Regenerate();
    // The faces x = X, x = 0, y = 0 and y = Y have no area; their start turns
    // to keep distinct points first where it can.
    ASSERT_EQ(b.facets.size(), 6u);
    EXPECT_EQ(b.facets[0], (std::vector<std::uint16_t>{3, 2, 1, 0}));
    EXPECT_EQ(b.facets[2], (std::vector<std::uint16_t>{2, 6, 5, 1}));
}

TEST(BoxMesh, PlacedByItsPose) {
    Box b;
    // The turn has to come before the move: (7, 0, 0) becomes (0, 7, 0) and then (1, 9, 3). Moving
    // first would end at (-2, 8, 3). Corner 7 is the box's own origin and lands on the position
    // itself.
    b.position = Vector(1, 2, 3);
    b.orientation = Vector(0, 0, 90);
    b.Regenerate();
    // (7, 0, 0) turned 90 degrees about z, then moved.
    ExpectNear(b.vertices[6].position, 1, 9, 3, 1e-4f);
    ExpectNear(b.vertices[7].position, 1, 2, 3);
}

TEST(CylinderMesh, DefaultRingsNormalsAndSmoothFlags) {
    Cylinder c;
    c.Regenerate();
    ASSERT_EQ(c.vertices.size(), 16u);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // Side k starts at 45 * k degrees; vertex k is on the bottom ring and k + 8 straight above
        // it.
        const double a = k * 45.0 * std::acos(-1.0) / 180.0;
        ExpectNear(c.vertices[k].position, static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a)),
                   0, 1e-4f);
        ExpectNear(c.vertices[k + 8].position, static_cast<float>(5 * std::cos(a)),
                   static_cast<float>(5 * std::sin(a)), 20, 1e-4f);
        // Stops the test before a missing normal is dereferenced below.
        ASSERT_TRUE(c.vertices[k].normal && c.vertices[k].worldNormal);
        ASSERT_TRUE(c.vertices[k + 8].normal && c.vertices[k + 8].worldNormal);
        ExpectNear(*c.vertices[k].normal, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0,
                   1e-5f);
        ExpectNear(*c.vertices[k + 8].normal, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0,
                   1e-5f);
        // The top ring's normals are its own.
        EXPECT_NE(c.vertices[k].normal.get(), c.vertices[k + 8].normal.get());
    }
    // The caps are the first and last facets and are flat; the eight sides between them are
    // smooth.
    EXPECT_EQ(c.smoothFlags, (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(c.facets.front().size(), 8u);
    EXPECT_EQ(c.facets.back().size(), 8u);
}

TEST(CylinderMesh, NegativeLengthRunsAlongMinusZWithNormalsOnTheirPoints) {
    Cylinder c;
    // The sign of the length moves the second ring to z = -20. A ring order changed to keep the
    // facets outward must take the normals along with the points.
    c.length = -20;
    c.Regenerate();
    ASSERT_EQ(c.vertices.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        const Bpoint& v = c.vertices[k];
        // The ring at z = 0 still comes first.
        EXPECT_NEAR(v.position.z, k < 8 ? 0.0f : -20.0f, 1e-5f);
        ASSERT_TRUE(v.normal);
        // The normal points from the axis to its own vertex.
        ExpectNear(*v.normal, v.position.x / 5, v.position.y / 5, 0, 1e-5f);
    }
}

TEST(RoundPlateMesh, DefaultRingCornersAndFlatSides) {
    RoundPlate p;
    p.Regenerate();
    ASSERT_EQ(p.vertices.size(), 40u);
    // With a 10 by 15 plate and radius 2 the first corner's arc is centred at (3, 5.5). Its five
    // points run from (5, 5.5) to (3, 7.5), and the other corners follow counterclockwise, five
    // points each.
    ExpectNear(p.vertices[0].position, 5, 5.5f, 0);
    ExpectNear(p.vertices[4].position, 3, 7.5f, 0);
    ExpectNear(p.vertices[5].position, -3, 7.5f, 0);
    ExpectNear(p.vertices[9].position, -5, 5.5f, 0);
    ExpectNear(p.vertices[10].position, -5, -5.5f, 0);
    ExpectNear(p.vertices[15].position, 3, -7.5f, 0);
    ExpectNear(p.vertices[19].position, 5, -5.5f, 0);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const Bpoint& bottom = p.vertices[k];
        const Bpoint& top = p.vertices[k + 20];
        ExpectNear(top.position, bottom.position.x, bottom.position.y, 4);
        ASSERT_TRUE(bottom.normal && top.normal);
        // The last point of a corner and the first of the next share an angle: k = 4 gives 4 *
        // 22.5 = 90 degrees and k = 5 gives (0 + 4) * 22.5 = 90. This keeps the shading even along
        // the straight side between them.
        const double a = (k % 5 + 4 * (k / 5)) * 22.5 * std::acos(-1.0) / 180.0;
        ExpectNear(*bottom.normal, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0, 1e-5f);
        ExpectNear(*top.normal, static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0, 1e-5f);
    }
    std::vector<std::uint8_t> smooth(22, 1);
    // Side k + 1 starts at ring point k, so the straight sides follow points 4, 9, 14 and 19 and
    // sit at 5, 10, 15 and 20. Facets 0 and 21 are the caps.
    for (int flat : {0, 5, 10, 15, 20, 21}) smooth[flat] = 0;
    EXPECT_EQ(p.smoothFlags, smooth);
}

TEST(RoundPlateMesh, CountOfZeroIsStoredAsThreeAndOneIsKept) {
    RoundPlate p;
    p.facetCount = 0;
    p.Regenerate();
    // The rebuild writes the raised count back into the field, so the shape reports the count it
    // was built with.
    EXPECT_EQ(p.facetCount, 3);
    p.facetCount = 1;
    p.Regenerate();
    EXPECT_EQ(p.facetCount, 1);
    // One segment gives two points per corner, a ring of 8. The sides then alternate between a
    // smooth corner and a flat side.
    EXPECT_EQ(p.vertices.size(), 16u);
    EXPECT_EQ(p.smoothFlags, (std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1, 0, 1, 0, 0}));
}

TEST(RoundPlateMesh, ZeroRadiusGivesARectangleWithCoincidentCornerPoints) {
    RoundPlate p;
    p.cornerRadius = 0;
    p.Regenerate();
    ASSERT_EQ(p.vertices.size(), 40u);
    const float corners[4][2] = {{5, 7.5f}, {-5, 7.5f}, {-5, -7.5f}, {5, -7.5f}};
    // The five points of each corner collapse onto one place, and k / 5 picks that corner. They
    // are not merged, so the counts equal those of a rounded plate and the corner sides have no
    // area.
    for (int k = 0; k < 20; ++k) ExpectNear(p.vertices[k].position, corners[k / 5][0], corners[k / 5][1], 0);
    EXPECT_EQ(p.facets.size(), 22u);
}

// Every facet of a closed solid faces away from the solid's centre.
struct ClosedCase {
    const char* what;
    // Called once per case, so the placed shapes get their pose before the test builds them.
    std::function<std::unique_ptr<Blob>()> make;
};

TEST(ShapeMesh, FacetsOfClosedShapesFaceOutward) {
    // The shapes with a negative length or depth matter here, as the winding has to turn with the
    // sign for the facets to keep facing outward.
    const ClosedCase cases[] = {
        {"default box", [] { return std::make_unique<Box>(); }},
        {"placed box",
         [] {
             auto b = std::make_unique<Box>();
             b->position = Vector(-4, 2, 9);
             b->orientation = Vector(30, -60, 120);
             return b;
         }},
        {"default cylinder", [] { return std::make_unique<Cylinder>(); }},
        {"cylinder along -z", [] { return MakeCylinder(6, -3, 12); }},
        {"placed cylinder",
         [] {
             auto c = MakeCylinder(3, 8, 5);
             c->position = Vector(1, 1, 1);
             c->orientation = Vector(90, 45, 0);
             return c;
         }},
        {"default plate", [] { return std::make_unique<RoundPlate>(); }},
        {"plate of depth -4", [] { return MakePlate(Vector(10, 15, -4), 2, 3); }},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Blob> shape = c.make();
        ASSERT_TRUE(shape->Regenerate());
        // The average of the vertices serves as the centre, and the sum relies on a new Vector
        // being zero. The comparison with facet middles holds because these solids are convex; a
        // bent or hollow shape could fail it with correct facets.
        Vector centre;
        for (const Bpoint& v : shape->vertices) centre.Add(v.position);
        centre.Scale(1.0f / static_cast<float>(shape->vertices.size()));
        for (std::size_t i = 0; i < shape->facets.size(); ++i) {
            SCOPED_TRACE(i);
            Vector normal, middle;
            shape->FacetNormal(static_cast<int>(i), normal);
            // A normal of length 0 has no direction, and its dot product of 0 would fail the check
            // below.
            if (normal.Length() == 0.0f) continue;  // a side of no area
            for (std::uint16_t k : shape->facets[i]) middle.Add(shape->vertices[k].position);
            middle.Scale(1.0f / static_cast<float>(shape->facets[i].size()));
            // Now the vector from the centre to the middle of the facet; a positive dot product
            // means the normal leaves the solid.
            middle.Subtract(centre);
            EXPECT_GT(normal.Dot(middle), 0.0f);
        }
        // Smooth-shaded vertices have normals pointing away from the axis too.
        for (const Bpoint& v : shape->vertices) {
            // Box vertices carry no normals and are passed over.
            if (!v.normal) continue;
            // The offset also has a part along the axis, but these normals are at right angles to
            // the axis, so the sideways part alone decides the sign.
            Vector out = v.position;
            out.Subtract(centre);
            EXPECT_GT(v.normal->Dot(out), 0.0f);
        }
    }
}

}  // namespace
