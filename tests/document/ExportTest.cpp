// The geometry exports on a small model: one box in a group of its own.
#include "DocumentFixture.h"

#include "iges/IgesFile.h"
#include "platform/NumberText.h"


namespace {

// Counts matches that do not overlap, since the search resumes behind each match. The text sought
// must not be empty: the position would then stay put and the loop would not end.
int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Sets up one group whose frame is object 0, followed by the box. The update at the end of SetUp
// matters because the exports write world positions and do not work them out themselves.
class ExportTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        group = AddGroup(doc, 0, "Cell");
        box = AddBox(doc, group, Vector(1, 2, 3), Vector(2, 2, 2));
        doc.UpdateRobot();
    }
    int group = 0;
    int box = 0;
    TempFolder dir;
};

}  // namespace

// One edge gives one line in each format, so the expected count is the frame's edges plus the
// box's 12. The same total is checked for text, DXF and IGES.
TEST_F(ExportTest, OneBoxGivesTwelveLinesDxfEntitiesAndIgesLines) {
    ASSERT_EQ(doc.objects[static_cast<std::size_t>(box)]->edges.size(), 12u);
    const std::size_t frameEdges = doc.objects[0]->edges.size();
    const std::size_t total = frameEdges + 12;

    ASSERT_TRUE(doc.ExportLines(dir.File("box.txt")));
    const std::string lines = ReadText(dir.File("box.txt"));
    EXPECT_EQ(static_cast<std::size_t>(CountOf(lines, "\n")), total);

    ASSERT_TRUE(doc.ExportDxf(dir.File("box.dxf")));
    const std::string dxf = ReadText(dir.File("box.dxf"));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // opening of the file without scanning the rest.
    EXPECT_EQ(dxf.rfind("0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n28\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n", 0), 0u);
    EXPECT_EQ(static_cast<std::size_t>(CountOf(dxf, "0\nLINE\n")), total);
    // Entity numbers start at 28 and rise by one, so the last of total lines carries 28 + total -
    // 1. With 12 lines that would be 39.
    EXPECT_NE(dxf.find(platform::Format("0\nLINE\n5\n%d\n", static_cast<int>(28 + total - 1))), std::string::npos);
    // The closing text is 15 characters long, counting the line breaks, and nothing may follow it.
    EXPECT_EQ(dxf.substr(dxf.size() - 15), "0\nENDSEC\n0\nEOF\n");

    // The group's own objects only: the frame and the box.
    ASSERT_TRUE(doc.ExportIgesLines(dir.File("box.igs"), group));
    IgesFile iges;
    iges.path = dir.File("box.igs");
    ASSERT_EQ(iges.Read(), 1);
    int igesLines = 0;
    // 110 is the IGES entity type for a line. The loop stops at the first entity of another type,
    // so the count is right only if the lines follow one another without a gap.
    for (iges.Rewind(); iges.NextEntity() == 110;) ++igesLines;
    EXPECT_EQ(static_cast<std::size_t>(igesLines), total);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ExportTest, LinesCarryWorldCoordinatesInTheirFormat) {
    // Move the group: the export follows the world poses of the last update.
    doc.groups[static_cast<std::size_t>(group)]->relativeTransform.SetPosition(Vector(10, 0, 0));
    // The pose was written directly into the group, so it has to be marked as changed for the
    // update to carry the box along.
    doc.groups[static_cast<std::size_t>(group)]->changed = 1;
    doc.UpdateRobot();
    ASSERT_TRUE(doc.ExportLines(dir.File("l.txt")));
    const std::string text = ReadText(dir.File("l.txt"));
    const Blob& b = *doc.objects[static_cast<std::size_t>(box)];
    // An edge packs two vertex indices into one number, the start in the low 16 bits and the end
    // in the high 16.
    const Vector p = b.vertices[b.edges[0] & 0xFFFF].worldPosition;
    const Vector q = b.vertices[b.edges[0] >> 16].worldPosition;
    // Confirms that the group's new offset of 10 has reached the vertices. Without this, the text
    // could match while both sides still used the old pose.
    EXPECT_GE(p.x, 10.0f);
    EXPECT_NE(text.find(platform::Format(" %f %f %f  %f %f %f \n", p.x, p.y, p.z, q.x, q.y, q.z)), std::string::npos);
}

TEST_F(ExportTest, PointsAreNamedByObjectAndVertex) {
    while (doc.objects.size() < 13) AddBox(doc, 0, Vector(0, 0, 0));
    doc.UpdateRobot();
    ASSERT_TRUE(doc.ExportPoints(dir.File("p.txt")));
    const std::string text = ReadText(dir.File("p.txt"));
    // The list was filled up to 13 objects so that index 12 exists, which shows that a two-digit
    // object number is written out in full.
    const Vector w = doc.objects[12]->vertices[3].worldPosition;
    EXPECT_NE(text.find(platform::Format("B12_P3   %f   %f   %f\n", w.x, w.y, w.z)), std::string::npos);
    EXPECT_EQ(text.rfind("B0_P0   ", 0), 0u);
}

// A group number above 0 limits the export to that group's own objects, while 0 and -1 both export
// the whole model.
TEST_F(ExportTest, IgesExportOfAGroupLeavesOutOtherGroupsAndTheRoot) {
    AddBox(doc, 0, Vector(5, 5, 5));  // under the root
    const int other = AddGroup(doc, 0, "Other");
    AddBox(doc, other, Vector(0, 0, 0));
    doc.UpdateRobot();
    struct Case { std::int32_t group; std::size_t edges; };
    std::size_t all = 0;
    // The total is summed over the objects, frames included, so it also covers the box under the
    // root and the contents of the other group.
    for (const auto& o : doc.objects) all += o->edges.size();
    const std::size_t mine = doc.objects[0]->edges.size() + 12;
    for (const Case& c : {Case{group, mine}, Case{0, all}, Case{-1, all}}) {
        ASSERT_TRUE(doc.ExportIgesLines(dir.File("g.igs"), c.group));
        IgesFile iges;
        iges.path = dir.File("g.igs");
        ASSERT_EQ(iges.Read(), 1);
        std::size_t n = 0;
        for (iges.Rewind(); iges.NextEntity() == 110;) ++n;
        EXPECT_EQ(n, c.edges) << "group " << c.group;
    }
}

TEST_F(ExportTest, GroupMeshArchiveHoldsMaterialAndMeshPerObjectButTheFrame) {
    AddBox(doc, group, Vector(0, 0, 0));
    ASSERT_TRUE(doc.ExportGroupNbx(dir.File("g.nbx"), group));
    const std::vector<std::uint8_t> bytes = platform::Archive::ReadFile(dir.File("g.nbx"));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0x00);
    // The word 2 is stored low byte first, which gives the bytes 02 and 00.
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[2], 0x00);
    // Exactly a material record and a mesh record per box.
    platform::Archive expected;
    // The expected archive is built with the same writers the objects use, in member order and
    // without the frame. Comparing the bytes as a whole also catches an extra record at the end.
    expected.WriteByte(0);
    expected.WriteWord(2);
    for (int k : {box, box + 1}) {
        const Blob& object = *doc.objects[static_cast<std::size_t>(k)];
        doc.materials[object.material]->Serialize(expected);
        object.WriteMesh(expected);
    }
    EXPECT_EQ(bytes, expected.Bytes());
}

TEST_F(ExportTest, AFileThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    // The folder does not exist and the exports do not make it, so opening the file has to fail.
    const std::string bad = dir.File("missing-folder/out.txt");
    using Export = bool (*)(const CKovDoc&, const std::string&);
    // Lambdas without captures convert to plain function pointers, so exports with different
    // parameters fit into one table. The mesh export is given group 1, the one made in SetUp.
    const Export exports[] = {
        [](const CKovDoc& d, const std::string& p) { return d.ExportLines(p); },
        [](const CKovDoc& d, const std::string& p) { return d.ExportPoints(p); },
        [](const CKovDoc& d, const std::string& p) { return d.ExportDxf(p); },
        [](const CKovDoc& d, const std::string& p) { return d.ExportGroupNbx(p, 1); },
    };
    for (Export e : exports) {
        // Cleared for each export, so the count of one below means that this export reported its
        // failure exactly once.
        host.boxes.clear();
        EXPECT_FALSE(e(doc, bad));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Could not open file.");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
    }
    EXPECT_FALSE(std::filesystem::exists(bad));
}

// Uses the plain fixture, so there is no added group and no frame, and the box's 12 edges are the
// whole output.
TEST_F(DocumentTest, AModelOfOneBoxExportsTwelveOfEach) {
    AddBox(doc, 0, Vector(0, 0, 0));
    doc.UpdateRobot();
    TempFolder dir;
    ASSERT_TRUE(doc.ExportLines(dir.File("b.txt")));
    ASSERT_TRUE(doc.ExportDxf(dir.File("b.dxf")));
    ASSERT_TRUE(doc.ExportIgesLines(dir.File("b.igs"), 0));
    EXPECT_EQ(CountOf(ReadText(dir.File("b.txt")), "\n"), 12);
    const std::string dxf = ReadText(dir.File("b.dxf"));
    EXPECT_EQ(CountOf(dxf, "0\nLINE\n"), 12);
    // The twelfth line has number 28 + 11 = 39, and a line numbered 40 would be a thirteenth.
    EXPECT_NE(dxf.find("0\nLINE\n5\n39\n"), std::string::npos);
    EXPECT_EQ(dxf.find("0\nLINE\n5\n40\n"), std::string::npos);
    IgesFile iges;
    iges.path = dir.File("b.igs");
    ASSERT_EQ(iges.Read(), 1);
    int n = 0;
    for (iges.Rewind(); iges.NextEntity() == 110;) ++n;
    EXPECT_EQ(n, 12);
}
