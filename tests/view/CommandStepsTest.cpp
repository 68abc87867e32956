/*
 * Tests the steps that surround a model command: the recovery copy written beforehand, the demand
 * for a selection, the lookup of the selected object's group and the deselection afterwards. The
 * fixture records status texts and message boxes through a host, and points the recovery folder
 * into a temporary place of its own.
 */
#include "view/CommandSteps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ViewTestModel.h"
#include "platform/RecordingHost.h"

namespace fs = std::filesystem;

namespace {

class CommandStepsTest : public ::testing::Test {
protected:
    // The host is installed before the document is made, and by member order it outlives the
    // document. The folder name holds only the process id, so leftovers of an earlier test or run
    // are removed first.
    CommandStepsTest() : scoped_(host_), doc_(NewTestDocument()) {
        dir_ = fs::temp_directory_path() / ("armivo-steps-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    ~CommandStepsTest() override {
        // The recovery folder is a setting outside the fixture and would otherwise carry over into
        // the next test.
        SetRecoveryFolder(std::string());
        fs::remove_all(dir_);
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
    fs::path dir_;
};

}  // namespace

TEST_F(CommandStepsTest, PreActionStepWritesARecoveryCopyThatOpensAndLeavesTheDocumentAlone) {
    AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
    doc_->SetTitle("Cell/One");
    doc_->SetPathName("/somewhere/else.kov");
    doc_->SetModifiedFlag();
    SetRecoveryFolder((dir_ / "autosave").string());

    RunPreActionStep(*doc_);

    // The slash in the title became an underscore; kept, it would have named a subfolder. The step
    // also had to create autosave itself.
    const fs::path copy = dir_ / "autosave" / "Cell_One.kov";
    ASSERT_TRUE(fs::exists(copy));
    ASSERT_EQ(host_.statusTexts.size(), 1u);
    EXPECT_EQ(host_.statusTexts[0], "Model Auto-Saved before action.");
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(doc_->GetPathName(), "/somewhere/else.kov");
    CKovDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(copy.string()));
    EXPECT_EQ(reread.objects.size(), doc_->objects.size());
}

TEST_F(CommandStepsTest, AFailedCopyClaimsNothing) {
    // The folder's place is taken by a file: nothing can be written there.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "autosave") << "x";
    SetRecoveryFolder((dir_ / "autosave").string());
    RunPreActionStep(*doc_);
    EXPECT_TRUE(host_.statusTexts.empty());
    EXPECT_TRUE(host_.boxes.empty());

    SetRecoveryFolder(std::string());
    RunPreActionStep(*doc_);
    EXPECT_TRUE(host_.statusTexts.empty());
}

TEST_F(CommandStepsTest, SelectionRequirementAndSelectedGroup) {
    EXPECT_FALSE(RequireSelection(*doc_));
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].caption, "Object Error");
    EXPECT_EQ(SelectedGroup(*doc_), 0);

    const std::uint16_t g = doc_->AddUserGroup(0);
    // A new group already has a member, its frame object, so selecting that one selects the group.
    doc_->selectedObject = doc_->groups[g]->members[0];
    EXPECT_TRUE(RequireSelection(*doc_));
    EXPECT_EQ(SelectedGroup(*doc_), g);
    DeselectAndRedraw(*doc_);
    EXPECT_EQ(doc_->selectedObject, -1);
    // A stale selection past the end counts as none.
    doc_->selectedObject = 99;
    EXPECT_FALSE(RequireSelection(*doc_));
    EXPECT_EQ(SelectedGroup(*doc_), 0);
}
