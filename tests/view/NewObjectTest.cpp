/*
 * Exercises the two steps of creating an object: AppendNewShape adds a shape by class name and
 * returns its index, then PlaceNewObject puts it in a group and returns the status text. The group
 * comes from the object selected at that moment, with WORLD as the fallback. Copy and modify are
 * checked for their refusal without a selection. The recorded boxes accumulate over a test, so an
 * unchanged count proves that a step was silent.
 */
#include "view/NewObject.h"

#include <gtest/gtest.h>

#include "ViewTestModel.h"
#include "platform/RecordingHost.h"
#include "scene/Group.h"

namespace {

class NewObjectTest : public ::testing::Test {
protected:
    // host_ is declared before scoped_ and doc_, so the recording host is in place before the
    // document is created.
    NewObjectTest() : scoped_(host_), doc_(NewTestDocument()) {}

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
};

}  // namespace

TEST_F(NewObjectTest, PlacesInTheSelectedObjectsGroupOrInWorld) {
    // Nothing selected: the information box, and the object stays in WORLD.
    const int k = AppendNewShape(*doc_, "Cylinder");
    ASSERT_GE(k, 0);
    EXPECT_EQ(PlaceNewObject(*doc_, k), "New Object, " + std::to_string(k));
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "No Group is selected.\nObject Placed in WORLD frame.");
    EXPECT_EQ(host_.boxes[0].caption, "Object Attachment");
    EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Information);
    EXPECT_EQ(doc_->objects[static_cast<std::size_t>(k)]->parentGroup, 0);
    EXPECT_EQ(doc_->objects[static_cast<std::size_t>(k)]->vertices.size(), 16u);  // rebuilt
    EXPECT_TRUE(doc_->IsModified());

    // An object of a group selected: the new one joins the group, quietly.
    const std::uint16_t g = doc_->AddUserGroup(0);
    doc_->groups[g]->name = "Fixture";
    // A new user group already has a member object, and selecting that object is what names the
    // group for the next placement.
    doc_->selectedObject = doc_->groups[g]->members[0];
    const int m = AppendNewShape(*doc_, "Box");
    EXPECT_EQ(PlaceNewObject(*doc_, m), "New Object, " + std::to_string(m) + ", Attached to Group 'Fixture'");
    EXPECT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(doc_->objects[static_cast<std::size_t>(m)]->parentGroup, g);
    EXPECT_EQ(doc_->groups[g]->members.back(), m);
    // Placement into the group also ends the selection, so the next case has to select again.
    EXPECT_EQ(doc_->selectedObject, -1);

    // An object of WORLD selected: WORLD again, without the box.
    doc_->selectedObject = k;
    const int n = AppendNewShape(*doc_, "Frame");
    EXPECT_EQ(PlaceNewObject(*doc_, n), "New Object, " + std::to_string(n));
    EXPECT_EQ(host_.boxes.size(), 1u);

    // An unknown class name gives -1, and an index beyond the object list gives an empty text.
    EXPECT_EQ(AppendNewShape(*doc_, "Teapot"), -1);
    EXPECT_EQ(PlaceNewObject(*doc_, 99), "");
}

TEST_F(NewObjectTest, CopyAndModifyNeedASelection) {
    AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
    ObjectCopy(*doc_);
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "No Object is selected.");
    EXPECT_EQ(host_.boxes[0].caption, "Copy Error");
    ObjectModify(*doc_);
    ASSERT_EQ(host_.boxes.size(), 2u);
    EXPECT_EQ(host_.boxes[1].caption, "Object Error");
    // Neither refused command has added an object; only the copy with a selection below raises the
    // count to two.
    EXPECT_EQ(doc_->objects.size(), 1u);

    doc_->selectedObject = 0;
    ObjectCopy(*doc_);
    EXPECT_EQ(doc_->objects.size(), 2u);
    EXPECT_EQ(doc_->selectedObject, -1);
}
