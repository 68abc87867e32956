// Editing a model: new groups, attaching and copying objects and groups,
// peripheral device lists, scaling and refaceting, and the four tiled views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"

namespace {

// The positions are copied out, so a list taken before an edit keeps the old values afterwards.
// They are only as fresh as the last world update, so a test that changes a pose updates the model
// before it calls this.
std::vector<Vector> WorldVertices(const Blob& object) {
    std::vector<Vector> out;
    for (const Bpoint& p : object.vertices) out.push_back(p.worldPosition);
    return out;
}

// A size mismatch ends this helper at the ASSERT, before the loop can index past the shorter list.
// It does not end the calling test, which carries on with the failure recorded.
void ExpectSameVertices(const std::vector<Vector>& actual, const std::vector<Vector>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) ExpectNear(actual[i], expected[i]);
}

// GetPosition fills a vector that the caller supplies. Returning the result by value lets a test
// use it inside a single expression.
Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

// The angles are in degrees, about x, y and z. The constructor takes only the rotation, so the
// offset is set in a second step.
Transform Pose(float rx, float ry, float rz, const Vector& position) {
    Transform t(rx, ry, rz);
    t.SetPosition(position);
    return t;
}

using EditTest = DocumentTest;

// Covers both ways in: AddUserGroup with its default frame, and NewGroupWithFrame with a given
// size. In both, the new group's number is returned, the parent lists it as a child, and the frame
// is its first member.
TEST_F(EditTest, AddUserGroupAppendsAGreenFrameAsMemberZero) {
    // A new document already holds the root as group 0, so the first group added gets number 1.
    ASSERT_EQ(doc.AddUserGroup(0), 1);
    const Group& group = *doc.groups[1];
    EXPECT_EQ(group.name, "User Group 1");
    EXPECT_EQ(group.parent, 0);
    EXPECT_EQ(doc.groups[0]->children, std::vector<std::uint16_t>{1});
    // The document had no objects before, so the frame is object 0, and the member list below must
    // be exactly {0}.
    ASSERT_EQ(doc.objects.size(), 1u);
    const auto* frame = dynamic_cast<const Frame*>(doc.objects[0].get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->colour, 0x0000F000u);
    EXPECT_EQ(frame->parentGroup, 1);
    EXPECT_EQ(frame->vertices.size(), 4u);  // regenerated
    EXPECT_EQ(group.members, std::vector<std::uint16_t>{0});

    // Under a user group, with a frame of its own size.
    ASSERT_EQ(doc.NewGroupWithFrame(1, 2.5f), 2);
    // The number in the name goes with the group's index, 2, and not with its place under the
    // parent, where it is the first child.
    EXPECT_EQ(doc.groups[2]->name, "User Group 2");
    EXPECT_EQ(doc.groups[2]->parent, 1);
    EXPECT_EQ(doc.groups[1]->children, std::vector<std::uint16_t>{2});
    // The frame is reached through the group's first member, because member entries are indices
    // into doc.objects and not positions within the group.
    const auto& sized = static_cast<const Frame&>(*doc.objects[doc.groups[2]->members[0]]);
    ExpectNear(sized.axisLengths, Vector(2.5f, 2.5f, 2.5f));
    // Vertex 1 is the tip of the x axis. Finding it at 2.5 shows that the vertices were built from
    // the requested size, not just that the size was stored.
    ExpectNear(sized.vertices[1].position, Vector(2.5f, 0, 0));
}

// Attaching moves an object or a group into another group without moving it
// in the world.
TEST_F(EditTest, AttachingKeepsTheWorldPose) {
    struct Case {
        const char* what;
        bool group;       // attach the group "Moved" instead of the box
        Transform from;   // relative pose of the box's (or the moved group's) old parent
        Transform to;     // relative pose of the new parent
        // When true the target is group 0. The group "To" is still made, so the numbering and the
        // root's child list are the same in every case.
        bool toRoot;
    };
    const Case cases[] = {
        {"object, rotated group to root", false, Pose(0, 0, 90, Vector(0, 0, 0)), Transform(), true},
        {"object, between groups", false, Pose(10, 20, 30, Vector(1, 2, 3)), Pose(-40, 5, 60, Vector(-4, 7, 1)), false},
        {"group, between groups", true, Pose(0, 45, 0, Vector(3, 0, 0)), Pose(90, 0, -30, Vector(0, 5, 5)), false},
        {"group, to root", true, Pose(30, 0, 0, Vector(0, 0, 4)), Transform(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts on a fresh document, so "From" is group 1 and "To" is group 2 every
        // time. The check of the root's children below relies on these numbers.
        ASSERT_TRUE(doc.OnNewDocument());
        const int from = AddGroup(doc, 0, "From");
        const int to = AddGroup(doc, 0, "To");
        doc.groups[static_cast<std::size_t>(from)]->relativeTransform = c.from;
        doc.groups[static_cast<std::size_t>(to)]->relativeTransform = c.to;
        // "Moved" sits under "From" in the object cases too, but there the box goes straight into
        // "From" and "Moved" is a bystander.
        const int moved = AddGroup(doc, from, "Moved");
        doc.groups[static_cast<std::size_t>(moved)]->relativeTransform = Pose(5, -15, 25, Vector(2, -1, 0.5f));
        const int box = AddBox(doc, c.group ? moved : from, Vector(1, 2, 3), Vector(2, 3, 4));
        // The box gets a tilt of its own, so attaching has to combine this rotation with those of
        // the groups. With a plain box, an attach that overwrote the orientation could pass
        // unnoticed.
        doc.objects[static_cast<std::size_t>(box)]->orientation = Vector(10, 0, 0);
        doc.objects[static_cast<std::size_t>(box)]->Regenerate();
        // The fields were written directly, so the test rebuilds the box and marks its world
        // positions stale itself. UpdateRobot then works them out for the snapshot.
        doc.objects[static_cast<std::size_t>(box)]->flags |= Blob::kWorldStale;
        doc.UpdateRobot();
        // The snapshot has to come after UpdateRobot and before the attach, because it is the
        // reference for the final comparison.
        const std::vector<Vector> before = WorldVertices(*doc.objects[static_cast<std::size_t>(box)]);
        const int target = c.toRoot ? 0 : to;

        if (c.group) {
            doc.AttachGroup(moved, target);
            const Group& group = *doc.groups[static_cast<std::size_t>(moved)];
            EXPECT_EQ(group.parent, target);
            // The new relative pose is in place, but the group is left marked as changed, and its
            // contents are brought up to date by the UpdateRobot at the end of the case.
            EXPECT_EQ(group.changed, 1);
            EXPECT_TRUE(doc.groups[static_cast<std::size_t>(from)]->children.empty());
            // The root's child list lists only groups made under it.
            const std::vector<std::uint16_t> expected =
                c.toRoot ? std::vector<std::uint16_t>{} : std::vector<std::uint16_t>{static_cast<std::uint16_t>(moved)};
            EXPECT_EQ(doc.groups[static_cast<std::size_t>(to)]->children, expected);
            // With "Moved" attached to the root this list is still {1, 2}, although the group's
            // parent is 0. Code that needs to know a group's parent must read the parent field and
            // not search this list.
            EXPECT_EQ(doc.groups[0]->children, (std::vector<std::uint16_t>{1, 2}));
        } else {
            doc.AttachObject(box, target);
            const Blob& object = *doc.objects[static_cast<std::size_t>(box)];
            EXPECT_EQ(object.parentGroup, target);
            EXPECT_EQ(doc.groups[static_cast<std::size_t>(from)]->members.size(), 1u);  // the frame stays
            // For the root as target, parentGroup above is the check. Membership is compared only
            // when the box goes to "To", where it must be the last entry.
            if (!c.toRoot) {
                EXPECT_EQ(doc.groups[static_cast<std::size_t>(to)]->members.back(), box);
            }
        }
        // Attaching rewrites relative poses. World vertices have to be recomputed from them before
        // they can be compared with the snapshot.
        doc.UpdateRobot();
        ExpectSameVertices(WorldVertices(*doc.objects[static_cast<std::size_t>(box)]), before);
    }
}

// The group's quarter turn about z carries the box from (1, 0, 0) to (0, 1, 0) in the world. Once
// the box is under the root no group supplies that turn, so the box itself must hold position (0,
// 1, 0) and orientation (0, 0, 90).
TEST_F(EditTest, AttachedObjectOfARotatedGroupTurnsItsOrientationInstead) {
    const int g = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(g)]->relativeTransform = Transform(0, 0, 90);
    const int box = AddBox(doc, g, Vector(1, 0, 0));
    doc.UpdateRobot();
    doc.AttachObject(box, 0);
    const Blob& object = *doc.objects[static_cast<std::size_t>(box)];
    ExpectNear(object.orientation, Vector(0, 0, 90));
    ExpectNear(object.position, Vector(0, 1, 0));
    // The attach leaves the box marked stale, so its world vertices are recomputed at the next
    // update and not within the call.
    EXPECT_NE(object.flags & Blob::kWorldStale, 0);
}

// Moves the contents of one group to another in one call. The frame stays because it belongs to
// the source group itself, and the boxes keep both their order and their place in the world.
TEST_F(EditTest, AttachGroupObjectsMovesEverythingButTheFrame) {
    const int source = AddGroup(doc, 0, "Source");
    const int target = AddGroup(doc, 0, "Target");
    doc.groups[static_cast<std::size_t>(source)]->relativeTransform = Pose(0, 0, 45, Vector(3, 4, 0));
    const int a = AddBox(doc, source, Vector(1, 0, 0));
    // A second box matters here: a loop that removes members from the list it is walking by index
    // would skip the one after each removal.
    const int b = AddBox(doc, source, Vector(0, 2, 0));
    doc.UpdateRobot();
    const std::vector<Vector> aBefore = WorldVertices(*doc.objects[static_cast<std::size_t>(a)]);

    doc.AttachGroupObjects(source, target);
    // The frame is the first member, so this list is what must remain in the source once both
    // boxes have gone.
    const std::vector<std::uint16_t> frameOnly{doc.groups[static_cast<std::size_t>(source)]->members[0]};
    EXPECT_EQ(doc.groups[static_cast<std::size_t>(source)]->members, frameOnly);
    EXPECT_EQ(doc.objects[frameOnly[0]]->parentGroup, source);
    // The target keeps its own frame in front, and the boxes follow in the order they had in the
    // source. Its first entry is read from the document, so this checks what comes after it.
    const std::vector<std::uint16_t> moved{doc.groups[static_cast<std::size_t>(target)]->members[0],
                                           static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)};
    EXPECT_EQ(doc.groups[static_cast<std::size_t>(target)]->members, moved);
    doc.UpdateRobot();
    ExpectSameVertices(WorldVertices(*doc.objects[static_cast<std::size_t>(a)]), aBefore);

    // Into itself, or out of the root: nothing moves and the call returns.
    AddBox(doc, target, Vector(0, 0, 1));
    // Order counts in this comparison. Detaching and re-adding members within the same group would
    // rotate the list even if nothing were lost.
    const std::vector<std::uint16_t> targetMembers = doc.groups[static_cast<std::size_t>(target)]->members;
    doc.AttachGroupObjects(target, target);
    EXPECT_EQ(doc.groups[static_cast<std::size_t>(target)]->members, targetMembers);
    // The root can hold objects of its own, but they cannot be moved out as a group, so this box
    // must still name group 0 as its parent.
    const int loose = AddBox(doc, 0, Vector(0, 0, 0));
    doc.AttachGroupObjects(0, target);
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(loose)]->parentGroup, 0);
}

// A shape without a copy of its own: the mesh base refuses.
class PlainShape : public Blob {
public:
    // The class record is borrowed from Box, but the object is not a Box. The test leaves the
    // refused case before its cast to Box, which would throw for this shape.
    const platform::ClassInfo& GetRuntimeClass() const override { return Box::Class(); }
};

// Copies one object and compares the member lists of the groups before and after. A refused copy
// must leave the object list and the member lists exactly as they were.
TEST_F(EditTest, CopyObjectJoinsTheGroupOfTheOriginal) {
    struct Case {
        const char* what;
        int group;  // 0 = the root
        bool plain;
        bool copied;
    };
    const Case cases[] = {
        {"object of a group", 3, false, true},
        {"object of the root", 0, false, true},
        {"shape that cannot copy itself", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.OnNewDocument());
        // With three groups, a copy that lands in the wrong one shows up in the comparison of
        // member lists.
        for (int i = 0; i < 3; ++i) AddGroup(doc, 0);
        int k;
        if (c.plain) {
            // The shape is entered by hand: it names its group, and the group lists its index.
            // That index is the size of doc.objects before the push, so k must be read first.
            auto plain = std::make_unique<PlainShape>();
            plain->parentGroup = static_cast<std::uint16_t>(c.group);
            k = static_cast<int>(doc.objects.size());
            doc.groups[static_cast<std::size_t>(c.group)]->members.push_back(static_cast<std::uint16_t>(k));
            doc.objects.push_back(std::move(plain));
        } else {
            k = AddBox(doc, c.group, Vector(1, 2, 3), Vector(4, 5, 6));
            // Material 7 and this colour are set after the box is made, so a copy that merely
            // built a new box of the same size would not carry them.
            doc.objects[static_cast<std::size_t>(k)]->material = 7;
            doc.objects[static_cast<std::size_t>(k)]->colour = 0x00123456;
        }
        const std::size_t objectsBefore = doc.objects.size();
        // These are copies of the lists, not references, since CopyObject changes the originals.
        std::vector<std::vector<std::uint16_t>> membersBefore;
        for (const auto& g : doc.groups) membersBefore.push_back(g->members);

        const int copy = doc.CopyObject(k);
        if (!c.copied) {
            // Failure is a negative index together with a message box, so a caller must test the
            // sign before using the result as an index.
            EXPECT_LT(copy, 0);
            EXPECT_EQ(host.LastBoxText(), "Reproduction not possible in base class");
            EXPECT_EQ(doc.objects.size(), objectsBefore);
            for (std::size_t g = 0; g < doc.groups.size(); ++g) EXPECT_EQ(doc.groups[g]->members, membersBefore[g]);
            continue;
        }
        ASSERT_EQ(copy, static_cast<int>(objectsBefore));
        // The cast to a reference throws if the copy is not a Box, so a copy of the wrong type
        // fails here and not through misread fields.
        const auto& box = dynamic_cast<const Box&>(*doc.objects[static_cast<std::size_t>(copy)]);
        EXPECT_EQ(box.parentGroup, c.group);
        EXPECT_EQ(box.material, 7);
        EXPECT_EQ(box.colour, 0x00123456u);
        ExpectNear(box.position, Vector(1, 2, 3));
        ExpectNear(box.size, Vector(4, 5, 6));
        // The loop starts at 1 and leaves out the root's member list. For an object of the root,
        // the other groups must therefore be unchanged, and parentGroup shows where the copy went.
        for (std::size_t g = 1; g < doc.groups.size(); ++g) {
            std::vector<std::uint16_t> expected = membersBefore[g];
            if (static_cast<int>(g) == c.group) expected.push_back(static_cast<std::uint16_t>(copy));
            EXPECT_EQ(doc.groups[g]->members, expected);
        }
    }
    // The size of the list is the first index that is not valid, the nearest miss a range check
    // has to catch.
    EXPECT_LT(doc.CopyObject(static_cast<int>(doc.objects.size())), 0);
}

// Follows one group through a copy within its document and then into another. Members are
// duplicated as new objects, while the child list and the device binding are carried over as
// numbers.
TEST_F(EditTest, CopyGroupCopiesMembersBindingAndChildList) {
    const int g = AddGroup(doc, 0, "Gripper");
    const int child = AddGroup(doc, g, "Finger");
    Group& source = *doc.groups[static_cast<std::size_t>(g)];
    source.relativeTransform = Pose(0, 0, 30, Vector(1, 2, 3));
    // Channels count from 1 and 0 means no device, so channel 2 is doc.peripherals[1], the device
    // named "Jaw" below.
    source.peripheral.channel = 2;
    source.peripheral.scale = 3.0f;
    source.peripheral.component = PeripheralControl::kAngleZ;
    const int box = AddBox(doc, g, Vector(1, 1, 1), Vector(2, 3, 4));
    for (const char* name : {"Spare", "Jaw"}) {
        doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
        doc.peripherals.back()->name = name;
    }
    // The binding is held in two places, the group's channel and the device's group list. Both are
    // filled in here, and a copy has to extend both.
    doc.peripherals[1]->groups.push_back(static_cast<std::uint16_t>(g));
    doc.UpdateRobot();
    const std::size_t objectsBefore = doc.objects.size();

    const int copy = doc.CopyGroupTo(g, doc);
    ASSERT_EQ(copy, static_cast<int>(doc.groups.size()) - 1);
    const Group& added = *doc.groups[static_cast<std::size_t>(copy)];
    EXPECT_EQ(added.name, "Gripper");
    EXPECT_EQ(added.parent, 0);
    // The copy lists the number of the original "Finger". Child entries are carried over as they
    // stand and are not renumbered to a new group.
    EXPECT_EQ(added.children, std::vector<std::uint16_t>{static_cast<std::uint16_t>(child)});
    ExpectNear(Position(added.relativeTransform), Vector(1, 2, 3));
    EXPECT_EQ(added.peripheral.channel, 2);
    EXPECT_EQ(added.peripheral.scale, 3.0f);
    EXPECT_EQ(added.peripheral.component, PeripheralControl::kAngleZ);
    // Frame and box, in member order, now in the copy.
    ASSERT_EQ(added.members.size(), 2u);
    // New objects go to the end of doc.objects, so the copied frame takes the old size as its
    // index and the copied box the next one.
    EXPECT_EQ(added.members[0], objectsBefore);
    EXPECT_EQ(added.members[1], objectsBefore + 1);
    EXPECT_NE(dynamic_cast<const Frame*>(doc.objects[objectsBefore].get()), nullptr);
    const auto& boxCopy = dynamic_cast<const Box&>(*doc.objects[objectsBefore + 1]);
    EXPECT_EQ(boxCopy.parentGroup, copy);
    ExpectNear(boxCopy.size, Vector(2, 3, 4));
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(box)]->parentGroup, g);
    // The device that drives the original drives the copy too.
    EXPECT_EQ(doc.peripherals[1]->groups,
              (std::vector<std::uint16_t>{static_cast<std::uint16_t>(g), static_cast<std::uint16_t>(copy)}));
    // "Spare" does not drive the original, so it must not pick up the copy either.
    EXPECT_TRUE(doc.peripherals[0]->groups.empty());

    // Into another document: its devices are not this one's.
    CKovDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    // A new document holds just the root, so the copy becomes group 1 and its objects start again
    // at 0. All the numbers are those of the receiving document.
    EXPECT_EQ(doc.CopyGroupTo(g, other), 1);
    EXPECT_EQ(other.groups[1]->members, (std::vector<std::uint16_t>{0, 1}));
    EXPECT_EQ(other.objects[1]->parentGroup, 1);
    // Still the original and the first copy. A group number from the other document would name
    // some unrelated group in this one.
    EXPECT_EQ(doc.peripherals[1]->groups.size(), 2u);

    // The root and indices past the end are not copied.
    const std::size_t groupsBefore = doc.groups.size();
    EXPECT_EQ(doc.CopyGroupTo(0, doc), -1);
    EXPECT_EQ(doc.CopyGroupTo(static_cast<int>(groupsBefore), doc), -1);
    EXPECT_EQ(doc.groups.size(), groupsBefore);
}

// Works on the device lists alone: the numbers are plain entries, and no groups with these numbers
// are made. A device whose list changes is marked pending, and one left alone is not.
TEST_F(EditTest, MovingAGroupBetweenDevicesUpdatesBothLists) {
    using List = std::vector<std::uint16_t>;
    struct Case {
        const char* what;
        int group, from, to;  // devices 1-based, 0 = none
        // Take group 3 moving from device 1 to device 2: {5, 3, 9, 3} loses its first 3 and
        // becomes {5, 9, 3}, while {7} gains one at the end and becomes {7, 3}.
        List first, second;
        std::uint8_t firstPending, secondPending;
    };
    // Before each move device 1 drives {5, 3, 9, 3} and device 2 drives {7}.
    const Case cases[] = {
        {"none to first", 4, 0, 1, {5, 3, 9, 3, 4}, {7}, 1, 0},
        {"first to second, first occurrence only", 3, 1, 2, {5, 9, 3}, {7, 3}, 1, 1},
        {"second to none", 7, 2, 0, {5, 3, 9, 3}, {}, 0, 1},
        {"same device", 5, 1, 1, {5, 3, 9, 3}, {7}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.peripherals.clear();
        for (const List& list : {List{5, 3, 9, 3}, List{7}}) {
            doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
            doc.peripherals.back()->groups = list;
            // Pending is cleared after the list is set, so a 1 found later can only come from the
            // move. The "same device" case depends on it staying 0.
            doc.peripherals.back()->pending = 0;
        }
        doc.MovePeripheralGroup(c.group, c.from, c.to);
        EXPECT_EQ(doc.peripherals[0]->groups, c.first);
        EXPECT_EQ(doc.peripherals[1]->groups, c.second);
        EXPECT_EQ(doc.peripherals[0]->pending, c.firstPending);
        EXPECT_EQ(doc.peripherals[1]->pending, c.secondPending);
    }
}

// Groups refer to devices by position, so removing one shifts the numbers of those behind it.
// Groups of the removed device must be released and the later ones moved down by one.
TEST_F(EditTest, DeletingADeviceRenumbersTheChannelsOfLaterDevices) {
    const int a1 = AddGroup(doc, 0), a2 = AddGroup(doc, 0), b = AddGroup(doc, 0), c = AddGroup(doc, 0);
    const int idle = AddGroup(doc, 0);
    const std::vector<std::vector<int>> driven = {{a1, a2}, {b}, {c}};
    for (std::size_t d = 0; d < driven.size(); ++d) {
        doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
        for (int g : driven[d]) {
            doc.peripherals[d]->groups.push_back(static_cast<std::uint16_t>(g));
            // The channel is the device's index plus 1, which leaves 0 free for groups such as
            // idle that no device drives.
            doc.groups[static_cast<std::size_t>(g)]->peripheral.channel = static_cast<std::uint16_t>(d + 1);
        }
    }
    doc.peripherals[1]->name = "B";
    doc.DeletePeripheral(0);
    ASSERT_EQ(doc.peripherals.size(), 2u);
    EXPECT_EQ(doc.peripherals[0]->name, "B");
    // Device 0 drove a1 and a2, so their channels become 0. The channel of b goes from 2 to 1 and
    // that of c from 3 to 2, while idle stays at 0 and must not be counted down.
    const std::pair<int, int> channels[] = {{a1, 0}, {a2, 0}, {b, 1}, {c, 2}, {idle, 0}};
    for (auto [g, channel] : channels) EXPECT_EQ(doc.groups[static_cast<std::size_t>(g)]->peripheral.channel, channel);

    doc.DeletePeripheral(5);  // no such device
    EXPECT_EQ(doc.peripherals.size(), 2u);
}

TEST_F(EditTest, DefaultMaterialsReplaceEveryMaterial) {
    // A new document already has twelve materials, so three more make the fifteen checked next.
    // DefaultMaterials must discard these extras and not append a second set.
    for (int i = 0; i < 3; ++i) doc.materials.push_back(std::make_unique<Material>());
    ASSERT_EQ(doc.materials.size(), 15u);
    doc.DefaultMaterials();
    ASSERT_EQ(doc.materials.size(), 12u);
    EXPECT_EQ(doc.materials[0]->name, "Blue Plastic");
    // Objects refer to materials by index, so the order of the defaults matters as much as their
    // names.
    EXPECT_EQ(doc.materials[6]->name, "Gold");
    EXPECT_EQ(doc.materials[6]->specular, 0x0080FFFFu);
    EXPECT_EQ(doc.materials[6]->shininess, 100);
    EXPECT_EQ(doc.materials[11]->name, "Yellow");
}

// Lengths grow with the factor and angles do not. The test checks the stored sizes, offsets and
// link values, then the world vertices that result from them.
TEST_F(EditTest, ScaleModelScalesObjectsGroupOffsetsAndLinks) {
    const int g = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(g)]->relativeTransform = Pose(0, 0, 90, Vector(1, 2, 3));
    const int box = AddBox(doc, g, Vector(1, 0, 0), Vector(2, 3, 4));
    auto link = std::make_unique<Link>();
    link->parameters.a = 5;
    link->parameters.d = -2;
    link->parameters.alpha = 90;
    // The link gets a group of its own, so the box's group g keeps the pose that was set by hand.
    link->group = static_cast<std::uint16_t>(AddGroup(doc, 0));
    doc.robot.links.push_back(std::move(link));
    doc.UpdateRobot();
    std::vector<Vector> doubled = WorldVertices(*doc.objects[static_cast<std::size_t>(box)]);
    // Scaling about the world origin multiplies each world vertex by the factor, so the expected
    // result can be made from the old vertices without rebuilding the model.
    for (Vector& v : doubled) v.Scale(2.0f);

    doc.ScaleModel(2.0f);
    const auto& scaled = static_cast<const Box&>(*doc.objects[static_cast<std::size_t>(box)]);
    ExpectNear(scaled.size, Vector(4, 6, 8));
    ExpectNear(scaled.position, Vector(2, 0, 0));
    ExpectNear(Position(doc.groups[static_cast<std::size_t>(g)]->relativeTransform), Vector(2, 4, 6));
    EXPECT_EQ(doc.robot.links[0]->parameters.a, 10.0f);
    EXPECT_EQ(doc.robot.links[0]->parameters.d, -4.0f);
    // The link's alpha is an angle. Doubling it would change the shape of the robot and not its
    // size.
    EXPECT_EQ(doc.robot.links[0]->parameters.alpha, 90.0f);
    // Updated: the whole model grew about the world origin.
    ExpectSameVertices(WorldVertices(*doc.objects[static_cast<std::size_t>(box)]), doubled);
}

TEST_F(EditTest, RefacetingScalesEveryCountAndTheReciprocalUndoesIt) {
    auto can = std::make_unique<Cylinder>();
    can->facetCount = 8;
    can->Regenerate();
    // The cylinder goes straight into the object list without a group membership, so it is object
    // 0 and the box after it is object 1.
    doc.objects.push_back(std::move(can));
    AddBox(doc, 0, Vector(0, 0, 0));
    const std::size_t boxVertices = doc.objects[1]->vertices.size();

    doc.ScaleFacets(2.0f);
    EXPECT_EQ(static_cast<const Cylinder&>(*doc.objects[0]).facetCount, 16);
    // A box has no facet count to scale, so its vertex count must stay the same.
    EXPECT_EQ(doc.objects[1]->vertices.size(), boxVertices);
    // 8 times 2 is 16, and 16 times 0.5 is 8 again. The counts are whole numbers, so the way back
    // is exact here because neither step needs rounding.
    doc.ScaleFacets(0.5f);
    EXPECT_EQ(static_cast<const Cylinder&>(*doc.objects[0]).facetCount, 8);
}

// A view that remembers the angles it was turned to.
class AngleView : public DocumentView {
public:
    explicit AngleView(bool model) : model_(model) {}
    void OnUpdate(DocumentView*, int, void*) override {}
    bool IsModelView() const override { return model_; }
    // Each call is kept, not just the last, so a test can tell a view turned once from one turned
    // several times.
    void SetViewAngles(const Vector& a) override { angles.push_back(a); }
    std::vector<Vector> angles;

private:
    bool model_;
};

// Takes the place of the application's windows. It owns the views it makes, while the document
// holds plain pointers to them, so they must be taken off the document before these services go
// away.
class ViewServices : public RecordingServices {
public:
    int canMake = 100;  // new frames the services can still open
    std::vector<std::unique_ptr<AngleView>> made;
    int tiles = 0;
    int jointGraphs = 0;
    DocumentView* OpenModelView(CKovDoc& d) override {
        // The count is tested before it is lowered, so 0 refuses the first request and 100 leaves
        // ample room for the three that are needed.
        if (canMake-- <= 0) return nullptr;
        made.push_back(std::make_unique<AngleView>(true));
        // The new view is registered with the document here, as part of opening it, and the
        // pointer returned stays owned by the made list.
        d.AddView(made.back().get());
        return made.back().get();
    }
    DocumentView* OpenJointGraph(CKovDoc&) override {
        ++jointGraphs;
        return nullptr;
    }
    void TileWindows() override { ++tiles; }
};

TEST_F(EditTest, FourViewsShowSideObliqueFrontAndTop) {
    struct Case {
        const char* what;
        int canMake;
        std::size_t modelViews;  // model views at the end
    };
    const Case cases[] = {
        {"windows can be made", 100, 4},
        {"no window can be made", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewServices views;
        views.canMake = c.canMake;
        // Declared after the services and before the document, so on the way out the document is
        // destroyed first, then this scope ends, and the services go last.
        ScopedDocumentServices scoped(views);
        CKovDoc model;
        ASSERT_TRUE(model.OnNewDocument());
        AngleView graph(false), first(true);
        model.AddView(&graph);  // a joint graph does not count as one of the four
        model.AddView(&first);

        model.OpenFourViews();
        // The view that was already open comes first, followed by the new ones in the order they
        // were made. The presets are expected in this same order.
        std::vector<AngleView*> shown{&first};
        for (auto& v : views.made) shown.push_back(v.get());
        // One existing view plus three new ones gives four. When no window can be made, just the
        // first remains, and it must still be turned to the side preset.
        ASSERT_EQ(shown.size(), c.modelViews);
        const Vector expected[] = {model.preferences.presetSide, model.preferences.presetOblique,
                                   model.preferences.presetFront, model.preferences.presetTop};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i]->angles.size(), 1u);
            ExpectNear(shown[i]->angles[0], expected[i]);
        }
        EXPECT_TRUE(graph.angles.empty());
        // The windows are tiled once in either case, even when no new one could be opened.
        EXPECT_EQ(views.tiles, 1);

        model.OpenJointGraph();
        EXPECT_EQ(views.jointGraphs, 1);
        // The views are destroyed before the document, since they were declared after it, so they
        // are removed while both sides are still alive.
        model.RemoveView(&graph);
        model.RemoveView(&first);
        for (auto& v : views.made) model.RemoveView(v.get());
    }
}

}  // namespace
