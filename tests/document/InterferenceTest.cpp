/*
 * Builds small scenes of unit cubes in two groups and checks what the document's interference
 * check reports and which segments it records. A test sets up its cubes and the options of the
 * pair, calls ResolveGroupTable, which runs the check, and then reads the outcome from
 * lastInterference, interferenceLines and selectedObject. The last two tests need no groups: they
 * pass single facets straight to TestFacetPair and CrossPlane.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFixture.h"

namespace {

// A mesh given vertex by vertex, placed at the world origin.
class FacetShape : public Blob {
public:
    // The points go in first because the facet holds indices into them, and the normals come last
    // because they need both.
    FacetShape(std::initializer_list<Vector> points, std::vector<std::uint16_t> facet) {
        for (const Vector& p : points) AddVertex(p);
        AppendFacet(facet);
        ComputeFacetNormals(Transform());
    }
    const platform::ClassInfo& GetRuntimeClass() const override {
        // The static object outlives every shape, so the returned reference stays valid.
        static const platform::ClassInfo info{"InterferenceTestFacets", 0, nullptr};
        return info;
    }
};

// Two groups with their frames, a unit cube in A at the origin, and a pair
// (A, B) of the given clearance; the cube of B is added by each test.
class InterferenceTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        groupA = AddGroup(doc, 0, "A");
        groupB = AddGroup(doc, 0, "B");
        cubeA = AddBox(doc, groupA, Vector(0, 0, 0));
        auto pair = std::make_unique<Interference>();
        pair->groupA = static_cast<std::uint16_t>(groupA);
        pair->groupB = static_cast<std::uint16_t>(groupB);
        doc.interferences.push_back(std::move(pair));
        // With this at 0 the check finds nothing, whatever the cubes do, so every test here
        // depends on it.
        doc.interferenceChecking = 1;
    }

    // Indices into doc.groups and doc.objects, not pointers.
    int groupA = 0, groupB = 0, cubeA = 0;
};

}  // namespace

TEST_F(InterferenceTest, CubesInterfereOnlyWhenTheyCutThroughEachOther) {
    struct Case {
        const char* what;
        Vector cornerB;
        float clearance;
        std::uint8_t result;
    };
    // A clearance above 0 is subtracted from the overlap in effect: cubes that share 0.5 still
    // interfere at 0.4 but no longer at 0.6. Contact without depth, by face or by edge, counts as
    // no interference even at clearance 0.
    const Case cases[] = {
        {"overlap by half", Vector(0.5f, 0.5f, 0.5f), 0.0f, 1},
        {"overlap deeper than the clearance", Vector(0.5f, 0.5f, 0.5f), 0.4f, 1},
        {"clearance larger than the overlap", Vector(0.5f, 0.5f, 0.5f), 0.6f, 0},
        {"overlap by half along x only", Vector(0.5f, 0, 0), 0.0f, 1},
        {"overlap by half along z only", Vector(0, 0, 0.5f), 0.0f, 1},
        {"overlap by half in x and y, faces in common in z", Vector(0.5f, 0.5f, 0), 0.0f, 1},
        {"along x only, clearance larger than the overlap", Vector(0.5f, 0, 0), 0.6f, 0},
        {"along x only, clearance smaller than the overlap", Vector(0.5f, 0, 0), 0.4f, 1},
        {"touching face to face", Vector(1, 0, 0), 0.0f, 0},
        {"touching along an edge only", Vector(1, 1, 0), 0.0f, 0},
        {"touching face to face, offset", Vector(1, 0.5f, 0.5f), 0.0f, 0},
        {"apart", Vector(3, 3, 3), 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new document and the fixture's groups, cube and pair again, so that the
        // cube of B from one row cannot decide the next.
        ASSERT_TRUE(doc.OnNewDocument());
        SetUp();
        AddBox(doc, groupB, c.cornerB);
        doc.interferences[0]->clearance = c.clearance;
        doc.ResolveGroupTable();
        EXPECT_EQ(doc.lastInterference, c.result);
        EXPECT_EQ(doc.LastInterferenceResult(), c.result == 1);
        // Lines are drawn by default, so a hit must leave segments and a miss must leave none.
        EXPECT_EQ(doc.interferenceLines.empty(), c.result == 0);
    }
}

TEST_F(InterferenceTest, EveryCrossingFacetPairAddsOneSegmentInTheOverlap) {
    AddBox(doc, groupB, Vector(0.5f, 0.5f, 0.5f));
    doc.ResolveGroupTable();
    // Each of A's faces x, y, z = 1 crosses two faces of B: six segments.
    ASSERT_EQ(doc.interferenceLines.size(), 12u);
    // A covers 0 to 1 and B covers 0.5 to 1.5 on every axis, so each end point must lie between
    // 0.5 and 1, give or take rounding.
    for (const Vector& p : doc.interferenceLines) {
        for (float coordinate : {p.x, p.y, p.z}) {
            EXPECT_GE(coordinate, 0.5f - 1e-5f);
            EXPECT_LE(coordinate, 1.0f + 1e-5f);
        }
    }
}

TEST_F(InterferenceTest, OverlapWithFacesInCommonPlanesGivesSegmentsInTheOverlap) {
    // B covers x from 0.5 to 1.5: the overlap is x 0.5 to 1, every y and z.
    AddBox(doc, groupB, Vector(0.5f, 0, 0));
    doc.ResolveGroupTable();
    ASSERT_EQ(doc.lastInterference, 1);
    ASSERT_FALSE(doc.interferenceLines.empty());
    // The list is flat, with points 2k and 2k + 1 as the ends of one segment, so an odd size would
    // mean half a segment.
    EXPECT_EQ(doc.interferenceLines.size() % 2, 0u);
    for (const Vector& p : doc.interferenceLines) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_LE(p.x, 1.0f + 1e-5f);
        for (float coordinate : {p.y, p.z}) {
            EXPECT_GE(coordinate, -1e-5f);
            EXPECT_LE(coordinate, 1.0f + 1e-5f);
        }
    }
    // Faces in a common plane could give segments of no length; each one recorded must be longer
    // than 0.001.
    for (std::size_t k = 0; k + 1 < doc.interferenceLines.size(); k += 2) {
        Vector d = doc.interferenceLines[k + 1];
        d.Subtract(doc.interferenceLines[k]);
        EXPECT_GT(d.Length(), 1e-3f) << k;
    }
}

TEST_F(InterferenceTest, WithoutLinesTheFirstHitAnswersAndNoSegmentStays) {
    AddBox(doc, groupB, Vector(0.5f, 0.5f, 0.5f));
    doc.drawInterferenceLines = 0;
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.lastInterference, 1);
    EXPECT_TRUE(doc.interferenceLines.empty());
    // Asked directly, the check gives the same answer again.
    EXPECT_EQ(doc.CheckInterference(), 1);
}

TEST_F(InterferenceTest, DisabledCheckFindsNothing) {
    AddBox(doc, groupB, Vector(0.5f, 0.5f, 0.5f));
    doc.ResolveGroupTable();
    // Lines must exist first, otherwise finding none after the disabled check would not show that
    // it cleared them.
    ASSERT_FALSE(doc.interferenceLines.empty());
    doc.interferenceChecking = 0;
    EXPECT_EQ(doc.CheckInterference(), 0);
    EXPECT_EQ(doc.lastInterference, 0);
    EXPECT_TRUE(doc.interferenceLines.empty());
}

TEST_F(InterferenceTest, InactivePairIsSkipped) {
    AddBox(doc, groupB, Vector(0.5f, 0.5f, 0.5f));
    // The cubes overlap by half, so only the inactive pair can explain a result of 0.
    doc.interferences[0]->active = 0;
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.lastInterference, 0);
}

TEST_F(InterferenceTest, HighlightSelectsTheFirstInterferingObjectOfGroupA) {
    AddBox(doc, groupA, Vector(5, 5, 5));
    // It overlaps only the second cube of B, in x from 2.5 to 3; the cube at 5 touches nothing and
    // has to be passed over.
    const int second = AddBox(doc, groupA, Vector(2.5f, 0.5f, 0.5f));
    AddBox(doc, groupB, Vector(0.5f, 0.5f, 0.5f));
    AddBox(doc, groupB, Vector(2, 0, 0));
    doc.highlightFirstInterference = 1;
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.lastInterference, 1);
    EXPECT_EQ(doc.selectedObject, cubeA);

    // With the first cube out of reach, the search must go on to the next member of A that
    // interferes. Regenerate follows so that the mesh agrees with the new position.
    doc.objects[static_cast<std::size_t>(cubeA)]->position = Vector(-5, 0, 0);
    doc.objects[static_cast<std::size_t>(cubeA)]->Regenerate();
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.selectedObject, second);
}

TEST_F(InterferenceTest, PairNamingTheRootTestsEveryObjectOfTheRoot) {
    const int loose = AddBox(doc, 0, Vector(0.5f, 0.5f, 0.5f));
    doc.groups[0]->members.clear();  // not kept between checks
    // Group 0 is the root, so the loose cube now stands against the one in A.
    doc.interferences[0]->groupB = 0;
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.lastInterference, 1);
    EXPECT_EQ(doc.groups[0]->members, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(loose)}));
}

TEST_F(DocumentTest, VertexOnTheOtherPlaneCountsOnceAsACrossing) {
    // A lies in z = 0; B stands in y = 0 with its vertex (1, 0, 0) on A's plane.
    FacetShape a({Vector(-1, -1, 0), Vector(3, -1, 0), Vector(-1, 3, 0)}, {0, 1, 2});
    FacetShape b({Vector(0, 0, -1), Vector(0, 0, 1), Vector(1, 0, 0)}, {0, 1, 2});
    Vector segment[2];
    ASSERT_EQ(doc.TestFacetPair(a, 0, b, 0, segment, 0.0f), 1);
    // TestFacetPair may give the ends in either order, so they are sorted by x before the
    // comparison.
    const bool inOrder = segment[0].x < segment[1].x;
    ExpectNear(segment[inOrder ? 0 : 1], Vector(0, 0, 0));
    ExpectNear(segment[inOrder ? 1 : 0], Vector(1, 0, 0));

    Vector crossing[2];
    // Here the order is fixed by B's edges: the edge from z = -1 to z = 1 crosses at the origin,
    // then the vertex (1, 0, 0) follows. Two edges meet at that vertex, and counting it for both
    // would give three crossings.
    ASSERT_EQ(doc.CrossPlane(b, 0, a, 0, crossing), 1);
    ExpectNear(crossing[0], Vector(0, 0, 0));
    ExpectNear(crossing[1], Vector(1, 0, 0));
}

TEST_F(DocumentTest, FacetPairsWithoutTwoCrossingsOrWithoutAPlaneNeverInterfere) {
    FacetShape flat({Vector(-1, -1, 0), Vector(3, -1, 0), Vector(-1, 3, 0)}, {0, 1, 2});
    // Touches the plane z = 0 with one vertex only; a negative clearance lets
    // it pass the plane test.
    FacetShape touching({Vector(1, 0, 0), Vector(0, 0, 1), Vector(0, 0, 2)}, {0, 1, 2});
    // Three points on a line: no normal.
    FacetShape degenerate({Vector(0, 0, -1), Vector(0, 0, 0), Vector(0, 0, 1)}, {0, 1, 2});
    Vector segment[2];
    // Both orders are tried, since either facet may be the one that lacks its crossings or its
    // plane.
    EXPECT_EQ(doc.TestFacetPair(flat, 0, touching, 0, segment, -0.5f), 0);
    EXPECT_EQ(doc.TestFacetPair(touching, 0, flat, 0, segment, -0.5f), 0);
    EXPECT_EQ(doc.TestFacetPair(flat, 0, degenerate, 0, segment, -1.0f), 0);
    EXPECT_EQ(doc.TestFacetPair(degenerate, 0, flat, 0, segment, -1.0f), 0);
    Vector crossing[2];
    EXPECT_EQ(doc.CrossPlane(touching, 0, flat, 0, crossing), 0);
    // Facet indices that name no facet.
    EXPECT_EQ(doc.TestFacetPair(flat, 1, touching, 0, segment, 0.0f), 0);
    // An index of -1 must be turned down just like one past the end.
    EXPECT_EQ(doc.CrossPlane(flat, 0, touching, -1, crossing), 0);
}
