/*
 * Walks object deletion through its refusals and its confirmation. ObjectDelete works on the
 * document's current selection and reports through the host, so the tests set the selection, queue
 * an answer where a question is due, and then read the recorded boxes. Refusals and a No must
 * leave both objects and selection alone; a Yes removes the object and clears the selection.
 */
#include "view/ObjectDelete.h"

#include <gtest/gtest.h>

#include "ViewTestModel.h"
#include "platform/RecordingHost.h"

namespace {

class ObjectDeleteTest : public ::testing::Test {
protected:
    ObjectDeleteTest() : scoped_(host_), doc_(NewTestDocument()) {}

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
};

}  // namespace

TEST_F(ObjectDeleteTest, RefusalsChangeNothing) {
    ObjectDelete(*doc_);
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "No Objects exist!");
    EXPECT_EQ(host_.boxes[0].caption, "Object Error");

    AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
    ObjectDelete(*doc_);
    ASSERT_EQ(host_.boxes.size(), 2u);
    EXPECT_EQ(host_.boxes[1].text, "No Object is selected!  You\nmust pick an object!\nDouble-Click...");
    EXPECT_EQ(host_.boxes[1].icon, platform::Icon::Warning);

    const std::uint16_t g = doc_->AddUserGroup(0);
    // This object came with the group, so the command answers with a group error instead of asking
    // for confirmation.
    doc_->selectedObject = doc_->groups[g]->members[0];
    ObjectDelete(*doc_);
    ASSERT_EQ(host_.boxes.size(), 3u);
    EXPECT_EQ(host_.boxes[2].caption, "Group Error");
    // The test box and the group's own object are both still there.
    EXPECT_EQ(doc_->objects.size(), 2u);
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ObjectDeleteTest, AsksAndDeletesOnYes) {
    AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
    AddTestBox(*doc_, Vector(5, 0, 0), Vector(1, 1, 1));
    doc_->selectedObject = 1;

    // The answer is queued before the call, since the question is asked inside it.
    host_.answers.push_back(platform::Answer::No);
    ObjectDelete(*doc_);
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Are you sure you want to DELETE\nthe selected object?");
    EXPECT_EQ(host_.boxes[0].caption, "Really?");
    EXPECT_EQ(host_.boxes[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Error);
    EXPECT_EQ(doc_->objects.size(), 2u);
    EXPECT_EQ(doc_->selectedObject, 1);

    host_.answers.push_back(platform::Answer::Yes);
    ObjectDelete(*doc_);
    EXPECT_EQ(doc_->objects.size(), 1u);
    // The boxes stood at x = 0 and x = 5; the survivor at 0 shows that the selected one, index 1,
    // was removed.
    EXPECT_EQ(doc_->objects[0]->position.x, 0.0f);
    EXPECT_EQ(doc_->selectedObject, -1);
    EXPECT_TRUE(doc_->IsModified());
}
