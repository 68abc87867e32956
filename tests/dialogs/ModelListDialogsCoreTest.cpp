// The track, dimensions and linkage windows, without a display.
#include "dialogs/DimensionsDialogCore.h"
#include "dialogs/LinkageDialogCore.h"
#include "dialogs/TrackGroupDialogCore.h"

#include <gtest/gtest.h>

#include "platform/RecordingHost.h"
#include "shapes/Custom.h"
#include "shapes/Frame.h"
#include "support/TestModel.h"

namespace {

// A box in WORLD (0); group 1 with its frame (1); group 2 with its frame (2)
// and a box (3); a loose frame in WORLD (4).
class ModelListTest : public ::testing::Test {
protected:
    // The host is installed before the document is made, and the member order keeps it there until
    // the document is destroyed. The objects are added in a fixed order because the tests name
    // them by index.
    ModelListTest() : scoped_(host_), doc_(NewTestDocument()) {
        AddTestBox(*doc_, Vector(), Vector(1, 1, 1));
        doc_->AddUserGroup(0);
        doc_->AddUserGroup(0);
        doc_->AttachObject(AddTestBox(*doc_, Vector(5, 0, 0), Vector(1, 1, 1)), 2);
        auto frame = std::make_unique<Frame>();
        frame->position = Vector(0, 0, 7);
        frame->Regenerate();
        doc_->objects.push_back(std::move(frame));
        // The group table is resolved once all objects are in place, so that the groups match the
        // object list when a test begins.
        doc_->ResolveGroupTable();
    }
    int AddPath() {
        auto path = std::make_unique<Custom>();
        // The path starts with one vertex, so the first tracked point already has a predecessor to
        // be joined to.
        path->AddVertex(Vector());
        doc_->objects.push_back(std::move(path));
        return static_cast<int>(doc_->objects.size()) - 1;
    }
    void MoveGroup(int g, const Vector& to) {
        doc_->groups[std::size_t(g)]->relativeTransform.SetPosition(to);
        // The flag tells the resolve step that this group's transform is new. Setting the position
        // alone would leave that unannounced.
        doc_->groups[std::size_t(g)]->changed = 1;
        doc_->ResolveGroupTable();
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
};

}  // namespace

TEST_F(ModelListTest, TrackAppendsTheOriginJoinedToThePreviousPoint) {
    const int k = AddPath();
    TrackGroupDialogCore track(*doc_, 2, k);
    EXPECT_EQ(track.GroupName(), "User Group 2");
    MoveGroup(2, Vector(1, 2, 3));
    track.AddTrackPoint();
    // The reference stays valid while the object list grows, because the list holds pointers and
    // the shape itself does not move.
    const Blob& path = *doc_->objects[std::size_t(k)];
    ASSERT_EQ(path.vertices.size(), 2u);
    EXPECT_FLOAT_EQ(path.vertices[1].position.z, 3.0f);
    ASSERT_EQ(path.edges.size(), 1u);
    // An edge packs two vertex indices into one number, the first in the low 16 bits and the
    // second in the high 16. From vertex 0 to vertex 1 this gives 65536.
    EXPECT_EQ(path.edges[0], 0u | (1u << 16));
    // A new vertex makes the path's world coordinates out of date, and the flag records that.
    EXPECT_NE(path.flags & Blob::kWorldStale, 0);

    // No points while a trajectory plays back in real time.
    doc_->robot.playing = 1;
    // The call is ignored without an error while playing is set, and works again once it is
    // cleared.
    track.AddTrackPoint();
    EXPECT_EQ(path.vertices.size(), 2u);
    doc_->robot.playing = 0;
    track.AddTrackPoint();
    EXPECT_EQ(path.vertices.size(), 3u);
}

TEST_F(ModelListTest, TrackStopsAtTheMeshLimitWithOneStatusText) {
    const int k = AddPath();
    Blob& path = *doc_->objects[std::size_t(k)];
    while (path.vertices.size() < 65535u) path.AddVertex(Vector());
    // The path is already at 65535 vertices, the most that the 16-bit indices of its edges leave
    // room for here.
    TrackGroupDialogCore track(*doc_, 1, k);
    track.AddTrackPoint();
    track.AddTrackPoint();
    EXPECT_EQ(path.vertices.size(), 65535u);
    EXPECT_FALSE(path.MeshOverflow());
    // Two refused points give one text: tracking goes on repeatedly, and a message for each point
    // would flood the status line.
    ASSERT_EQ(host_.statusTexts.size(), 1u);
    EXPECT_EQ(host_.statusTexts[0], TrackGroupDialogCore::kFullText);
}

TEST_F(ModelListTest, ClearDeletesExactlyThePathAfterOtherDeletions) {
    const int k = AddPath();
    const int after = AddTestBox(*doc_, Vector(9, 9, 9), Vector(1, 1, 1));
    TrackGroupDialogCore track(*doc_, 2, k);
    doc_->DeleteObject(0);
    // The path was object 5 and becomes 4 when object 0 goes. The window has to follow the object
    // itself, since a remembered index would now name the box behind it.
    EXPECT_EQ(track.PathIndex(), k - 1);
    track.Clear();
    ASSERT_EQ(doc_->objects.size(), std::size_t(after - 1));
    for (const auto& object : doc_->objects) EXPECT_NE(object->GetRuntimeClass().name, "Custom");
    // The box placed at 9 after the path is still the last object, so Clear did not take the
    // neighbour.
    EXPECT_FLOAT_EQ(doc_->objects.back()->position.x, 9.0f);
    // A path that is gone is not looked for again.
    const std::size_t count = doc_->objects.size();
    // Both calls do nothing once the path is deleted. No other object is removed or extended in
    // its place.
    track.Clear();
    track.AddTrackPoint();
    EXPECT_EQ(doc_->objects.size(), count);
}

TEST_F(ModelListTest, DimensionsRenameAddRemoveAndSetFrames) {
    DimensionsDialogCore window(*doc_);
    EXPECT_EQ(window.CurrentIndex(), -1);
    window.SetFrame(false);  // nothing to act on
    EXPECT_TRUE(host_.boxes.empty());
    window.Add();
    window.Add();
    EXPECT_EQ(window.CurrentIndex(), 1);
    EXPECT_EQ(window.name, "New Dimension");
    // Choosing the first line after typing a name renames the second.
    window.Choose(0, "Gap");
    EXPECT_EQ(doc_->dimensions[1]->name, "Gap");
    EXPECT_EQ(window.CurrentIndex(), 0);
    EXPECT_EQ(window.name, "New Dimension");

    // Object 0 is a box and -1 is no selection. Each case gives its own message and leaves the end
    // of the dimension unchanged.
    const struct Refusal {
        int selected;
        const char* text;
    } refusals[] = {{-1, DimensionsDialogCore::kNoSelectionText}, {0, DimensionsDialogCore::kNotFrameText}};
    for (const Refusal& r : refusals) {
        doc_->selectedObject = r.selected;
        host_.boxes.clear();
        window.SetFrame(false);
        ASSERT_EQ(host_.boxes.size(), 1u);
        EXPECT_EQ(host_.boxes[0].text, r.text);
        EXPECT_EQ(doc_->dimensions[0]->objectA, 0);
    }
    doc_->selectedObject = 1;
    // False sets the first frame and true the second, both taken from the document's selection at
    // the time of the call.
    window.SetFrame(false);
    doc_->selectedObject = 4;
    window.SetFrame(true);
    EXPECT_EQ(doc_->dimensions[0]->objectA, 1);
    EXPECT_EQ(doc_->dimensions[0]->objectB, 4);
    // Frame 1 is at the origin and frame 4 at z = 7, so the difference is (0, 0, 7) and the
    // distance 7.
    EXPECT_EQ(window.Lines()[0], "New Dimension = 7.000000 (0.000000,0.000000,7.000000)");

    host_.answers.push_back(platform::Answer::Yes);
    window.Choose(1, "New Dimension");
    window.Remove();
    EXPECT_EQ(host_.boxes.back().text, "Remove Dimension 'Gap'.\nAre you sure?");
    EXPECT_EQ(doc_->dimensions.size(), 1u);
    // Index 1 is gone with the last line, and the selection falls back to the line that is left.
    EXPECT_EQ(window.CurrentIndex(), 0);
}

TEST_F(ModelListTest, LinkageEndsComeFromTheSelectedGroup) {
    LinkageDialogCore window(*doc_);
    window.ShowLinkage();
    EXPECT_EQ(window.beginText, " ");
    window.Add();
    EXPECT_EQ(window.Lines()[0], "New Linkage  Group 0 to 0");
    // Begin is set to group 2 directly. Object 3 belongs to that group, which gives both refusals:
    // Begin would not change, and End would equal Begin.
    doc_->linkages[0]->groupA = 2;

    const struct Case {
        int selected;
        bool end;
        const char* text;
    } refusals[] = {
        {-1, false, "No Group Selected!\nPlease select a group first."},
        {0, false, "The selected object is not grouped.\nPlease select a grouped object."},
        {3, false, LinkageDialogCore::kSameGroupText},
        {3, true, LinkageDialogCore::kSameEndsText},  // End = Begin
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.text);
        doc_->selectedObject = c.selected;
        host_.boxes.clear();
        window.SetEnd(c.end);
        ASSERT_EQ(host_.boxes.size(), 1u);
        EXPECT_EQ(host_.boxes[0].text, c.text);
        EXPECT_EQ(doc_->linkages[0]->groupA, 2);
        EXPECT_EQ(doc_->linkages[0]->groupB, 0);
    }
    doc_->selectedObject = 1;
    window.SetEnd(false);
    EXPECT_EQ(host_.boxes.back().text, "Begin Group changed from 2 to 1");
    EXPECT_EQ(window.beginText, "1");
    // Group 2 was refused as End before. It is accepted now that Begin has moved to group 1.
    doc_->selectedObject = 3;
    window.SetEnd(true);
    EXPECT_EQ(host_.boxes.back().text, "End Group changed from 0 to 2");
    window.Apply("Slide");
    EXPECT_EQ(window.Lines()[0], "Slide  Group 1 to 2");

    host_.answers.push_back(platform::Answer::Yes);
    window.Remove();
    EXPECT_EQ(host_.boxes.back().text, "Remove Linkage 'Slide'.\nAre you sure?");
    EXPECT_TRUE(doc_->linkages.empty());
    // With no linkage left the fields hold a single space, as they did before the first was added.
    EXPECT_EQ(window.name, " ");
    EXPECT_EQ(window.endText, " ");
}
