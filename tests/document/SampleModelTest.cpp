// The example model shipped in samples/: a generated six-joint robot on a
// table with a few boxes and cylinders. With ARMIVO_WRITE_SAMPLES=1 the test
// builds the model and writes the file; otherwise it checks that the file
// there opens as that model and saves back to the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "support/SampleShapes.h"
#include "support/RobotGeneratorServices.h"

namespace {

std::string SamplePath() {
    return (std::filesystem::path(ARMIVO_TEST_DATA).parent_path().parent_path() / "samples" / "robot-cell.kov")
        .string();
}

// Material indices of the default table.
enum : std::uint16_t { kBlue = 0, kGreen = 2, kDarkGrey = 3, kMediumGrey = 4, kSilver = 5, kGold = 6, kTan = 7, kOrange = 8 };

constexpr float kTableHeight = 30.0f;

void BuildRobotCell(CKovDoc& doc) {
    RobotGeneratorServices sixJoints{6};
    ScopedDocumentServices scoped(sixJoints);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.RobotGenerator();
    ASSERT_EQ(doc.robot.links.size(), 6u);

    const int table = doc.NewGroupWithFrame(0, 5.0f);
    doc.groups[static_cast<std::size_t>(table)]->name = "Table";
    AddShape(doc, MakeBox(Vector(60, 40, 2)), table, Vector(-20, -20, kTableHeight - 2), kTan);
    for (const Vector& leg : {Vector(-18, -18, 0), Vector(38, -18, 0), Vector(-18, 18, 0), Vector(38, 18, 0)})
        AddShape(doc, MakeCylinder(3, kTableHeight - 2, 12), table, leg, kDarkGrey);

    const int parts = doc.NewGroupWithFrame(table, 3.0f);
    doc.groups[static_cast<std::size_t>(parts)]->name = "Parts";
    doc.groups[static_cast<std::size_t>(parts)]->relativeTransform.SetPosition(Vector(22, 0, kTableHeight));
    AddShape(doc, MakeBox(Vector(5, 5, 5)), parts, Vector(0, -12, 0), kOrange);
    AddShape(doc, MakeBox(Vector(4, 8, 3)), parts, Vector(6, -4, 0), kBlue);
    AddShape(doc, MakeBox(Vector(6, 3, 6)), parts, Vector(-2, 8, 0), kGreen);
    AddShape(doc, MakeCylinder(4, 7, 16), parts, Vector(10, 12, 0), kSilver);
    AddShape(doc, MakeCylinder(2.5f, 9, 12), parts, Vector(12, 4, 0), kGold);

    // A pallet on the floor beside the table.
    AddShape(doc, MakeBox(Vector(20, 20, 10)), 0, Vector(-50, -10, 0), kMediumGrey);

    // The robot's base plate rests on the table top.
    const float plateBottom = 0.25f * doc.typicalLinkLength;
    doc.groups[doc.robot.baseGroup]->relativeTransform.SetPosition(Vector(0, 0, kTableHeight + plateBottom));
    doc.groups[doc.robot.baseGroup]->changed = 1;
    doc.UpdateRobot();
}

using SampleModelTest = DocumentTest;

TEST_F(SampleModelTest, RobotCellOpensAndSavesTheSameBytes) {
    const std::string path = SamplePath();
    const char* write = std::getenv("ARMIVO_WRITE_SAMPLES");
    if (write != nullptr && std::string(write) == "1") {
        CKovDoc cell;
        BuildRobotCell(cell);
        ASSERT_TRUE(cell.OnSaveDocument(path)) << host.LastBoxText();
    }

    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::vector<std::uint8_t> file = platform::Archive::ReadFile(path);
    ASSERT_TRUE(doc.OnOpenDocument(path)) << host.LastBoxText();
    EXPECT_EQ(SaveToBytes(doc), file);

    ASSERT_EQ(doc.robot.links.size(), 6u);
    for (const char* name : {"Base", "Link 1", "Link 6", "Tool", "Table", "Parts"})
        EXPECT_GT(doc.FindGroup(name), 0) << name;
    int boxes = 0, cylinders = 0;
    for (const auto& object : doc.objects) {
        boxes += dynamic_cast<const Box*>(object.get()) != nullptr;
        cylinders += dynamic_cast<const Cylinder*>(object.get()) != nullptr;
    }
    EXPECT_GE(boxes, 3);
    EXPECT_GE(cylinders, 6 + 2);  // the robot's drums and bars, and more on the table
    // The robot stands on the table.
    Transform base;
    ASSERT_TRUE(doc.GetGroupWorldTransform("Base", base));
    Vector origin;
    EXPECT_GT(base.GetPosition(origin).z, kTableHeight);
}

}  // namespace
