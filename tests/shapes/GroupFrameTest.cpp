/*
 * Checks that a new group gets a Frame as its first member, already built and linked back to the
 * group, through both ways the document offers to make one. The cases run in order on one
 * document, so the second sees the group and objects the first one added.
 */
#include <gtest/gtest.h>

#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"
#include "shapes/Frame.h"

namespace {

// Every group the document makes carries a Frame as its member 0.
TEST(GroupFrame, NewGroupsStartWithAFrame) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    CKovDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    struct Case {
        const char* what;
        float size;  // 0: AddUserGroup's own frame
        std::uint16_t parent;
    };
    const Case cases[] = {
        {"a user group under the root", 0, 0},
        {"a group with a sized frame", 2.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the call: the frame must be the first object the call adds, so its index
        // equals the old object count.
        const std::size_t objectsBefore = doc.objects.size();
        // Size 0 picks AddUserGroup, whose frame is expected to have axes of 8.
        const std::uint16_t g = c.size > 0 ? doc.NewGroupWithFrame(c.parent, c.size) : doc.AddUserGroup(c.parent);
        ASSERT_LT(g, doc.groups.size());
        ASSERT_FALSE(doc.groups[g]->members.empty());
        const std::uint16_t member0 = doc.groups[g]->members[0];
        EXPECT_EQ(member0, objectsBefore);
        ASSERT_LT(member0, doc.objects.size());
        const auto* frame = dynamic_cast<const Frame*>(doc.objects[member0].get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentGroup, g);
        EXPECT_EQ(frame->colour, 0x0000F000u);
        EXPECT_FALSE(frame->flags & Blob::kSolid);
        const float axis = c.size > 0 ? c.size : 8.0f;
        EXPECT_EQ(frame->axisLengths.x, axis);
        EXPECT_EQ(frame->axisLengths.z, axis);
        // Four vertices show the mesh was built along with the group, as the test never calls
        // Regenerate.
        ASSERT_EQ(frame->vertices.size(), 4u);
        EXPECT_EQ(frame->vertices[3].position.z, axis);
        EXPECT_EQ(frame->edges.size(), 3u);
    }
}

}  // namespace
