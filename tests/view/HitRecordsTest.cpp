/*
 * Covers picking with the mouse from the selection buffer to the status text. ResolveHitRecords
 * reduces the raw hit records to one object index or -1, TogglePickedObject turns such an index
 * into a selection and a rotation pivot, and PickStatusText describes the object. The first part
 * works on plain arrays, the rest on a small document.
 */
#include "view/HitRecords.h"

#include <gtest/gtest.h>

#include <vector>

#include "ViewTestModel.h"

TEST(HitRecords, BufferHoldsFourEntriesPerShownObjectAndRoom) {
    // A record with one name takes four words (name count, nearest depth, farthest depth, name),
    // and 16 words are spare: 4 * 1000 + 16 = 4016.
    EXPECT_EQ(SelectionBufferEntries(0), 16u);
    EXPECT_EQ(SelectionBufferEntries(1000), 4016u);
}

TEST(HitRecords, ResolveTakesTheNearestFirstRecordsLastName) {
    // Only the nearest depth decides: object 2 wins with 100 although its farthest depth, 990, is
    // the largest. A broken record ends the reading but keeps the best hit so far, and an index
    // equal to the object count is already out of range.
    const struct {
        const char* what;
        std::vector<std::uint32_t> buffer;
        int hits;
        std::size_t objects;
        int expected;
    } cases[] = {
        {"one hit", {1, 500, 600, 3}, 1, 5, 3},
        {"nearest wins", {1, 900, 950, 0, 1, 100, 990, 2, 1, 400, 410, 4}, 3, 5, 2},
        {"equal depth: first wins", {1, 300, 310, 1, 1, 300, 305, 3}, 2, 5, 1},
        // Depths compare unsigned: 0x80000000 is deeper than 5.
        {"unsigned depth", {1, 0x80000000u, 0x80000001u, 0, 1, 5, 6, 4}, 2, 5, 4},
        {"last name of a record", {3, 10, 20, 7, 8, 1}, 1, 5, 1},
        {"records without names are skipped", {0, 1, 2, 1, 50, 60, 2}, 2, 5, 2},
        {"no named record", {0, 1, 2}, 1, 5, -1},
        {"no hits", {1, 1, 2, 0}, 0, 5, -1},
        {"overflow reported as -1 hits", {1, 1, 2, 0}, -1, 5, -1},
        {"winner past the object list", {1, 1, 2, 5}, 1, 5, -1},
        {"record running past the buffer", {1, 1, 2, 0, 4, 0, 0, 1}, 2, 5, 0},
        {"hit count past the records", {1, 7, 8, 2}, 3, 5, 2},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(ResolveHitRecords(tc.buffer.data(), tc.buffer.size(), tc.hits, tc.objects), tc.expected) << tc.what;
    }
    // One hit is claimed but there are no words, so the size has to be checked before the first
    // read.
    EXPECT_EQ(ResolveHitRecords(nullptr, 0, 1, 5), -1);
}

TEST(HitRecords, PickTogglesSelectionAndMovesThePivotOnSelecting) {
    auto doc = NewTestDocument();
    const int a = AddTestBox(*doc, Vector(1, 2, 3), Vector(4, 5, 6));
    const int b = AddTestBox(*doc, Vector(10, 20, 30), Vector(4, 5, 6));
    // The pivot is expected at the first vertex in world coordinates. The boxes differ in every
    // coordinate, so comparing one of them tells them apart.
    const Vector firstOfA = doc->objects[a]->vertices[0].worldPosition;
    const Vector firstOfB = doc->objects[b]->vertices[0].worldPosition;

    TogglePickedObject(*doc, a);
    EXPECT_EQ(doc->selectedObject, a);
    EXPECT_EQ(doc->rotationPivot.x, firstOfA.x);
    EXPECT_EQ(doc->rotationPivot.z, firstOfA.z);

    TogglePickedObject(*doc, b);  // another object: it is selected instead
    EXPECT_EQ(doc->selectedObject, b);
    EXPECT_EQ(doc->rotationPivot.y, firstOfB.y);

    TogglePickedObject(*doc, b);  // the selected one again: deselected, pivot stays
    EXPECT_EQ(doc->selectedObject, -1);
    EXPECT_EQ(doc->rotationPivot.y, firstOfB.y);

    doc->objects[a]->ClearGeometry();  // without vertices the pivot stays
    TogglePickedObject(*doc, a);
    EXPECT_EQ(doc->selectedObject, a);
    EXPECT_EQ(doc->rotationPivot.y, firstOfB.y);
}

TEST(HitRecords, StatusNamesTheGroupOrTheWorld) {
    auto doc = NewTestDocument();
    const int k = AddTestBox(*doc, Vector(0, 0, 0), Vector(1, 1, 1));
    EXPECT_EQ(PickStatusText(*doc, k), "Object 0, Expressed in the WORLD frame.");
    const std::uint16_t g = doc->AddUserGroup(0);
    doc->groups[g]->name = "Gripper";
    // Only parentGroup is set, not the group's member list: the text follows the object's own
    // field.
    doc->objects[k]->parentGroup = g;
    EXPECT_EQ(PickStatusText(*doc, k), "Object 0, Attached to Group 'Gripper'");
}
