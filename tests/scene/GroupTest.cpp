/*
 * These tests cover how a device value reaches a group's relative transform and how groups,
 * bindings and devices are archived. A binding turns the value into one translation or angle
 * component; the group applies it and marks itself changed. The record tests build the expected
 * bytes by hand and compare them with what is stored, then patch the version byte and load again.
 * Flags such as changed, visited and pending stay out of the records, and what they hold after
 * loading differs by type.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/Bytes.h"
#include "scene/Group.h"
#include "scene/PeripheralActuator.h"
#include "scene/PeripheralControl.h"

namespace {

// The default tolerance of 0 demands equal elements. That works where both matrices come from the
// same angle and position calls; pass a tolerance where a transform was rebuilt from a record.
void ExpectSameTransform(const Transform& a, const Transform& b, float tol = 0.0f) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << "element " << i << "," << j;
}

Transform Pose(const Vector& angles, const Vector& t) {
    Transform T;
    T.SetFixedAngles(angles);
    T.SetPosition(t);
    return T;
}

// One binding and its effect. Rows with changes set to false leave angles and position empty,
// because the target is then compared with its starting pose.
struct ApplyCase {
    const char* what;
    std::uint16_t channel;
    std::uint8_t component;
    bool changes;
    Vector angles;    // expected fixed angles when it changes
    Vector position;  // expected translation when it changes
};

// The new component is value * scale + offset, 10 * 2 + 5 = 25. The start pose has angles (30, 40,
// 50), and a successful call drops them: binding x leaves no rotation, and binding one angle sets
// the other two to zero. The translation components that are not bound survive.
TEST(PeripheralControl, ApplyTable) {
    // value 10, scale 2, offset 5: the bound component becomes 25.
    const ApplyCase cases[] = {
        {"x", 1, 0, true, Vector(0, 0, 0), Vector(25, 2, 3)},
        {"y", 1, 1, true, Vector(0, 0, 0), Vector(1, 25, 3)},
        {"z", 2, 2, true, Vector(0, 0, 0), Vector(1, 2, 25)},
        {"angle about x", 1, 3, true, Vector(25, 0, 0), Vector(1, 2, 3)},
        {"angle about y", 1, 4, true, Vector(0, 25, 0), Vector(1, 2, 3)},
        {"angle about z", 3, 5, true, Vector(0, 0, 25), Vector(1, 2, 3)},
        {"component 6 does nothing", 1, 6, false, {}, {}},
        {"component 255 does nothing", 1, 255, false, {}, {}},
        {"channel 0 does nothing", 0, 0, false, {}, {}},
        {"channel 0 does nothing to an angle", 0, 4, false, {}, {}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        PeripheralControl binding;
        binding.channel = c.channel;
        binding.component = c.component;
        binding.scale = 2.0f;
        binding.offset = 5.0f;
        const Transform start = Pose(Vector(30, 40, 50), Vector(1, 2, 3));
        Transform target = start;
        binding.Apply(10.0f, target);
        // For the rows that do nothing, this also proves that the old rotation is kept, not reset.
        ExpectSameTransform(target, c.changes ? Pose(c.angles, c.position) : start);
    }
}

// The changed mark is set even when channel 0 leaves the transform alone, so it means that a value
// was applied, not that the pose differs.
TEST(Group, ApplyPeripheralAlwaysMarksChanged) {
    Group g;
    EXPECT_EQ(g.changed, 1);
    EXPECT_EQ(g.name, "User Defined");
    g.relativeTransform = Pose(Vector(0, 0, 30), Vector(4, 5, 6));
    const Transform before = g.relativeTransform;
    g.changed = 0;
    g.ApplyPeripheral(3.0f);  // channel 0
    EXPECT_EQ(g.changed, 1);
    ExpectSameTransform(g.relativeTransform, before);

    // A device listing the group twice applies twice with the same result.
    g.peripheral.channel = 1;
    g.peripheral.component = 5;
    // Scale and offset still have their defaults 1 and 0, so the angle is 3 degrees. It replaces
    // the earlier 30 instead of adding to it, which is why a second call gives the same pose.
    g.ApplyPeripheral(3.0f);
    const Transform once = g.relativeTransform;
    g.ApplyPeripheral(3.0f);
    ExpectSameTransform(g.relativeTransform, once);
    ExpectSameTransform(once, Pose(Vector(0, 0, 3), Vector(4, 5, 6)));

    PeripheralControl copy;
    copy.CopyFrom(g.peripheral);
    // Comparing the stored bytes covers all archived fields of the binding at once.
    EXPECT_EQ(Stored(copy), Stored(g.peripheral));
}

// The layout is version, channel, offset, scale, component: 1 + 2 + 4 + 4 + 1 = 12 bytes. Offset
// comes before scale, and swapping the two would misread existing records.
TEST(PeripheralControlRecord, Bytes) {
    PeripheralControl binding;
    EXPECT_EQ(Stored(binding), Bytes().U8(0).U16(0).F32(0).F32(1).U8(0).b);
    binding.channel = 0x0102;
    binding.offset = -1.5f;
    binding.scale = 4.0f;
    binding.component = 3;
    const Bytes expected = Bytes().U8(0).U16(0x0102).F32(-1.5f).F32(4.0f).U8(3);
    EXPECT_EQ(expected.b.size(), 12u);
    EXPECT_EQ(Stored(binding), expected.b);
    // The version byte does not affect how the rest is read, and storing again writes version 0
    // whatever was loaded.
    for (std::uint8_t version : {0, 5}) {
        Bytes record = expected;
        record.b[0] = version;
        PeripheralControl loaded;
        ASSERT_TRUE(LoadAll(loaded, record.b));
        EXPECT_EQ(Stored(loaded), expected.b);
    }
}

// Builds the same group on each call, with values unlike the defaults, so a field lost in a round
// trip shows up.
Group SampleGroup() {
    Group g;
    g.parent = 2;
    g.name = "Tool";
    g.reserved1 = 0x1111;
    g.reserved2 = 0x2222;
    g.peripheral.channel = 1;
    g.peripheral.offset = 0.5f;
    g.peripheral.scale = 2.0f;
    g.peripheral.component = 4;
    g.members = {5, 6};
    g.children = {3};
    g.worldTransform = Pose(Vector(0, 90, 0), Vector(1, 2, 3));
    g.relativeTransform = Pose(Vector(10, 0, 0), Vector(0, 0, 7));
    return g;
}

struct GroupCase {
    const char* what;
    std::uint8_t version;
    bool hasBinding;
};

TEST(GroupRecord, CurrentAndOlderVersions) {
    Group g = SampleGroup();
    const GroupCase cases[] = {
        {"version 1 carries the binding", 1, true},
        {"version 0 has none", 0, false},
        {"later versions read as 1", 2, true},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes record = Bytes().U8(c.version).U16(2).Str("Tool").U16(0x1111).U16(0x2222);
        // The binding sits in the middle of the record. A reader that expected it in version 0
        // would take the member list for binding data and misread what follows.
        if (c.hasBinding) record.Raw(Stored(g.peripheral));
        record.Words({5, 6}).Words({3}).Raw(Stored(g.worldTransform)).Raw(Stored(g.relativeTransform));
        // Groups are written as version 1, so only that row can match the stored bytes; the other
        // two are for reading.
        if (c.version == 1) {
            EXPECT_EQ(Stored(g), record.b);
        }

        Group loaded;
        // Both values are the opposite of a new group's, so the checks at the end can tell "kept"
        // from "reset".
        loaded.changed = 0;
        loaded.visited = 1;
        ASSERT_TRUE(LoadAll(loaded, record.b));
        EXPECT_EQ(loaded.parent, 2);
        EXPECT_EQ(loaded.name, "Tool");
        EXPECT_EQ(loaded.reserved1, 0x1111);
        EXPECT_EQ(loaded.reserved2, 0x2222);
        EXPECT_EQ(loaded.members, (std::vector<std::uint16_t>{5, 6}));
        EXPECT_EQ(loaded.children, (std::vector<std::uint16_t>{3}));
        ExpectSameTransform(loaded.worldTransform, g.worldTransform, 1e-5f);
        ExpectSameTransform(loaded.relativeTransform, g.relativeTransform, 1e-5f);
        // Without a binding in the record, the loaded group must keep a default one.
        PeripheralControl defaults;
        EXPECT_EQ(Stored(loaded.peripheral), c.hasBinding ? Stored(g.peripheral) : Stored(defaults));
        // Scratch bytes are not in the record: a loaded group keeps its own.
        EXPECT_EQ(loaded.changed, 0);
        EXPECT_EQ(loaded.visited, 1);
    }
}

// Two groups that differ only in their scratch bytes must store alike; otherwise saving an
// unchanged scene could give different files.
TEST(GroupRecord, ScratchBytesNeverArchived) {
    Group a = SampleGroup();
    Group b = SampleGroup();
    b.changed = 0;
    b.visited = 1;
    EXPECT_EQ(Stored(a), Stored(b));

    std::vector<std::unique_ptr<Group>> groups;
    groups.push_back(std::make_unique<Group>());
    groups.back()->name = "WORLD";
    groups.back()->changed = 0;
    groups.push_back(std::make_unique<Group>());
    platform::Archive ar;
    ar.ObjectList(groups);
    platform::Archive in(ar.Bytes());
    std::vector<std::unique_ptr<Group>> loaded;
    in.ObjectList(loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->name, "WORLD");
    // The list loader creates new groups, so the 0 set before storing is lost and the
    // constructor's 1 appears. Loading into an existing group leaves its value alone instead.
    EXPECT_EQ(loaded[0]->changed, 1);  // a fresh group's value
    EXPECT_EQ(loaded[0]->visited, 0);
}

// The group list keeps its order and its repeats: 4, 4, 9 is stored and loaded as it stands.
TEST(PeripheralActuatorRecord, BytesPendingAndCopy) {
    PeripheralActuator device;
    EXPECT_EQ(device.pending, 1);
    device.value = 12.5f;
    device.name = "Gripper";
    device.groups = {4, 4, 9};
    device.pending = 0;
    const Bytes expected = Bytes().U8(0).F32(12.5f).Str("Gripper").Words({4, 4, 9});
    EXPECT_EQ(Stored(device), expected.b);

    for (std::uint8_t version : {0, 3}) {
        Bytes record = expected;
        record.b[0] = version;
        PeripheralActuator loaded;
        // Cleared first to show that loading sets pending itself, unlike a group's scratch bytes,
        // which loading leaves alone.
        loaded.pending = 0;
        ASSERT_TRUE(LoadAll(loaded, record.b));
        EXPECT_EQ(loaded.value, 12.5f);
        EXPECT_EQ(loaded.name, "Gripper");
        EXPECT_EQ(loaded.groups, device.groups);
        EXPECT_EQ(loaded.pending, 1);  // applied at the first resolution after loading
    }

    PeripheralActuator copy;
    copy.pending = 0;
    copy.groups = {1};
    // CopyFrom replaces the old group list instead of extending it, and sets pending although the
    // source has 0, so the copied value still counts as not yet applied.
    copy.CopyFrom(device);
    EXPECT_EQ(copy.value, 12.5f);
    EXPECT_EQ(copy.name, "Gripper");
    EXPECT_EQ(copy.groups, device.groups);
    EXPECT_EQ(copy.pending, 1);
}

}  // namespace
