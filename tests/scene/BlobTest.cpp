/*
 * These tests drive the mesh-building and placement operations of Blob through a TestShape
 * instance and inspect the public vertex, edge and facet lists afterwards. Most cases append
 * vertices first, then build facets or edges that refer to them by 16-bit index, so the order of
 * insertion fixes the expected numbers. World positions and facet normals are a second stage: they
 * are derived from a group transform, and only while the stale flag is set. The later tests cover
 * attribute copying, messages sent to a recording host, recovery from a mesh that grew too large,
 * the edit dialog and the text dump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestShape.h"
#include "platform/RecordingHost.h"

namespace {

using Words = std::vector<std::uint16_t>;

// The tolerance absorbs float rounding: a 90 degree turn leaves tiny residues where the exact
// answer is 0.
void ExpectNear(const Vector& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

// A unit square ring at z = 0, counter-clockwise seen from +z unless reversed.
void AddSquareRing(Blob& blob, bool clockwise, float z = 0.0f) {
    const float xs[4] = {0, 1, 1, 0};
    const float ys[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        // Clockwise order walks the same corners backwards, (0,1), (1,1), (1,0), (0,0), so both
        // windings cover the same square and differ only in the sign of their normal.
        const int i = clockwise ? 3 - k : k;
        blob.AddVertex(xs[i], ys[i], z);
    }
}

// One row: the points become vertices 0, 1, 2 and so on, facet is the index list passed in, and
// stored is the list AddFacet is expected to keep.
struct StartCase {
    const char* what;
    std::vector<Vector> points;
    Words facet;
    Words stored;
};

// AddFacet rotates the index list so that its first three points are pairwise distinct, which a
// normal taken from those corners needs. The choice among usable starts matters: for o, o, xy, y
// position 1 would also do, but the expected start is 2. That agrees with trying 0 first and then
// stepping back from the end: 3 gives y, o, o and fails, 2 gives xy, y, o and is taken. Rotation
// keeps the cyclic order, so the winding is unchanged.
TEST(BlobFacet, StartRotation) {
    const Vector o(0, 0, 0), x(1, 0, 0), xy(1, 1, 0), y(0, 1, 0), far(5, 5, 0);
    const StartCase cases[] = {
        {"distinct points keep their order", {o, x, xy, y}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"a and b coincide", {o, o, xy, y}, {0, 1, 2, 3}, {2, 3, 0, 1}},
        {"b and c coincide", {o, x, x, y}, {0, 1, 2, 3}, {3, 0, 1, 2}},
        {"c and d coincide", {o, x, xy, xy}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"a and c coincide", {o, x, o, y}, {0, 1, 2, 3}, {3, 0, 1, 2}},
        {"five points, a and b coincide", {o, o, x, xy, y}, {0, 1, 2, 3, 4}, {3, 4, 0, 1, 2}},
        {"no rotation works: initial order kept", {o, o, o, o}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"only a and b apart: initial order kept", {o, x, x, x}, {1, 2, 0, 3}, {1, 2, 0, 3}},
        {"collinear but distinct is usable", {o, x, Vector(2, 0, 0)}, {0, 1, 2}, {0, 1, 2}},
        {"points closer than 0.00001 count as one", {o, Vector(0.000005f, 0, 0), xy, far}, {0, 1, 2, 3}, {2, 3, 0, 1}},
        {"two indices are not rotated", {o, o}, {0, 1}, {0, 1}},
        {"an index past the vertex list is never a start", {o, x, xy}, {0, 1, 9}, {0, 1, 9}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestShape blob;
        for (const Vector& p : c.points) blob.AddVertex(p);
        blob.AddFacet(c.facet);
        // An ASSERT, because the next check indexes element 0 and must not run on an empty list.
        ASSERT_EQ(blob.facets.size(), 1u);
        EXPECT_EQ(blob.facets[0], c.stored);
        // AppendFacet never rotates.
        blob.AppendFacet(c.facet);
        EXPECT_EQ(blob.facets[1], c.facet);
    }
}

// The int overloads go through the same start rotation as the word list, and they check range
// before narrowing to 16 bits. Vertices 0 and 1 coincide on purpose, so the quad has to rotate
// while triangle 1, 2, 3 keeps its order.
TEST(BlobFacet, IntFormsRotateAndRefuseWrappingIndices) {
    TestShape blob;
    blob.AddVertex(0, 0, 0);
    blob.AddVertex(0, 0, 0);
    blob.AddVertex(1, 1, 0);
    blob.AddVertex(0, 1, 0);
    blob.AddQuad(0, 1, 2, 3);
    blob.AddTriangle(1, 2, 3);
    const int five[] = {0, 1, 2, 3, 0};
    blob.AddFacet(five, 5);
    ASSERT_EQ(blob.facets.size(), 3u);
    EXPECT_EQ(blob.facets[0], (Words{2, 3, 0, 1}));
    EXPECT_EQ(blob.facets[1], (Words{1, 2, 3}));
    // The repeated index 0 at the end rules out starts 4 and 3 as well, since both put vertex 0
    // twice in the first three. Start 2 gives (1,1), (0,1), (0,0), hence 2, 3, 0, 0, 1.
    EXPECT_EQ(blob.facets[2], (Words{2, 3, 0, 0, 1}));

    // Values that do not fit a 16-bit index are refused, never wrapped.
    blob.AddQuad(0, 1, 2, -1);
    blob.AddTriangle(0, 1, 65536);
    blob.AddEdge(0, -1);
    blob.AddEdge(70000, 1);
    EXPECT_EQ(blob.facets.size(), 3u);
    EXPECT_TRUE(blob.edges.empty());
    // 65535 fits in 16 bits but is still refused. A full mesh holds 65535 vertices, so its highest
    // index is 65534.
    blob.AddEdge(2, 65535);
    EXPECT_TRUE(blob.edges.empty());
    blob.AddEdge(2, 65534);
    // An edge packs its first index in the low half and its second in the high half: 2 and 65534
    // (0xFFFE) give 0xFFFE0002. Only four vertices exist here, so AddEdge checks the index range,
    // not whether the vertex is present.
    EXPECT_EQ(blob.edges, (std::vector<std::uint32_t>{0xFFFE0002u}));
}

// A sweep copies a ring of four vertices and joins old and new ring with four quads. The second
// row starts at vertex 4, which catches code that assumes the ring begins at 0.
struct SweepCase {
    const char* what;
    int ringsBefore;  // rings already present below the swept one
    int expectedReturn;
};

TEST(BlobSweep, RingCountsAndIndices) {
    const SweepCase cases[] = {
        {"ring 0..3", 0, 7},
        {"ring 4..7 above an earlier ring", 1, 11},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestShape blob;
        // The bound is inclusive: ringsBefore lower rings plus the swept ring itself. With
        // ringsBefore = 1, first is 4 and last is 7.
        for (int r = 0; r <= c.ringsBefore; ++r) AddSquareRing(blob, false, static_cast<float>(r));
        const int first = 4 * c.ringsBefore, last = first + 3;
        Transform T;
        T.SetPosition(Vector(0, 0, 2));
        // The return value is the index of the last copied vertex: ring 0..3 gets copies 4..7 and
        // returns 7.
        ASSERT_EQ(blob.SweepRing(first, last, T), c.expectedReturn);
        EXPECT_EQ(blob.vertices.size(), static_cast<std::size_t>(last + 5));
        // Each of the four segments stores its own four edges, so an upright edge shared by two
        // neighbouring quads appears twice, once in each direction. That makes 16 entries for 12
        // distinct edges.
        EXPECT_EQ(blob.edges.size(), 16u);
        ASSERT_EQ(blob.facets.size(), 4u);
        const int f = first, s = last + 1;  // s: copy of the first ring vertex
        EXPECT_EQ(blob.facets[0], (Words{Words::value_type(f), Words::value_type(f + 1),
                                         Words::value_type(s + 1), Words::value_type(s)}));
        // The closing quad wraps from the last ring vertex to the first. For ring 0..3 it is 3, 0,
        // 4, 7.
        EXPECT_EQ(blob.facets[3], (Words{Words::value_type(last), Words::value_type(f), Words::value_type(s),
                                         Words::value_type(s + 3)}));
        // First segment's edges: (f, f+1), (f+1, s+1), (s+1, s), (s, f).
        const auto edge = [](int a, int b) { return std::uint32_t(a) | (std::uint32_t(b) << 16); };
        EXPECT_EQ(blob.edges[0], edge(f, f + 1));
        EXPECT_EQ(blob.edges[1], edge(f + 1, s + 1));
        EXPECT_EQ(blob.edges[2], edge(s + 1, s));
        EXPECT_EQ(blob.edges[3], edge(s, f));
        // Closing segment's edges.
        EXPECT_EQ(blob.edges[12], edge(last, f));
        EXPECT_EQ(blob.edges[15], edge(s + 3, last));
        for (int k = 0; k < 4; ++k) {
            const Vector& src = blob.vertices[std::size_t(first + k)].position;
            ExpectNear(blob.vertices[std::size_t(s + k)].position, src.x, src.y, src.z + 2);
        }
    }
}

// Extruding must give outward normals whatever the ring's winding and whichever side of the ring
// the offset points to. Two windings times two directions make the four combinations tried here.
// Facet 0 is the original ring, 1 to 4 are the sides and 5 is the moved ring.
TEST(BlobExtrude, PrismCountsAndOutwardNormals) {
    for (bool clockwise : {false, true}) {
        for (float dz : {2.0f, -2.0f}) {
            SCOPED_TRACE(std::string(clockwise ? "clockwise" : "counter-clockwise") + (dz > 0 ? " up" : " down"));
            TestShape blob;
            AddSquareRing(blob, clockwise);
            blob.ExtrudeRing(Vector(0, 0, dz));
            EXPECT_EQ(blob.vertices.size(), 8u);
            EXPECT_EQ(blob.facets.size(), 6u);
            EXPECT_EQ(blob.edges.size(), 20u);
            // This succeeds without setting a flag first because a new shape starts with its world
            // data marked stale.
            ASSERT_TRUE(blob.ComputeFacetNormals(Transform()));
            const float down = dz > 0 ? -1.0f : 1.0f;
            ExpectNear(blob.facetNormals[0], 0, 0, down);   // bottom faces away from d
            ExpectNear(blob.facetNormals[5], 0, 0, -down);  // top faces along d
            // Every side faces away from the prism's axis.
            for (std::size_t i = 1; i <= 4; ++i) {
                Vector centre;
                for (std::uint16_t k : blob.facets[i]) centre.Add(blob.vertices[k].position);
                centre.Scale(0.25f);
                const Vector out(centre.x - 0.5f, centre.y - 0.5f, 0);
                // The side's centre lies 0.5 from the axis at (0.5, 0.5), so a unit normal
                // pointing straight out gives a dot product of 0.5, and one pointing inward gives
                // -0.5. The 0.4 limit leaves room for rounding but not for a tilted or flipped
                // side.
                EXPECT_GT(blob.facetNormals[i].Dot(out), 0.4f) << "side " << i;
            }
        }
    }
}

// ComputeFacetNormals fills world positions, world vertex normals and facet normals in one pass.
// Degenerate facets still get an entry, so that normal i keeps belonging to facet i.
TEST(BlobNormals, WorldDataFromTheGroupTransform) {
    TestShape blob;
    blob.AddVertex(0, 0, 0);
    blob.AddVertex(1, 0, 0);
    blob.AddVertex(0, 1, 0);
    blob.AddVertex(2, 0, 0);
    blob.vertices[1].SetNormal(Vector(1, 0, 0));
    blob.AppendFacet({0, 1, 2});     // counter-clockwise from +z
    blob.AppendFacet({0, 1, 3});     // collinear, distinct: zero normal
    blob.AppendFacet({0, 1});        // too short: zero normal
    blob.AppendFacet({0, 1, 4000});  // index past the list: zero normal, no read
    Transform world(0.0f, 0.0f, 90.0f);
    world.SetPosition(Vector(10, 0, 0));

    // Without the stale flag the call returns false and does no work, so the normal list stays
    // empty.
    blob.flags = 0;
    EXPECT_FALSE(blob.ComputeFacetNormals(world));
    EXPECT_TRUE(blob.facetNormals.empty());

    blob.flags = Blob::kWorldStale;
    ASSERT_TRUE(blob.ComputeFacetNormals(world));
    // A successful pass clears the stale flag and raises kChanged.
    EXPECT_EQ(blob.flags, Blob::kChanged);
    // The point is turned before it is moved: (1,0,0) becomes (0,1,0), then x gains 10. The normal
    // below is turned only, since a direction has no position to shift.
    ExpectNear(blob.vertices[1].worldPosition, 10, 1, 0);
    ExpectNear(*blob.vertices[1].worldNormal, 0, 1, 0);
    ASSERT_EQ(blob.facetNormals.size(), 4u);
    ExpectNear(blob.facetNormals[0], 0, 0, 1);
    for (std::size_t i = 1; i < 4; ++i) ExpectNear(blob.facetNormals[i], 0, 0, 0);

    // The normal list never shrinks except by ClearGeometry.
    blob.facets.resize(1);
    // The previous pass cleared the flag, so it must be set again for the pass to run. Afterwards
    // one facet stands beside four normals: take the facet count from facets, not from
    // facetNormals.
    blob.flags |= Blob::kWorldStale;
    blob.ComputeFacetNormals(world);
    EXPECT_EQ(blob.facetNormals.size(), 4u);
    blob.ClearGeometry();
    EXPECT_TRUE(blob.facetNormals.empty());
    EXPECT_TRUE(blob.flags & Blob::kWorldStale);
}

// Duplicated vertices hold the same normal objects as their source, so a transform must visit each
// distinct normal once, and clearing the mesh must drop every holder.
TEST(BlobNormals, SharedNormalsTurnAndReleaseOnce) {
    TestShape blob;
    blob.AddVertex(1, 0, 0);
    blob.vertices[0].SetNormal(Vector(1, 0, 0));
    ASSERT_EQ(blob.DuplicateVertex(0), 1);
    ASSERT_EQ(blob.DuplicateVertex(0), 2);
    EXPECT_EQ(blob.vertices[2].normal, blob.vertices[0].normal);
    EXPECT_EQ(blob.vertices[2].worldNormal, blob.vertices[0].worldNormal);
    // The copy does not have a useful world position yet: it reads zero although the local
    // position is (1,0,0).
    ExpectNear(blob.vertices[2].worldPosition, 0, 0, 0);

    // Copies moved by DuplicateVertices get normals of their own.
    Transform quarter(0.0f, 0.0f, 90.0f);
    // The range 0..0 is inclusive and yields one copy; the result is the index of the last vertex
    // added.
    ASSERT_EQ(blob.DuplicateVertices(0, 0, quarter), 3);
    EXPECT_NE(blob.vertices[3].normal, blob.vertices[0].normal);
    ExpectNear(*blob.vertices[3].normal, 0, 1, 0);
    ExpectNear(blob.vertices[3].position, 0, 1, 0);

    // A quarter turn turns the shared normal once, not once per holder.
    blob.TransformVertices(quarter);
    // Three vertices share this normal. Turning it once per holder would add up to 270 degrees and
    // give (0,-1,0).
    ExpectNear(*blob.vertices[0].normal, 0, 1, 0);
    ExpectNear(*blob.vertices[3].normal, -1, 0, 0);
    ExpectNear(blob.vertices[2].position, 0, 1, 0);

    // Weak pointers watch the normals without keeping them alive, so they expire only if
    // ClearGeometry released the last owner.
    std::weak_ptr<Vector> shared = blob.vertices[0].normal;
    std::weak_ptr<Vector> sharedWorld = blob.vertices[0].worldNormal;
    blob.ClearGeometry();
    EXPECT_TRUE(shared.expired());
    EXPECT_TRUE(sharedWorld.expired());
    EXPECT_TRUE(blob.vertices.empty());
}

// Reversing a vertex range swaps positions end for end, which flips the ring's normal from +z to
// -z.
TEST(BlobKit, ReverseAndRingNormal) {
    TestShape blob;
    AddSquareRing(blob, false);
    Vector n;
    blob.RingNormal(0, n);
    ExpectNear(n, 0, 0, 1);
    blob.vertices[1].SetNormal(Vector(0, 0, 1));
    blob.ReverseVertices(0, 3);
    ExpectNear(blob.vertices[0].position, 0, 1, 0);
    ExpectNear(blob.vertices[3].position, 0, 0, 0);
    EXPECT_TRUE(blob.vertices[1].normal);  // normals stay where they were
    EXPECT_FALSE(blob.vertices[2].normal);
    blob.RingNormal(0, n);
    ExpectNear(n, 0, 0, -1);
    // The second argument is written even on failure: n held -z and must come back as zero, not
    // keep its old value.
    blob.RingNormal(2, n);  // no three vertices from 2 on
    ExpectNear(n, 0, 0, 0);

    blob.AppendFacet({0, 1, 2, 3});
    blob.AppendFacet({7});
    blob.ReverseFacet(0);
    // A facet with a single index has nothing to swap, and its index 7, past the four vertices, is
    // left alone.
    blob.ReverseFacet(1);
    EXPECT_EQ(blob.facets[0], (Words{3, 2, 1, 0}));
    EXPECT_EQ(blob.facets[1], (Words{7}));
    // The ring now runs clockwise, and the reversed facet 3, 2, 1, 0 undoes that, so the normal is
    // +z again.
    blob.FacetNormal(0, n);
    ExpectNear(n, 0, 0, 1);
}

TEST(BlobKit, PlaceAndShapeOperations) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    TestShape blob;
    blob.AddVertex(1, 0, 0);
    blob.position = Vector(1, 0, 0);
    blob.orientation = Vector(0, 0, 90);
    blob.flags = 0;
    EXPECT_TRUE(blob.Regenerate());
    // Regenerate turns the vertex by the orientation and then adds the position: (1,0,0) to
    // (0,1,0) to (1,1,0). Moving first would end at (0,2,0).
    ExpectNear(blob.vertices[0].position, 1, 1, 0);
    EXPECT_EQ(blob.flags, Blob::kWorldStale);

    blob.Scale(3.0f);
    ExpectNear(blob.position, 3, 0, 0);

    TestShape target;
    blob.colour = 0x00123456;
    blob.material = 4;
    blob.parentGroup = 7;
    blob.name = "kept";
    blob.flags = Blob::kSolid;
    // The target receives colour, material, group, placement and flags, with kChanged added. The
    // name is left out.
    blob.CopyAttributes(target);
    EXPECT_EQ(target.colour, 0x00123456u);
    EXPECT_EQ(target.material, 4);
    EXPECT_EQ(target.parentGroup, 7);
    ExpectNear(target.position, 3, 0, 0);
    ExpectNear(target.orientation, 0, 0, 90);
    EXPECT_EQ(target.flags, Blob::kSolid | Blob::kChanged);
    EXPECT_EQ(target.name, "");

    std::vector<std::unique_ptr<Blob>> objects;
    // The base class cannot copy itself: it reports through a message box, returns 0 and leaves
    // the list untouched.
    EXPECT_EQ(blob.Reproduce(objects), 0);
    EXPECT_TRUE(objects.empty());
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Reproduction not possible in base class");

    blob.ToggleSolid();
    EXPECT_EQ(blob.flags, 0);
    blob.ToggleSolid();
    EXPECT_EQ(blob.flags, Blob::kSolid);
    EXPECT_EQ(TestShape().flags, 0xFD);
}

// Overflow is sticky: once a vertex is refused, further additions return -1 until Place empties
// the mesh, reports the problem and clears the condition.
TEST(BlobKit, MeshPast65535VerticesIsEmptiedAndReported) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    TestShape blob;
    for (int i = 0; i < 65531; ++i) ASSERT_EQ(blob.AddVertex(float(i), 0, 0), i);
    AddSquareRing(blob, false, 1.0f);  // vertices 65531..65534, the last index there is
    EXPECT_FALSE(blob.MeshOverflow());
    Transform up;
    up.SetPosition(Vector(0, 0, 1));
    // The mesh is exactly full at 65535 vertices, so the sweep has no room for its four copies.
    EXPECT_EQ(blob.SweepRing(65531, 65534, up), -1);
    EXPECT_TRUE(blob.MeshOverflow());
    EXPECT_EQ(blob.AddVertex(0, 0, 0), -1);
    EXPECT_EQ(blob.DuplicateVertex(0), -1);
    EXPECT_EQ(blob.vertices.size(), 65535u);
    // Nothing with a wrapped index was stored.
    for (const Words& f : blob.facets)
        for (std::uint16_t k : f) EXPECT_LT(k, blob.vertices.size());

    EXPECT_FALSE(blob.Place());
    EXPECT_TRUE(blob.vertices.empty());
    EXPECT_TRUE(blob.facets.empty());
    EXPECT_TRUE(blob.edges.empty());
    EXPECT_EQ(host.LastStatus(), Blob::kMeshTooLargeText);
    EXPECT_FALSE(blob.MeshOverflow());
    // Numbering restarts at 0, which shows the shape can be used again after the failed Place.
    EXPECT_EQ(blob.AddVertex(0, 0, 0), 0);
    EXPECT_TRUE(blob.Place());
}

// Counts DestroyWindow calls through a reference to a counter in the test, so the count can be
// read after the shape is gone.
class FakeDialog : public Blob::EditDialog {
public:
    explicit FakeDialog(int& destroyed) : destroyed_(destroyed) {}
    void Activate() override {}
    void DestroyWindow() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(BlobKit, DestructorClosesTheEditDialog) {
    int destroyed = 0;
    FakeDialog dialog(destroyed);
    {
        TestShape blob;
        // The shape holds a plain pointer to a dialog on the stack. Its destructor may close the
        // window but must not delete the object, and the dialog has to outlive the shape.
        blob.editDialog = &dialog;
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(BlobKit, WriteDescription) {
    TestShape blob;
    blob.parentGroup = 3;
    // The lowest byte is red: 0x00030201 prints as 1 2 3.
    blob.colour = 0x00030201;
    blob.position = Vector(1.5f, -2, 0);
    blob.orientation = Vector(0, 90, 0);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    blob.WriteDescription(f, 0);
    // The stream must be repositioned between writing and reading, and the text starts at the
    // beginning of the file.
    std::rewind(f);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) text += buf;
    std::fclose(f);
    EXPECT_EQ(text,
              "----Blob::         ParentGroup = 3\n"
              "      1 2 3  RGB Color\n"
              "      Primitive Pos,Rot \n"
              "   Vector::   1.500000   -2.000000   0.000000\n"
              "   Vector::   0.000000   90.000000   0.000000\n");
}

}  // namespace
