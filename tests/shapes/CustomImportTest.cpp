/*
 * Checks the three importers that fill a Custom mesh from disk: .usr text, STL and IGES. A typical
 * case writes a small file, gives the shape a known triangle, runs one importer and compares
 * points, vertices, edges, facets, the kSolid bit and the message box. A .usr import replaces the
 * mesh that was there, while STL and IGES add to it, so their expected indices start at 3. A
 * refused import must leave the starting mesh untouched. Boxes collect in the fixture's recording
 * host, so table loops that expect one clear it before each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "iges/IgesTestFiles.h"
#include "platform/RecordingHost.h"
#include "shapes/Custom.h"
#include "shapes/CustomImport.h"
#include "shapes/ShapeFamily.h"

namespace {

using Facets = std::vector<std::vector<std::uint16_t>>;
using Edges = std::vector<std::uint32_t>;

// Packs an edge as the mesh stores it, the first index in the low 16 bits and the second in the
// high 16. Edge(1, 2) is 0x00020001 and Edge(2, 1) is 0x00010002, so comparisons also check the
// direction.
std::uint32_t Edge(std::uint16_t a, std::uint16_t b) { return a | (std::uint32_t{b} << 16); }

// The mesh an import starts from: one triangle, drawn as edges.
void Existing(Custom& shape) {
    // The corners lie near (5, 5, 5), away from the coordinates used in the import files, so old
    // points can be told from imported ones.
    std::vector<std::unique_ptr<Vector>> corners;
    corners.push_back(std::make_unique<Vector>(5, 5, 5));
    corners.push_back(std::make_unique<Vector>(6, 5, 5));
    corners.push_back(std::make_unique<Vector>(5, 6, 5));
    shape.AddPolygon(corners);
    // With kSolid cleared here, finding the bit set later proves that the import turned it on.
    shape.flags = static_cast<std::uint8_t>(shape.flags & ~Blob::kSolid);
}

// The counterpart of Existing, run after a refused import. The size check is an ASSERT because
// points[1] is read below. It only leaves this helper, so the caller carries on with its own
// checks.
void ExpectExisting(const Custom& shape) {
    ASSERT_EQ(shape.points.size(), 3u);
    EXPECT_EQ(shape.vertices.size(), 3u);
    EXPECT_EQ(shape.edges, (Edges{Edge(0, 1), Edge(1, 2), Edge(2, 0)}));
    EXPECT_EQ(shape.facets, (Facets{{0, 1, 2}}));
    // The second corner from Existing has x = 6. Matching counts alone would not notice points
    // that had been replaced by three others.
    EXPECT_EQ(shape.points[1].x, 6);
}

// The box a case expects. The defaults let a row give only the text when the box has the
// application title and no icon. An empty text means that no box may appear.
struct Message {
    std::string text;
    std::string caption = platform::kAppTitle;
    platform::Icon icon = platform::Icon::None;
};

const Message kNoBox{};

// Accepts either no box or exactly one, matched on text, caption and icon. The host keeps adding
// to its list, so boxes left over from an earlier case would fail the size check.
void ExpectBoxes(const platform::RecordingHost& host, const Message& box) {
    if (box.text.empty()) {
        EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();
        return;
    }
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, box.text);
    EXPECT_EQ(host.boxes[0].caption, box.caption);
    EXPECT_EQ(host.boxes[0].icon, box.icon);
}

// host must be declared before scoped, which is built from it. Members are destroyed in reverse
// order, so the scope ends while the host still exists.
class CustomImport : public iges_test::IgesTest {
protected:
    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
};

// ---------------------------------------------------------------- .usr

struct UsrCase {
    const char* what;
    std::string text;
    bool imported;
    std::vector<Vector> points;
    Edges edges;
    Facets facets;
    Message box;
};

// Three points with the identifiers 1, 2 and 5, three lines, then one facet led by its corner
// count. Identifiers are not indices: 5 is the third point, so the line "5 1" becomes Edge(2, 0).
// The first 28 characters end just after the line count, which lets a case append line records of
// its own.
const std::string kTriangle = "3\n1 0 0 0\n2 1 0 0\n5 0 1 0\n3\n1 2\n2 5\n5 1\n1\n3 1 2 5\n";
const Message kConnectivity{"", "Connectivity Error", platform::Icon::Warning};

// Builds the box for an identifier that names no point. Its caption and icon differ from the
// Message defaults, so only the text varies between cases.
Message Connectivity(const std::string& text) {
    Message b = kConnectivity;
    b.text = text;
    return b;
}

// Builds n equal points with the identifiers 0 to n - 1, followed by zero lines and zero facets.
// It is used on both sides of the limit: 65535 points import and 65536 are refused.
std::string ManyPoints(int n) {
    std::string text = std::to_string(n) + "\n";
    for (int k = 0; k < n; ++k) text += std::to_string(k) + " 1 2 3\n";
    return text + "0\n0\n";
}

TEST_F(CustomImport, UsrFiles) {
    const std::vector<Vector> three = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)};
    // Point identifiers are cut to 16 bits but references are not: 65537 is stored as 1 and -1 as
    // 65535, so the line "65535 1" gives Edge(1, 0), while a line that names 65537 finds nothing.
    // Values may run on over line ends, and words after a record's last value are ignored. A count
    // of 1000000000 with one point present reports point 1, not the size limit, so the count alone
    // does not decide that message.
    const UsrCase cases[] = {
        {"points, lines and a facet", kTriangle, true, three, {Edge(0, 1), Edge(1, 2), Edge(2, 0)}, {{0, 1, 2}},
         kNoBox},
        {"CR LF line ends and words after the values",
         "3 points\r\n1 0 0 0 first\r\n2 1 0 0\r\n5 0 1 0\r\n1 line\r\n5 2 closing\r\n1 facet\r\n3 1 2 5 end\r\n",
         true, three, {Edge(2, 1)}, {{0, 1, 2}}, kNoBox},
        {"identifiers pick their point", "3\n5 0 0 0\n0 1 0 0\n7 0 1 0\n1\n5 7\n0\n", true, three, {Edge(0, 2)}, {},
         kNoBox},
        {"the first of two equal identifiers is meant", "2\n4 0 0 0\n4 1 0 0\n1\n4 4\n1\n2 4 4\n", true,
         {Vector(0, 0, 0), Vector(1, 0, 0)}, {Edge(0, 0)}, {{0, 0}}, kNoBox},
        {"an identifier keeps its low 16 bits", "2\n65537 0 0 0\n-1 1 0 0\n1\n65535 1\n0\n", true,
         {Vector(0, 0, 0), Vector(1, 0, 0)}, {Edge(1, 0)}, {}, kNoBox},
        {"facet identifiers run over lines", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n0\n2\n3 1\n2\n3 rest\n0\n", true, three,
         {}, {{0, 1, 2}, {}}, kNoBox},
        {"no facets", "3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n1\n1 3\n0\n", true, three, {Edge(0, 2)}, {}, kNoBox},
        {"a value too small for a float reads as 0", "1\n1 1e-60 2 3\n0\n0\n", true, {Vector(0, 2, 3)}, {}, {},
         kNoBox},
        {"as many points as a mesh holds", ManyPoints(65535), true, std::vector<Vector>(65535, Vector(1, 2, 3)), {},
         {}, kNoBox},
        // Damaged files: the message, and the mesh is left as it was.
        {"empty file", "", false, {}, {}, {}, {"Error reading point count!\n"}},
        {"a negative point count", "-4\n0\n0\n", false, {}, {}, {}, {"Error reading point count!\n"}},
        {"a negative line count", "1\n1 0 0 0\n-1\n0\n", false, {}, {}, {}, {"Error reading the number of lines!"}},
        {"a negative facet count", "1\n1 0 0 0\n0\n-2\n", false, {}, {}, {}, {"Error reading number of facets!"}},
        {"a facet of a negative size", "1\n1 0 0 0\n0\n1\n-3 1\n", false, {}, {}, {}, {"Error loading facet 0"}},
        {"no count", "three\n", false, {}, {}, {}, {"Error reading point count!\n"}},
        {"a point line that is not numbers", "3\n1 0 0 0\n2 1 x\n5 0 1 0\n", false, {}, {}, {},
         {"Error loading point 1"}},
        // Values are separated by white space, line ends included.
        {"a short point line takes the next line's value", "2\n1 0 0\n2 1 0 0\n", false, {}, {}, {},
         {"Error loading point 1"}},
        {"a count beyond the points present", "1000000000\n1 0 0 0\n", false, {}, {}, {}, {"Error loading point 1"}},
        {"a coordinate that is not finite", "1\n1 nan 0 0\n0\n0\n", false, {}, {}, {}, {"Error loading point 0"}},
        {"a coordinate beyond single precision", "1\n1 0 1e39 0\n0\n0\n", false, {}, {}, {},
         {"Error loading point 0"}},
        {"no line count", "1\n1 0 0 0\n", false, {}, {}, {}, {"Error reading the number of lines!"}},
        {"a short line list", "1\n1 0 0 0\n2\n1 1\n1\n", false, {}, {}, {}, {"Error loading line 1"}},
        {"no facet count", "1\n1 0 0 0\n1\n1 1\n", false, {}, {}, {}, {"Error reading number of facets!"}},
        {"a facet without its count", "1\n1 0 0 0\n0\n2\n1 1\n", false, {}, {}, {}, {"Error loading facet 1"}},
        {"a facet short of identifiers", "1\n1 0 0 0\n0\n1\n3 1 1\n", false, {}, {}, {},
         {"Error loading facet 0, point 2"}},
        {"a line naming an unknown point", kTriangle.substr(0, 28) + "1 2\n2 9\n", false, {}, {}, {},
         Connectivity("Unknown Point ID, 9\nin Line list number 1")},
        {"both ends unknown: the second is named", "1\n1 0 0 0\n1\n8 9\n0\n", false, {}, {}, {},
         Connectivity("Unknown Point ID, 9\nin Line list number 0")},
        {"the first end unknown", "1\n1 0 0 0\n1\n7 1\n0\n", false, {}, {}, {},
         Connectivity("Unknown Point ID, 7\nin Line list number 0")},
        {"an identifier beyond 16 bits matches nothing", "1\n1 0 0 0\n1\n1 65537\n0\n", false, {}, {}, {},
         Connectivity("Unknown Point ID, 65537\nin Line list number 0")},
        {"a facet naming an unknown point", "2\n1 0 0 0\n2 1 0 0\n0\n2\n2 1 2\n2 2 4\n", false, {}, {}, {},
         Connectivity("Unknown Point ID, 4\nin Facet list number 1")},
        {"more points than a mesh holds", ManyPoints(65536), false, {}, {}, {}, {kImportTooLargeText}},
    };
    for (const UsrCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The host outlives the cases, so without this the box of one damaged file would be
        // counted against the next.
        host.boxes.clear();
        Custom shape;
        Existing(shape);
        // The same name is written again for each case. That works because each file is imported
        // before the next one is written.
        const std::string path = WriteFile("mesh.usr", c.text);
        EXPECT_EQ(ImportUsrFile(shape, path), c.imported);
        ExpectBoxes(host, c.box);
        // A failed import may not leave a half-read mesh behind, even when the error comes late,
        // such as in facet 1 after the points and lines were read.
        if (!c.imported) {
            ExpectExisting(shape);
            EXPECT_FALSE(shape.flags & Blob::kSolid);
            continue;
        }
        // The sizes equal those of the file alone, without the three starting points, which shows
        // that a .usr import replaces the mesh.
        ASSERT_EQ(shape.points.size(), c.points.size());
        ASSERT_EQ(shape.vertices.size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(shape.points[k].x, c.points[k].x);
            EXPECT_EQ(shape.points[k].y, c.points[k].y);
            EXPECT_EQ(shape.points[k].z, c.points[k].z);
            // The vertices are made from the points. The shape has not been moved, so both must
            // hold the same coordinates.
            EXPECT_EQ(shape.vertices[k].position.y, c.points[k].y);
        }
        EXPECT_EQ(shape.edges, c.edges);
        EXPECT_EQ(shape.facets, c.facets);
        // A mesh is drawn solid only if the file brought a facet. The rows without facets must
        // leave the bit clear, although the replaced mesh had one.
        EXPECT_EQ((shape.flags & Blob::kSolid) != 0, c.imported && !c.facets.empty());
    }
}

TEST_F(CustomImport, UsrStatusTextAndAMissingFile) {
    Custom shape;
    ASSERT_TRUE(ImportUsrFile(shape, WriteFile("mesh.usr", kTriangle)));
    // The wording is fixed and does not follow the number, so a single facet reads "1 Facets".
    EXPECT_EQ(UsrLoadedText(shape), "Loaded a Custom Object with 3 Points, 3 Lines, and 1 Facets.");

    // A second shape is needed because the first now holds the imported triangle, which
    // ExpectExisting would reject.
    Custom kept;
    Existing(kept);
    EXPECT_FALSE(ImportUsrFile(kept, PathOf("absent.usr")));
    ExpectBoxes(host, {"Could not open!", "Custom Load Error", platform::Icon::Warning});
    ExpectExisting(kept);
}

// ---------------------------------------------------------------- STL

std::string Facet(const char* normal, const char* a, const char* b, const char* c) {
    std::string text;
    if (normal) text += std::string("  facet normal ") + normal + "\n";
    return text + "    outer loop\n      vertex " + a + "\n      vertex " + b + "\n      vertex " + c +
           "\n    endloop\n  endfacet\n";
}

std::string Solid(const std::string& facets) { return "solid part\n" + facets + "endsolid part\n"; }

// One STL file and what it adds. The facet indices are those in the finished mesh, so the first
// new corner is 3 and not 0.
struct StlCase {
    const char* what;
    std::string text;
    bool imported;
    std::vector<Vector> points;  // added after the existing three
    Facets facets;               // added after the existing one
    Message box;
};

TEST_F(CustomImport, StlFiles) {
    // Counter-clockwise seen from +z.
    const std::vector<Vector> ccw = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0)};
    const std::string up = Facet("0 0 1", "0 0 0", "1 0 0", "0 1 0");
    // A facet is turned when its corner order runs against the given normal. The corners (1,0,0),
    // (0,2,0), (3,0,3) have the cross product (6, 3, -4), which opposes 0 0 1, so {3, 4, 5} is
    // stored as {5, 4, 3}. A zero normal opposes nothing and keeps the order. In "1 x 1" the z
    // after the bad word is 0 too, but nan and 1e39 spoil only their own value. The binary text is
    // built with an explicit length because it contains a zero byte.
    const StlCase cases[] = {
        {"a facet that agrees with its normal", Solid(up), true, ccw, {{3, 4, 5}}, kNoBox},
        {"a facet that disagrees is turned", Solid(Facet("0 0 -1", "0 0 0", "1 0 0", "0 1 0")), true, ccw,
         {{5, 4, 3}}, kNoBox},
        {"upper case, indented, CR LF",
         "SOLID P\r\n\t FACET NORMAL 0 0 -1\r\n OUTER LOOP\r\n  VERTEX 0 0 0\r\n  VERTEX 1 0 0\r\n"
         "  VERTEX 0 1 0\r\n ENDLOOP\r\nENDFACET\r\nENDSOLID\r\n",
         true, ccw, {{5, 4, 3}}, kNoBox},
        {"mixed case key words are not key words", "Facet Normal 0 0 1\nOuter Loop\nvertex 1 1 1\n", false, {}, {},
         {kStlNoFacetText}},
        {"a facet without a normal line keeps the previous normal",
         Solid(Facet("0 0 -1", "0 0 0", "1 0 0", "0 1 0") + Facet(nullptr, "0 0 2", "1 0 2", "0 1 2")), true,
         {Vector(0, 0, 0), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 2), Vector(1, 0, 2), Vector(0, 1, 2)},
         {{5, 4, 3}, {8, 7, 6}}, kNoBox},
        {"before any normal line the normal is zero",
         Solid(Facet(nullptr, "0 0 0", "0 1 0", "1 0 0")), true,
         {Vector(0, 0, 0), Vector(0, 1, 0), Vector(1, 0, 0)}, {{3, 4, 5}}, kNoBox},
        {"values that do not parse are 0", Solid(Facet("0 0 1", "1 x 1", "nan 2 inf", "3 1e39 3")), true,
         {Vector(1, 0, 0), Vector(0, 2, 0), Vector(3, 0, 3)}, {{5, 4, 3}}, kNoBox},
        {"a plus sign, an exponent and a value too small for a float",
         Solid(Facet("0 0 1", "+1 0 0", "0 2.5e0 1e-60", "-0.5 -.5 0")), true,
         {Vector(1, 0, 0), Vector(0, 2.5f, 0), Vector(-0.5f, -0.5f, 0)}, {{3, 4, 5}}, kNoBox},
        {"a last line without a line end", "solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0",
         true, ccw, {{3, 4, 5}}, kNoBox},
        {"no outer loop: a message and nothing added", "solid empty\nendsolid empty\n", false, {}, {},
         {kStlNoFacetText}},
        {"an empty file: a message and nothing added", "", false, {}, {}, {kStlNoFacetText}},
        {"a binary file gives no facet", std::string("binary header\0\x01\x02\xff", 17) + std::string(50, '\0'), false,
         {}, {}, {kStlNoFacetText}},
        // Damaged files: the message, and the mesh is as it was.
        {"ends inside the first facet", "solid\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n", false,
         {}, {}, {kStlEndsInFacetText}},
        {"ends inside a later facet", Solid(up) + "facet normal 0 0 1\nouter loop\n", false, {}, {},
         {kStlEndsInFacetText}},
    };
    for (const StlCase& c : cases) {
        SCOPED_TRACE(c.what);
        host.boxes.clear();
        Custom shape;
        Existing(shape);
        EXPECT_EQ(ImportStlFile(shape, WriteFile("part.stl", c.text)), c.imported);
        ExpectBoxes(host, c.box);
        // The old three points still count here. Rows that fail expect no additions, so the same
        // check proves that they left the mesh alone.
        ASSERT_EQ(shape.points.size(), 3 + c.points.size());
        ASSERT_EQ(shape.vertices.size(), 3 + c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(shape.points[3 + k].x, c.points[k].x);
            EXPECT_EQ(shape.points[3 + k].y, c.points[k].y);
            EXPECT_EQ(shape.points[3 + k].z, c.points[k].z);
        }
        Facets facets = {{0, 1, 2}};
        Edges edges = {Edge(0, 1), Edge(1, 2), Edge(2, 0)};
        // The edges follow the corner order of the file even where the facet was turned. For k = 3
        // they are 3-4, 4-5 and 5-3, whether the facet reads {3, 4, 5} or {5, 4, 3}.
        for (std::uint16_t k = 3; k < shape.points.size(); k += 3)
            edges.insert(edges.end(), {Edge(k, k + 1), Edge(k + 1, k + 2), Edge(k + 2, k)});
        facets.insert(facets.end(), c.facets.begin(), c.facets.end());
        EXPECT_EQ(shape.facets, facets);
        EXPECT_EQ(shape.edges, edges);
        // An STL import that succeeds has added a facet, so the bit follows the result directly.
        // On failure it stays as Existing left it.
        EXPECT_EQ((shape.flags & Blob::kSolid) != 0, c.imported);
    }
}

TEST_F(CustomImport, StlImportsAddUp) {
    const std::string path = WriteFile(
        "two.stl", Solid(Facet("0 0 1", "0 0 0", "1 0 0", "0 1 0") + Facet("1 0 0", "0 0 0", "0 1 0", "0 0 1")));
    Custom shape;
    ASSERT_TRUE(ImportStlFile(shape, path));
    ASSERT_TRUE(ImportStlFile(shape, path));
    // Two facets of three corners, imported twice, make 12 points. Corners at equal coordinates
    // are not merged, neither inside a file nor between imports.
    EXPECT_EQ(shape.points.size(), 12u);
    EXPECT_EQ(shape.facets.size(), 4u);
    // The second import starts at point 6, so its second facet takes 9 to 11. Its corners agree
    // with the normal 1 0 0 and are not turned.
    EXPECT_EQ(shape.facets[3], (std::vector<std::uint16_t>{9, 10, 11}));
    EXPECT_TRUE(host.boxes.empty());

    // Opening fails: nothing changes.
    EXPECT_FALSE(ImportStlFile(shape, PathOf("absent.stl")));
    ExpectBoxes(host, {"Could not open STL File!"});
    EXPECT_EQ(shape.points.size(), 12u);
}

TEST_F(CustomImport, StlBeyondTheVertexLimitIsNotImported) {
    std::string facets;
    // 21845 facets of three corners are 65535 vertices, the most a mesh can hold.
    for (int k = 0; k < 21845; ++k) facets += Facet("0 0 1", "0 0 0", "1 0 0", "0 1 0");
    const std::string path = WriteFile("big.stl", Solid(facets));
    Custom full;
    ASSERT_TRUE(ImportStlFile(full, path));  // 65535 vertices fit
    EXPECT_EQ(full.vertices.size(), kMaxShapeVertices);

    Custom shape;
    Existing(shape);
    // The same file on top of three points would need 65538 vertices. It is refused as a whole and
    // not cut off at the limit.
    EXPECT_FALSE(ImportStlFile(shape, path));
    ExpectBoxes(host, {kImportTooLargeText});
    ExpectExisting(shape);
    EXPECT_FALSE(shape.flags & Blob::kSolid);
}

// ---------------------------------------------------------------- IGES

const std::string kLine = "110,1.,2.,3.,4.,5.,6.;";
// A surface of 2 × 2 control points, the unit square at z = 0, given in
// grid order (0,0), (1,0), (0,1), (1,1).
const std::string kSquare =
    "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
    "0.,0.,0.,1.,0.,0.,0.,1.,0.,1.,1.,0.,0.,1.,0.,1.;";
// An IGES point entity at (7, 8, 9). The importer takes lines and surfaces only, so these
// coordinates must not turn up in the mesh.
const std::string kPoint = "116,7.,8.,9.,0;";

// Wraps the given entities in a complete IGES file. The tests state only the parameter records and
// leave the sections around them to FileText.
std::string IgesText(std::vector<iges_test::TestEntity> entities) {
    iges_test::FileText f;
    f.entities = std::move(entities);
    return f.Text();
}

TEST_F(CustomImport, IgesLinesAndSurfaces) {
    // The point count includes the three from Existing, whereas edges and facets list only what
    // the file adds.
    struct Case {
        const char* what;
        std::vector<iges_test::TestEntity> entities;
        std::size_t points;
        Edges edges;
        Facets facets;
    };
    // Each line adds two points and one edge, and the 2 × 2 surface adds four points, four edges
    // and one facet. In the mixed file the surface comes first, so it takes points 3 to 6 and the
    // line takes 7 and 8. A file of points only adds nothing and still counts as imported.
    const Case cases[] = {
        {"a line becomes two points and an edge", {{110, kLine}}, 5, {Edge(3, 4)}, {}},
        {"a surface becomes one facet through its control points", {{128, kSquare}}, 7,
         {Edge(3, 4), Edge(4, 5), Edge(5, 6), Edge(6, 3)}, {{3, 4, 5, 6}}},
        {"points are skipped, the rest kept in file order", {{116, kPoint}, {128, kSquare}, {110, kLine}}, 9,
         {Edge(3, 4), Edge(4, 5), Edge(5, 6), Edge(6, 3), Edge(7, 8)}, {{3, 4, 5, 6}}},
        {"a file of points only", {{116, kPoint}}, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Custom shape;
        Existing(shape);
        std::vector<std::string> shown;
        // The importer hands its result lines to the callback and keeps the mesh only if that
        // returns true. The lines are stored to show that there was something to confirm.
        EXPECT_TRUE(ImportIgesFile(shape, WriteFile("part.igs", IgesText(c.entities)),
                                   [&](const std::vector<std::string>& lines) {
                                       shown = lines;
                                       return true;
                                   }));
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();
        ASSERT_EQ(shape.points.size(), c.points);
        EXPECT_EQ(shape.vertices.size(), c.points);
        Edges edges = {Edge(0, 1), Edge(1, 2), Edge(2, 0)};
        edges.insert(edges.end(), c.edges.begin(), c.edges.end());
        EXPECT_EQ(shape.edges, edges);
        Facets facets = {{0, 1, 2}};
        facets.insert(facets.end(), c.facets.begin(), c.facets.end());
        EXPECT_EQ(shape.facets, facets);
        // This holds even for rows that add no facet, because the triangle from Existing is a
        // facet and the whole mesh decides. The import of a lone line further down shows the
        // opposite case.
        EXPECT_TRUE(shape.flags & Blob::kSolid);
        // Finds the line's first end by its coordinates, as its index depends on what came before
        // it in the file. The bound k + 1 keeps the look at the following point inside the list.
        for (std::size_t k = 3; k + 1 < shape.points.size(); ++k) {
            const Vector& p = shape.points[k];
            if (p.x == 1 && p.y == 2 && p.z == 3) {
                EXPECT_EQ(shape.points[k + 1].x, 4);  // the line's second end follows
                EXPECT_EQ(shape.points[k + 1].z, 6);
            }
        }
        // The file gives the points in grid order, where (1,0) is followed by (0,1), a diagonal of
        // about 1.414. A distance of 1 between neighbours, the closing pair included, proves that
        // they were reordered.
        if (!c.facets.empty()) {
            // The control points go round the square: neighbours are a side apart.
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(shape.points[3 + k].Distance(shape.points[3 + (k + 1) % 4]), 1.0f, 1e-6f);
        }
    }
    // Without a facet of its own the mesh is drawn as edges.
    Custom lines;
    ASSERT_TRUE(
        ImportIgesFile(lines, WriteFile("lines.igs", IgesText({{110, kLine}})), [](const auto&) { return true; }));
    EXPECT_FALSE(lines.flags & Blob::kSolid);
}

TEST_F(CustomImport, IgesRefusedOrUnreadableChangesNothing) {
    iges_test::FileText noEnd;
    noEnd.entities = {{110, kLine}};
    // Leaves out the closing record, so the entities are readable but the file as a whole is
    // incomplete.
    noEnd.terminate = false;
    struct Case {
        const char* what;
        std::string path;
        bool accept;
        // Whether the callback should run at all. It must not run for a file that could not be
        // read, since there is no result to confirm.
        bool asked;
        Message box;
    };
    // The files are written while the table is built, before the loop starts, so each needs its
    // own name. The surface in the last row has only 2 × 1 control points, too few for a facet.
    const Case cases[] = {
        {"the results are cancelled", WriteFile("a.igs", IgesText({{110, kLine}, {128, kSquare}})), false, true,
         kNoBox},
        {"the file is missing", PathOf("absent.igs"), true, false, {"Could not open IGES File!"}},
        {"the file has no end record", WriteFile("b.igs", noEnd.Text()), true, false,
         {"IGES file ended before its Terminate section!"}},
        {"a surface of too few points",
         WriteFile("c.igs", IgesText({{128, "128,1,0,1,0,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,1.;"}})),
         true, false, {"Surface parameter data error. Need more that 2 points!  Directory index = 1\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.boxes.clear();
        Custom shape;
        Existing(shape);
        bool asked = false;
        // Returning false stands for the user cancelling. That is not an error, so the first row
        // expects no box although the import returns false.
        EXPECT_FALSE(ImportIgesFile(shape, c.path, [&](const auto&) {
            asked = true;
            return c.accept;
        }));
        EXPECT_EQ(asked, c.asked);
        ExpectBoxes(host, c.box);
        ExpectExisting(shape);
        EXPECT_FALSE(shape.flags & Blob::kSolid);
    }
}

TEST_F(CustomImport, IgesBeyondTheVertexLimitIsNotImported) {
    // The square fits, the line after it no longer does: neither is kept.
    const std::string path = WriteFile("more.igs", IgesText({{128, kSquare}, {110, kLine}}));
    Custom shape;
    // Adds 65530 points. The square brings that to 65534, and the two ends of the line would make
    // 65536, one more than fits.
    for (std::size_t k = 0; k + 5 < kMaxShapeVertices; ++k) shape.AddPoint(Vector(1, 1, 1));
    EXPECT_FALSE(ImportIgesFile(shape, path, [](const auto&) { return true; }));
    ExpectBoxes(host, {kImportTooLargeText});
    EXPECT_EQ(shape.points.size(), kMaxShapeVertices - 5);
    EXPECT_EQ(shape.vertices.size(), kMaxShapeVertices - 5);
    // The starting points have no edges or facets, so anything found here would be left over from
    // the square.
    EXPECT_TRUE(shape.edges.empty());
    EXPECT_TRUE(shape.facets.empty());
}

}  // namespace
