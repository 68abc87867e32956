// The group picker, group display, group editor and the attachment windows,
// without a display.
#include "dialogs/AttachGroupDialogCore.h"
#include "dialogs/AttachObjectDialogCore.h"
#include "dialogs/GroupDisplayDialogCore.h"
#include "dialogs/ModifyGroupDialogCore.h"
#include "dialogs/PickGroupDialogCore.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/RecordingHost.h"
#include "support/TestModel.h"

namespace {

// WORLD with a box (object 0); group 1 "Base" (frame 1, box 2) moved to x = 10;
// group 2 "Arm" under group 1 (frame 3, box 4).
class GroupDialogsTest : public ::testing::Test {
protected:
    // Object numbers follow the order of creation, and AddUserGroup takes one for the group's
    // frame. Adding a box or a group in between shifts the numbers that the tests use directly.
    GroupDialogsTest() : scoped_(host_), doc_(NewTestDocument()) {
        AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
        base_ = doc_->AddUserGroup(0);
        doc_->groups[base_]->name = "Base";
        doc_->groups[base_]->relativeTransform.SetPosition(Vector(10, 0, 0));
        doc_->ResolveGroupTable();
        doc_->AttachObject(AddTestBox(*doc_, Vector(12, 0, 0), Vector(1, 1, 1)), base_);
        arm_ = doc_->AddUserGroup(base_);
        doc_->groups[arm_]->name = "Arm";
        doc_->ResolveGroupTable();
        doc_->AttachObject(AddTestBox(*doc_, Vector(20, 0, 0), Vector(1, 1, 1)), arm_);
        doc_->ResolveGroupTable();
    }
    // This is a stored position. After a regrouping the tests call PlaceObjects before they read
    // it again.
    Vector WorldOfFirstVertex(int k) const { return doc_->objects[std::size_t(k)]->vertices[0].worldPosition; }
    // Replies are used up in the order they were queued, so one must be queued before the call
    // that asks the question.
    void Answer(platform::Answer a) { host_.answers.push_back(a); }

    // The order of these members matters: the host is set up before the document is built, and the
    // document is destroyed first, while the host is still in place.
    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
    std::uint16_t base_ = 0, arm_ = 0;
};

}  // namespace

// WORLD is listed too, so a line's position is also its group number. Picked turns a list position
// into that number and gives -1 for no selection (-1) or a position past the end (3).
TEST_F(GroupDialogsTest, PickerAndDisplayListEveryGroupInOrder) {
    const std::vector<std::string> pick = PickGroupDialogCore::Lines(*doc_);
    ASSERT_EQ(pick.size(), 3u);
    EXPECT_EQ(pick[0], "(0) WORLD");
    EXPECT_EQ(pick[2], "(2) Arm");
    EXPECT_EQ(PickGroupDialogCore::Picked(*doc_, -1), -1);
    EXPECT_EQ(PickGroupDialogCore::Picked(*doc_, 3), -1);
    EXPECT_EQ(PickGroupDialogCore::Picked(*doc_, 2), 2);
    EXPECT_EQ(GroupDisplayDialogCore::Lines(*doc_)[1], "1  Base");
}

// Hiding a group includes its frame, but showing it again does not bring the frame back. Apply
// does not descend into child groups: the box of Arm stays visible while Base is hidden.
TEST_F(GroupDialogsTest, DisplayHidesFramesButShowsAllButThem) {
    GroupDisplayDialogCore::Apply(*doc_, {base_}, false);
    EXPECT_EQ(doc_->objects[1]->flags & Blob::kVisible, 0);
    EXPECT_EQ(doc_->objects[2]->flags & Blob::kVisible, 0);
    EXPECT_NE(doc_->objects[4]->flags & Blob::kVisible, 0);  // only the chosen group
    GroupDisplayDialogCore::Apply(*doc_, {base_}, true);
    EXPECT_EQ(doc_->objects[1]->flags & Blob::kVisible, 0);  // the frame stays hidden
    EXPECT_NE(doc_->objects[2]->flags & Blob::kVisible, 0);
    // The root acts on every object whose group is 0.
    GroupDisplayDialogCore::Apply(*doc_, {0, 99}, false);
    EXPECT_EQ(doc_->objects[0]->flags & Blob::kVisible, 0);
    // Group 0 is treated like the others, without its child groups, so the box of Base stays
    // visible. The unknown number 99 is skipped.
    EXPECT_NE(doc_->objects[2]->flags & Blob::kVisible, 0);
}

TEST_F(GroupDialogsTest, EditorRenamesAppliesThePoseAndRefusesLongNames) {
    ModifyGroupDialogCore editor(*doc_);
    ASSERT_TRUE(editor.LoadGroup(arm_));
    EXPECT_EQ(editor.name, "Arm");
    EXPECT_EQ(editor.parentName, "Base");
    Transform pose;
    pose.SetPosition(Vector(0, 5, 0));
    // The pose is relative to the parent group: (0, 5, 0) under Base at x = 10 puts the origin of
    // Arm at (10, 5, 0) in the world.
    editor.TakePose(pose, "Fore Arm");
    EXPECT_EQ(doc_->groups[arm_]->name, "Fore Arm");
    Vector origin;
    doc_->groups[arm_]->worldTransform.GetPosition(origin);
    EXPECT_FLOAT_EQ(origin.x, 10.0f);
    EXPECT_FLOAT_EQ(origin.y, 5.0f);

    // The limit is 25 characters. A name of 26 is refused with a prompt and the old name stays; 25
    // pass.
    editor.Apply(std::string(26, 'x'));
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Please enter no more than 25 characters.");
    EXPECT_EQ(doc_->groups[arm_]->name, "Fore Arm");
    editor.Apply(std::string(25, 'x'));
    EXPECT_EQ(doc_->groups[arm_]->name, std::string(25, 'x'));
}

// Groups are numbered without gaps. Deleting group 1 moves Arm from 2 to 1 and the spare group
// from 3 to 2, and the open editor has to move along, or Apply would rename the wrong group.
TEST_F(GroupDialogsTest, EditorFollowsItsGroupWhenAnEarlierGroupIsDeleted) {
    const std::uint16_t spare = doc_->AddUserGroup(0);
    ModifyGroupDialogCore editor(*doc_);
    ASSERT_TRUE(editor.LoadGroup(spare));
    doc_->DeleteGroup(base_);
    EXPECT_EQ(editor.GroupIndex(), 2);
    editor.Apply("Spare");
    EXPECT_EQ(doc_->groups[2]->name, "Spare");
    EXPECT_EQ(doc_->groups[1]->name, "Arm");
    doc_->DeleteGroup(2);
    // Once its own group is deleted the editor holds -1, and Apply must not touch the group that
    // remains.
    EXPECT_EQ(editor.GroupIndex(), -1);
    editor.Apply("Gone");  // does nothing
    EXPECT_EQ(doc_->groups[1]->name, "Arm");
}

// The new parent is the group of the selected object, or WORLD without a selection. The relative
// pose is recalculated so that the objects stay where they are in the world. The selection is
// cleared after a change and kept when nothing changes.
TEST_F(GroupDialogsTest, SelectParentAsksAndKeepsTheWorldPose) {
    ModifyGroupDialogCore editor(*doc_);
    ASSERT_TRUE(editor.LoadGroup(arm_));
    const Vector before = WorldOfFirstVertex(4);

    // No selection: to the root after Yes.
    Answer(platform::Answer::Yes);
    editor.SelectParent("Arm");
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "No Parent Group selected.\nNo parent will be assigned.\nAre you sure?");
    EXPECT_EQ(host_.boxes[0].caption, "Group Attachment");
    EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Question);
    EXPECT_EQ(doc_->groups[arm_]->parent, 0);
    EXPECT_EQ(host_.statusTexts.back(), "Group 'Arm' is not attached to any group.");
    doc_->PlaceObjects();
    EXPECT_NEAR(WorldOfFirstVertex(4).x, before.x, 1e-4f);

    // Back under Base.
    doc_->selectedObject = 2;
    // Object 2 is the box of Base, which makes Base the parent.
    Answer(platform::Answer::Yes);
    editor.SelectParent("Arm");
    EXPECT_EQ(host_.boxes.back().text, "Detach from 'WORLD'  and\nAttach to 'Base'\nAre you sure?");
    EXPECT_EQ(doc_->groups[arm_]->parent, base_);
    EXPECT_EQ(editor.parentName, "Base");
    EXPECT_EQ(doc_->selectedObject, -1);
    // Enter afterwards keeps the group where it is.
    editor.Apply("Arm");
    doc_->PlaceObjects();
    EXPECT_NEAR(WorldOfFirstVertex(4).x, before.x, 1e-4f);

    // The same parent again.
    doc_->selectedObject = 2;
    Answer(platform::Answer::No);
    editor.SelectParent("Arm");
    EXPECT_EQ(host_.boxes.back().text, "Origional Parent group selected.\nNo changes will be made.\nAre you sure?");
    EXPECT_EQ(doc_->selectedObject, 2);
}

// Hanging a group under itself or under its own child would close a loop that no longer leads to
// the root. The box has just an OK button, so no reply is queued, and both parent and selection
// stay as they were.
TEST_F(GroupDialogsTest, SelectParentRefusesTheGroupItselfAndItsBranch) {
    ModifyGroupDialogCore editor(*doc_);
    ASSERT_TRUE(editor.LoadGroup(base_));
    for (int k : {4, 2}) {
        SCOPED_TRACE(k);
        doc_->selectedObject = k;  // an object of Arm (below Base), then of Base itself
        host_.boxes.clear();
        editor.SelectParent("Base");
        ASSERT_EQ(host_.boxes.size(), 1u);
        EXPECT_EQ(host_.boxes[0].text, ModifyGroupDialogCore::kBranchParentText);
        EXPECT_EQ(host_.boxes[0].buttons, platform::Buttons::Ok);
        EXPECT_EQ(doc_->groups[base_]->parent, 0);
        EXPECT_EQ(doc_->selectedObject, k);
    }
}

// The target is the group of the selected object 4, which is Arm. After No, Attach returns false
// and keeps the selection, so the second try needs no new one.
TEST_F(GroupDialogsTest, AttachObjectMovesItIntoTheSelectedGroup) {
    AttachObjectDialogCore window(*doc_, 0);
    doc_->selectedObject = 4;
    Answer(platform::Answer::No);
    EXPECT_FALSE(window.Attach());
    EXPECT_EQ(host_.boxes[0].text, "Detach from 'WORLD'\nand Attach to 'Arm'\nAre you sure?");
    EXPECT_EQ(host_.boxes[0].caption, "Confirm Attachment");
    EXPECT_EQ(doc_->objects[0]->parentGroup, 0);

    const Vector before = WorldOfFirstVertex(0);
    Answer(platform::Answer::Yes);
    EXPECT_TRUE(window.Attach());
    EXPECT_EQ(doc_->objects[0]->parentGroup, arm_);
    EXPECT_EQ(host_.statusTexts.back(), "Object 0 attached to Group 'Arm'");
    EXPECT_EQ(doc_->selectedObject, -1);
    doc_->PlaceObjects();
    EXPECT_NEAR(WorldOfFirstVertex(0).x, before.x, 1e-4f);
}

// Even after Yes, attaching to the present group must not remove and add the members again: the
// list is compared with its order. Attach still returns true, but the selection stays and no
// status text appears.
TEST_F(GroupDialogsTest, AttachingIntoTheSameGroupChangesNothing) {
    AttachObjectDialogCore object(*doc_, 2);
    AttachGroupDialogCore group(*doc_, base_);
    const std::vector<std::uint16_t> members = doc_->groups[base_]->members;
    for (bool ofGroup : {false, true}) {
        doc_->selectedObject = 2;
        Answer(platform::Answer::Yes);
        EXPECT_TRUE(ofGroup ? group.Attach() : object.Attach());
        EXPECT_EQ(host_.boxes.back().text, "Origional Parent group selected.\nNo changes will be made.\nAre you sure?");
        EXPECT_EQ(doc_->groups[base_]->members, members);
        EXPECT_EQ(doc_->selectedObject, 2);
    }
    EXPECT_TRUE(host_.statusTexts.empty());
}

TEST_F(GroupDialogsTest, AttachGroupObjectsMovesAllButTheFrameAndFollowsRenumbering) {
    AttachGroupDialogCore window(*doc_, arm_);
    EXPECT_EQ(window.GroupName(), "Arm");
    // The box of Arm moves from number 4 to 3, while arm_ stays valid.
    doc_->DeleteObject(0);  // objects renumber; groups do not
    Answer(platform::Answer::Yes);
    EXPECT_TRUE(window.Attach());
    EXPECT_EQ(host_.boxes[0].text, "No Object selected.\nObject will be attached to WORLD.\nAre you sure?");
    EXPECT_EQ(host_.statusTexts.back(), "Group Arm objects  is not attached to any group.");
    // The one member left is the frame, which stays with its group while the box goes to WORLD.
    EXPECT_EQ(doc_->groups[arm_]->members.size(), 1u);
    EXPECT_EQ(doc_->objects[3]->parentGroup, 0);

    // The object window follows its object past deletions, and ends when it goes.
    AttachObjectDialogCore object(*doc_, 3);
    // Object 0 is the frame of Base by now. Its removal moves the watched box from 3 to 2, and
    // deleting that number then leaves the window with -1.
    doc_->DeleteObject(0);
    EXPECT_EQ(object.ObjectIndex(), 2);
    doc_->DeleteObject(2);
    EXPECT_EQ(object.ObjectIndex(), -1);
    host_.boxes.clear();
    // Without its object the window returns true at once and asks nothing.
    EXPECT_TRUE(object.Attach());
    EXPECT_TRUE(host_.boxes.empty());
}
