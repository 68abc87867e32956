// The pick-and-place example shipped in samples/: a six-axis arm of
// industrial proportions on a pedestal beside a table with parts, and a
// control program that moves a part from the table to a tray. With
// ARMIVO_WRITE_SAMPLES=1 the test builds the model and writes both files;
// otherwise it checks that the model there is that cell and that the
// program runs in it from start to end, moving the part.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LanguageFixture.h"
#include "support/SampleShapes.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"

namespace {

std::filesystem::path SampleDir() { return std::filesystem::path(ARMIVO_TEST_DATA).parent_path().parent_path() / "samples"; }

// Material indices of the default table.
enum : std::uint16_t { kBlue = 0, kDarkGrey = 3, kMediumGrey = 4, kTan = 7, kOrange = 8 };

// Modified Denavit–Hartenberg parameters of the arm (centimetres, degrees),
// with the joint limits of a common six-axis arm of this size.
struct Joint {
    float alpha, a, d, lower, upper;
};
constexpr Joint kArm[6] = {
    {0, 0, 0, -160, 160},       {-90, 0, 0, -225, 45},     {0, 43.18f, 15.0f, -45, 225},
    {-90, 2.03f, 43.18f, -110, 170}, {90, 0, 0, -100, 100}, {-90, 0, 0, -266, 266},
};
constexpr float kPedestalHeight = 60.0f;
constexpr float kTableHeight = 40.0f;
constexpr float kGripperLength = 12.0f;

void AddTray(CKovDoc& doc, int table);

void BuildCell(CKovDoc& doc) {
    ASSERT_TRUE(doc.OnNewDocument());
    for (const Joint& j : kArm) {
        auto link = std::make_unique<Link>();
        link->parameters.alpha = j.alpha;
        link->parameters.a = j.a;
        link->parameters.d = j.d;
        link->parameters.theta = 0.0f;
        link->parameters.jointType = 1;
        link->lowerLimit = j.lower;
        link->upperLimit = j.upper;
        link->enforceLimits = 1;
        link->velocityLimit = 60.0f;
        link->accelerationLimit = 120.0f;
        doc.robot.links.push_back(std::move(link));
    }
    Transform tool;
    tool.SetPosition(Vector(0, 0, kGripperLength));
    doc.BuildDefaultRobotObjects(tool, 1);

    // The pedestal the arm stands on, and the arm's base on top of it.
    AddShape(doc, MakeCylinder(30, kPedestalHeight, 24), 0, Vector(0, 0, 0), kDarkGrey);
    doc.groups[doc.robot.baseGroup]->relativeTransform.SetPosition(Vector(0, 0, kPedestalHeight + 10.0f));
    doc.groups[doc.robot.baseGroup]->changed = 1;

    // The table in front of the arm, with the parts to pick.
    const int table = doc.NewGroupWithFrame(0, 5.0f);
    doc.groups[static_cast<std::size_t>(table)]->name = "Table";
    doc.groups[static_cast<std::size_t>(table)]->relativeTransform.SetPosition(Vector(45, -30, 0));
    AddShape(doc, MakeBox(Vector(40, 60, 3)), table, Vector(0, 0, kTableHeight - 3), kTan);
    for (const Vector& leg : {Vector(2, 2, 0), Vector(34, 2, 0), Vector(2, 54, 0), Vector(34, 54, 0)})
        AddShape(doc, MakeBox(Vector(4, 4, kTableHeight - 3)), table, leg, kMediumGrey);

    const int part = doc.NewGroupWithFrame(table, 3.0f);
    doc.groups[static_cast<std::size_t>(part)]->name = "Part";
    doc.groups[static_cast<std::size_t>(part)]->relativeTransform.SetPosition(Vector(15, 10, kTableHeight));
    AddShape(doc, MakeBox(Vector(6, 6, 6)), part, Vector(-3, -3, 0), kOrange);

    AddTray(doc, table);
    // The model is saved at the program's home pose, clear of the table.
    FloatArray home;
    const float homeJoints[6] = {0, -60, 20, 0, 50, 0};
    for (int i = 0; i < 6; ++i) home.SetAtGrow(i, homeJoints[i]);
    doc.robot.SetJoints(home);
    doc.UpdateRobot();
}

// The cycle: joint moves to a taught home, Cartesian path moves with the
// gripper pointing down, the part carried by attaching it to the tool.
constexpr const char* kProgram = R"(// Pick-and-place: carries the orange part from the table to the blue tray.
// Open samples/pick-and-place.kov, then run this file with
// Control/Execute Control Program...

note Pick-and-place cycle

// Taught poses: a joint set for home, tool poses (x y z rx ry rz) above
// and at the part and the tray, the gripper pointing down.
joints home 0 -60 20 0 50 0
trans abovePart 60 -20 58 180 0 0
trans atPart 60 -20 46.5 180 0 0
trans aboveTray 60 15 58 180 0 0
trans atTray 60 15 47.5 180 0 0

jmove home 30

// Down to the part along a straight line, and take it.
path CLEAR
path abovePart
path atPart
path RUN
attach Part Tool
note Part picked

// Up, across and down onto the tray, and let go.
path CLEAR
path abovePart
path aboveTray
path atTray
path RUN
attach Part Tray
note Part placed

path CLEAR
path aboveTray
path RUN
jmove home 30
note Cycle complete
)";

void AddTray(CKovDoc& doc, int table) {
    const int tray = doc.NewGroupWithFrame(table, 3.0f);
    doc.groups[static_cast<std::size_t>(tray)]->name = "Tray";
    doc.groups[static_cast<std::size_t>(tray)]->relativeTransform.SetPosition(Vector(15, 45, kTableHeight));
    AddShape(doc, MakeBox(Vector(14, 14, 1)), tray, Vector(-7, -7, 0), kBlue);
}

class PickAndPlaceSample : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StopFlag::Clear();
        host.advancePerTick = 20;  // the playback clock runs on
    }
    void TearDown() override { platform::StopFlag::Clear(); }

    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    CKovDoc doc;
};

TEST_F(PickAndPlaceSample, TheProgramCarriesThePartToTheTray) {
    const std::filesystem::path model = SampleDir() / "pick-and-place.kov";
    const std::filesystem::path program = SampleDir() / "pick-and-place.prg";
    const char* write = std::getenv("ARMIVO_WRITE_SAMPLES");
    if (write != nullptr && std::string(write) == "1") {
        CKovDoc cell;
        BuildCell(cell);
        ASSERT_TRUE(cell.OnSaveDocument(model.string()));
        std::ofstream(program, std::ios::binary) << kProgram;
    }
    ASSERT_TRUE(doc.OnOpenDocument(model.string()));
    ASSERT_EQ(doc.robot.LinkCount(), 6);
    for (const char* name : {"Base", "Tool", "Table", "Part", "Tray"}) EXPECT_GT(doc.FindGroup(name), 0) << name;
    std::ifstream in(program, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, kProgram);

    doc.robot.interpreter = std::make_shared<Language>(doc.robot);
    Language& language = *doc.robot.interpreter;
    language.RunFile(program.string());

    for (const auto& box : host.boxes) ADD_FAILURE() << "box: " << box.text;
    EXPECT_EQ(language.errorFlag, 0);
    // The part sits on the tray, under the tray's group.
    const int part = doc.FindGroup("Part");
    EXPECT_EQ(doc.groups[static_cast<std::size_t>(part)]->parent, doc.FindGroup("Tray"));
    Transform placed;
    ASSERT_TRUE(doc.GetGroupWorldTransform("Part", placed));
    Vector at;
    placed.GetPosition(at);
    EXPECT_NEAR(at.x, 60.0f, 0.1f);
    EXPECT_NEAR(at.y, 15.0f, 0.1f);
    EXPECT_NEAR(at.z, kTableHeight + 1.0f, 0.1f);
    // Home again at the end.
    FloatArray joints;
    doc.robot.GetJoints(joints);
    ASSERT_EQ(joints.GetSize(), 6);
    EXPECT_NEAR(joints[1], -60.0f, 1e-3f);
}

}  // namespace
