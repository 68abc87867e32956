// The headless steps of the model window's File, Control and Kinematics
// commands: backup, the group an export needs, driving
// the tool to an object, and the trajectory checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"
#include "shapes/Box.h"
#include "view/ModelFileSteps.h"
#include "view/MotionCommandSteps.h"

namespace {

// Gives each test a fresh document, a recording host in place of real message boxes, and a scratch
// directory named after the running test, so that one test's files cannot be taken for another's.
class ModelStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(doc.OnNewDocument());
        dir = std::filesystem::temp_directory_path() /
              ("armivo-steps-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by an interrupted run are removed first; an old backup could otherwise make a
        // failing write look successful.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Appends a box and returns its index in doc.objects. Group 0 is the world group, so a box
    // meant for it is left unattached.
    int AddBox(std::uint16_t g) {
        auto box = std::make_unique<Box>();
        box->Regenerate();
        doc.objects.push_back(std::move(box));
        const int k = static_cast<int>(doc.objects.size()) - 1;
        if (g != 0) doc.AttachObject(k, g);
        return k;
    }

    platform::RecordingHost host;
    // Holds a reference to host, so host must stay declared above it; members are destroyed in
    // reverse order, and doc goes before both.
    platform::ScopedHost scoped{host};
    CKovDoc doc;
    std::filesystem::path dir;
};

TEST_F(ModelStepsTest, BackupWritesACopyBesideTheFileOnly) {
    // No file yet: nothing is written and the user is told what to do.
    EXPECT_FALSE(BackupModel(doc));
    EXPECT_EQ(host.LastBoxText(), kBackupNoFileText);

    const std::string path = (dir / "cell.kov").string();
    AddBox(0);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path);
    // Memory now holds two boxes and the file one, so a backup copied from the disk file would
    // fail the object count below.
    AddBox(0);  // changed since the save
    doc.SetModifiedFlag();
    const auto saved = std::filesystem::file_size(path);
    ASSERT_TRUE(BackupModel(doc));
    EXPECT_EQ(host.LastStatus(), kBackedUpText);
    EXPECT_EQ(std::filesystem::file_size(path), saved);
    CKovDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(path + ".bak"));
    EXPECT_EQ(copy.objects.size(), 2u);
    // A backup is not a save: the document stays modified and keeps its own path, not the .bak
    // one.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);

    // A backup that cannot be written says so and claims nothing.
    host.statusTexts.clear();
    // The directory "missing" is never created, so the backup file cannot be opened for writing.
    doc.SetPathName((dir / "missing" / "cell.kov").string());
    EXPECT_FALSE(BackupModel(doc));
    EXPECT_NE(host.LastBoxText().find("Could not write the backup file"), std::string::npos);
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST_F(ModelStepsTest, NbxExportNeedsAnObjectOutsideTheWorldGroup) {
    EXPECT_EQ(RequireSelectedGroup(doc), -1);
    EXPECT_EQ(host.LastBoxText(), kSelectGroupFirstText);
    // A selection alone is not enough: this box belongs to the world group and is refused as well.
    doc.selectedObject = AddBox(0);
    EXPECT_EQ(RequireSelectedGroup(doc), -1);
    const std::uint16_t g = doc.AddUserGroup(0);
    doc.selectedObject = AddBox(g);
    EXPECT_EQ(RequireSelectedGroup(doc), g);
}

TEST_F(ModelStepsTest, TrajectoryCommandsOnAnEmptyTrajectorySayThereIsNothing) {
    struct Case {
        void (*run)(CKovDoc&);
        const char* text;
    };
    const Case cases[] = {
        {OpenJointMotionGraph, kNothingToGraphText},
        {SimulateTrajectory, kNothingToSimulateText},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        c.run(doc);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].caption, kNoActionCaption);
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Question);
    }
    EXPECT_FALSE(RequireTrajectory(doc, kNothingToWriteText));
}

TEST_F(ModelStepsTest, TheDriveTargetIsTheObjectsFrameInTheWorkingFrame) {
    const std::uint16_t g = doc.AddUserGroup(0);
    doc.groups[g]->relativeTransform.SetPosition(Vector(10, 0, 0));
    // The relative transform was edited directly, so the group is marked changed and the table
    // resolved before the target is computed.
    doc.groups[g]->changed = 1;
    doc.ResolveGroupTable();
    const int k = AddBox(g);
    doc.objects[static_cast<std::size_t>(k)]->position = Vector(0, 2, 0);
    doc.robot.workingFrame.SetPosition(Vector(0, 0, 5));
    doc.selectedObject = k;
    Vector p;
    DriveTarget(doc).GetPosition(p);
    // The group's x of 10 plus the box's own y of 2 puts the object at (10, 2, 0) in the world;
    // seen from a working frame raised by 5, its z becomes 0 - 5 = -5.
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -5.0f);

    // Nothing selected: the selection requirement and no motion.
    doc.selectedObject = -1;
    EXPECT_NE(DriveToolToGroup(doc), 0);
    EXPECT_TRUE(doc.robot.trajectory.IsEmpty());
}

TEST_F(ModelStepsTest, StopRaisesTheFlagAndSaysNothing) {
    // The flag is static and outlives the test: it is cleared first so an earlier raise cannot
    // satisfy the check, and again at the end so later tests start with it down.
    platform::StopFlag::Clear();
    StopLongOperations(doc);
    EXPECT_TRUE(platform::StopFlag::IsSet());
    EXPECT_TRUE(host.boxes.empty());
    platform::StopFlag::Clear();
}

}  // namespace
