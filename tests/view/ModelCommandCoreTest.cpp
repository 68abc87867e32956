// The object and group commands of the model window, run headless on a
// small model: every refusal leaves the model as it was, and the actions
// change what they say.
#include "view/DisplayCommands.h"
#include "view/GroupCommands.h"
#include "view/ObjectCommands.h"
#include "view/ObjectDelete.h"
#include "view/ViewCamera.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/ToolWindowHooks.h"
#include "platform/RecordingHost.h"
#include "robot/Link.h"
#include "shapes/Custom.h"
#include "support/TestModel.h"

namespace {

// A model with a box in WORLD (object 0) and group 1 holding its frame
// (object 1) and a box (object 2); group 2 under group 1 with its frame (3).
class ModelCommandTest : public ::testing::Test {
protected:
    // The tests below use fixed indices, so the order of these calls matters: each AddUserGroup
    // also appends the group's frame object, which puts the boxes at 0 and 2 and the frames at 1
    // and 3. With the root group that makes four objects and three groups.
    ModelCommandTest() : scoped_(host_), doc_(NewTestDocument()) {
        AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
        g1_ = doc_->AddUserGroup(0);
        const int box = AddTestBox(*doc_, Vector(5, 0, 0), Vector(1, 1, 1));
        doc_->AttachObject(box, g1_);
        g2_ = doc_->AddUserGroup(g1_);
        doc_->ResolveGroupTable();
        // Building the model may have marked it as modified; cleared here, the flag tells whether
        // a command did.
        doc_->SetModifiedFlag(false);
    }

    enum class Pick { None, RootBox, Frame, GroupBox };
    void Select(Pick pick) {
        // The entries follow the order of Pick, whose value is the index: None gives -1, GroupBox
        // gives object 2.
        const int k[] = {-1, 0, 1, 2};
        doc_->selectedObject = k[static_cast<int>(pick)];
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
    std::uint16_t g1_ = 0, g2_ = 0;
};

// Stands in for the open track window. A test sets path to the object being tracked; -1 matches no
// object.
struct TrackWindowStub : TrackToolWindow {
    int path = -1;
    int points = 0;
    void DestroyWindow() override {}
    void AddTrackPoint() override { ++points; }
    int PathObject() const override { return path; }
};

}  // namespace

TEST_F(ModelCommandTest, RefusalsShowTheirMessageAndChangeNothing) {
    using Command = std::function<void(CKovDoc&)>;
    // These commands return a value, so each is wrapped to fit the common signature, and the
    // wrapper checks that the refusal comes back as -1.
    const Command attachObject = [](CKovDoc& d) { EXPECT_EQ(ObjectToAttach(d), -1); };
    const Command modify = [](CKovDoc& d) { EXPECT_EQ(GroupToModify(d), -1); };
    const Command copy = [](CKovDoc& d) { EXPECT_EQ(GroupCopy(d), -1); };
    const Command attachGroup = [](CKovDoc& d) { EXPECT_EQ(GroupToAttachObjects(d), -1); };
    const Command track = [](CKovDoc& d) { EXPECT_EQ(StartGroupTrack(d).group, -1); };
    const struct Case {
        const char* name;
        Pick pick;
        Command command;
        const char* text;
        const char* caption;
    } cases[] = {
        {"hide/show, no selection", Pick::None, ObjectHideShow, kNoSelectionText, kObjectErrorCaption},
        {"transparent, no selection", Pick::None, ObjectTransparentToggle, kNoSelectionText, kObjectErrorCaption},
        {"attach object, no selection", Pick::None, attachObject, kNoSelectionText, kObjectErrorCaption},
        {"attach object, a group's frame", Pick::Frame, attachObject, kFrameAttachText, kGroupErrorCaption},
        {"delete, a group's frame", Pick::Frame, ObjectDelete, kFrameDeleteText, kGroupErrorCaption},
        {"group modify, group 0", Pick::RootBox, modify, kNoParentGroupText, kGroupErrorCaption},
        {"group copy, group 0", Pick::RootBox, copy, kNoParentGroupText, kGroupErrorCaption},
        {"group copy, no selection", Pick::None, copy, kNoSelectionText, kObjectErrorCaption},
        {"group delete, group 0", Pick::RootBox, GroupDelete, kNoParentGroupText, kGroupErrorCaption},
        {"attach group objects, group 0", Pick::RootBox, attachGroup, kNotInGroupText, kGroupErrorCaption},
        {"track, group 0", Pick::RootBox, track, kTrackNeedsGroupText, kGroupErrorCaption},
        {"show branch, no selection", Pick::None, [](CKovDoc& d) { GroupShowBranch(d, true); }, kNoSelectionText,
         kObjectErrorCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.pick);
        // All cases run on the same model, which works only because each must leave it untouched.
        // Selection, counts and the first object's flags are taken before the command and compared
        // after it.
        const int selected = doc_->selectedObject;
        const std::size_t objects = doc_->objects.size(), groups = doc_->groups.size();
        const std::uint8_t flags = doc_->objects[0]->flags;
        // Boxes of earlier cases are dropped, so exactly one box must come from this command.
        host_.boxes.clear();
        c.command(*doc_);
        ASSERT_EQ(host_.boxes.size(), 1u);
        EXPECT_EQ(host_.boxes[0].text, c.text);
        EXPECT_EQ(host_.boxes[0].caption, c.caption);
        EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Warning);
        EXPECT_EQ(doc_->selectedObject, selected);
        EXPECT_EQ(doc_->objects.size(), objects);
        EXPECT_EQ(doc_->groups.size(), groups);
        EXPECT_EQ(doc_->objects[0]->flags, flags);
        EXPECT_FALSE(doc_->IsModified());
    }
}

TEST_F(ModelCommandTest, HideShowReportsTheIndexAndDisplayAllShowsEverything) {
    Select(Pick::GroupBox);
    ObjectHideShow(*doc_);
    EXPECT_EQ(doc_->objects[2]->flags & Blob::kVisible, 0);
    EXPECT_EQ(host_.statusTexts.back(), "Object ID 2 hidden.");
    EXPECT_EQ(doc_->selectedObject, -1);
    // The first call dropped the selection, so the box has to be selected again before it can be
    // shown.
    Select(Pick::GroupBox);
    ObjectHideShow(*doc_);
    EXPECT_NE(doc_->objects[2]->flags & Blob::kVisible, 0);
    EXPECT_EQ(host_.statusTexts.back(), "Object ID 2 no longer hiden.");

    for (auto& object : doc_->objects) object->flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    // Selected to show the difference from ObjectHideShow: displaying everything keeps the
    // selection.
    Select(Pick::RootBox);
    ObjectDisplayAll(*doc_);
    for (auto& object : doc_->objects) EXPECT_NE(object->flags & Blob::kVisible, 0);
    EXPECT_EQ(host_.statusTexts.back(), "All Objects are now displayed!");
    EXPECT_EQ(doc_->selectedObject, 0);  // the selection stays
}

TEST_F(ModelCommandTest, TransparentToggleFlipsTheSolidBitAndMarksTheModel) {
    const std::uint8_t before = doc_->objects[0]->flags & Blob::kSolid;
    Select(Pick::RootBox);
    ObjectTransparentToggle(*doc_);
    EXPECT_NE(doc_->objects[0]->flags & Blob::kSolid, before);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(doc_->selectedObject, -1);

    CKovDoc empty;
    empty.OnNewDocument();
    // This document has neither objects nor a selection. The message shows that the missing
    // objects are noticed first; otherwise the text would be the one for no selection.
    ObjectTransparentToggle(empty);
    EXPECT_EQ(host_.boxes.back().text, "No Objects exist!");
}

TEST_F(ModelCommandTest, DeleteRefusesThePathOfTheOpenTracker) {
    TrackWindowStub tracker;
    // Object 2 is the box in group 1, the one selected for deletion below.
    tracker.path = 2;
    doc_->trackGroupWindow = &tracker;
    Select(Pick::GroupBox);
    ObjectDelete(*doc_);
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, kTrackPathDeleteText);
    EXPECT_EQ(host_.boxes[0].caption, "Track Error");
    EXPECT_EQ(doc_->objects.size(), 4u);
    // Another object may go.
    host_.answers.push_back(platform::Answer::Yes);
    // The queued Yes answers the question asked before deleting. The refusal above needed no
    // answer.
    Select(Pick::RootBox);
    ObjectDelete(*doc_);
    EXPECT_EQ(doc_->objects.size(), 3u);
    // The tracker ends with this test body but the document lives on in the fixture, so the
    // pointer must be cleared first.
    doc_->trackGroupWindow = nullptr;
}

TEST_F(ModelCommandTest, GroupAddHangsTheNewGroupUnderTheSelectedObjectsGroup) {
    Select(Pick::GroupBox);
    const int g = GroupAdd(*doc_);
    // Groups 0 to 2 exist already, so the new one gets index 3.
    EXPECT_EQ(g, 3);
    EXPECT_EQ(doc_->groups[3]->parent, g1_);
    EXPECT_EQ(host_.statusTexts.back(), "New Group ID = 3   Attached to Group 1");
    EXPECT_EQ(doc_->selectedObject, -1);
    EXPECT_TRUE(doc_->IsModified());
    // The first call cleared the selection, so this group hangs under the root and its text names
    // no parent.
    EXPECT_EQ(GroupAdd(*doc_), 4);
    EXPECT_EQ(doc_->groups[4]->parent, 0);
    EXPECT_EQ(host_.statusTexts.back(), "New Group ID = 4");
}

TEST_F(ModelCommandTest, GroupCopyCopiesTheObjectsButNotTheChildren) {
    Select(Pick::GroupBox);
    const int copy = GroupCopy(*doc_);
    ASSERT_EQ(copy, 3);
    // Group 1 holds its frame and one box, so two objects are added to the four. Its child, group
    // 2, is not copied along.
    EXPECT_EQ(doc_->groups[3]->members.size(), 2u);
    EXPECT_TRUE(doc_->groups[3]->children.empty());
    EXPECT_EQ(doc_->objects.size(), 6u);
    EXPECT_EQ(GroupToModify(*doc_), -1);  // the selection went
}

TEST_F(ModelCommandTest, GroupDeleteRefusesRobotGroupsWithoutAskingAndAsksForOthers) {
    doc_->robot.links.push_back(std::make_unique<Link>());
    doc_->robot.links.back()->group = g1_;
    Select(Pick::GroupBox);
    GroupDelete(*doc_);
    // Exactly one box: the robot check comes before the question, so nothing was asked.
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, kRobotGroupText);
    EXPECT_EQ(doc_->groups.size(), 3u);

    // The link now belongs to the child group, which does not protect the parent. The box is still
    // selected, since neither the refusal above nor the No below drops the selection.
    doc_->robot.links.back()->group = g2_;
    host_.answers.push_back(platform::Answer::No);
    GroupDelete(*doc_);
    EXPECT_EQ(host_.boxes.back().text, kReallyDeleteGroupText);
    EXPECT_EQ(doc_->groups.size(), 3u);
    host_.answers.push_back(platform::Answer::Yes);
    GroupDelete(*doc_);
    EXPECT_EQ(doc_->groups.size(), 2u);
    EXPECT_EQ(doc_->selectedObject, -1);
    // Only group 1 was deleted. Its child moved from index 2 to 1, and the link has to follow or
    // it would point past the last group.
    EXPECT_EQ(doc_->robot.links.back()->group, 1);  // renumbered
}

TEST_F(ModelCommandTest, ShowAndHideBranchCoverTheChildGroups) {
    Select(Pick::GroupBox);
    GroupShowBranch(*doc_, false);
    // Objects 1 and 2 are the group's own frame and box, and 3 is the child group's frame. Object
    // 0 lies outside the branch and stays visible.
    for (int k : {1, 2, 3}) EXPECT_EQ(doc_->objects[std::size_t(k)]->flags & Blob::kVisible, 0) << k;
    EXPECT_NE(doc_->objects[0]->flags & Blob::kVisible, 0);
    // Unlike ObjectHideShow, this command keeps the selection, so the branch can be shown again
    // without a new Select.
    EXPECT_EQ(doc_->selectedObject, 2);
    GroupShowBranch(*doc_, true);
    for (int k : {1, 2, 3}) EXPECT_NE(doc_->objects[std::size_t(k)]->flags & Blob::kVisible, 0) << k;
}

TEST_F(ModelCommandTest, TrackStartsAWireFramePathAtTheGroupOrigin) {
    // The group is moved and resolved before tracking starts, because the path takes its first
    // vertex from the group's origin. The y of 2 is checked below.
    doc_->groups[g1_]->relativeTransform.SetPosition(Vector(1, 2, 3));
    doc_->groups[g1_]->changed = 1;
    doc_->ResolveGroupTable();
    Select(Pick::GroupBox);
    const TrackStart start = StartGroupTrack(*doc_);
    ASSERT_EQ(start.group, g1_);
    // The path is appended after objects 0 to 3.
    ASSERT_EQ(start.path, 4);
    const Blob& path = *doc_->objects[4];
    EXPECT_EQ(path.GetRuntimeClass().name, "Custom");
    EXPECT_EQ(path.flags & Blob::kSolid, 0);
    EXPECT_EQ(path.colour, 0x00FF00FFu);
    ASSERT_EQ(path.vertices.size(), 1u);
    EXPECT_FLOAT_EQ(path.vertices[0].position.y, 2.0f);
    EXPECT_EQ(doc_->selectedObject, -1);
}

TEST_F(ModelCommandTest, ViewerRidesOnTheSelectedGroupAndReturnsWithoutASelection) {
    ViewCamera camera;
    Select(Pick::RootBox);
    // An object in group 0 offers no group to ride on, so the camera stays free, with ViewerGroup
    // at -1.
    EXPECT_FALSE(ToggleViewer(*doc_, camera));
    EXPECT_EQ(host_.boxes.back().text, kNoParentGroupText);
    EXPECT_EQ(camera.ViewerGroup, -1);
    Select(Pick::GroupBox);
    EXPECT_TRUE(ToggleViewer(*doc_, camera));
    EXPECT_EQ(camera.ViewerGroup, g1_);
    EXPECT_EQ(doc_->selectedObject, -1);
    // Boarding the group cleared the selection, so the same command now finds none and takes the
    // viewer off again. It reports success here, not a missing selection.
    EXPECT_TRUE(ToggleViewer(*doc_, camera));
    EXPECT_EQ(camera.ViewerGroup, -1);
}
