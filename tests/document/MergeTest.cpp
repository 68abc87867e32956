// Merging another model file under the seven merge options.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"

namespace {

using Options = std::array<std::uint8_t, 7>;

// The incoming model: a two-link robot (Base 1, Link 1 2, Link 2 3, Tool 4),
// Table 5 under the root with Slider 6 below it, Gripper 7 under the tool,
// a cylinder under the root, devices Conveyor (Slider) and Jaw (Gripper and
// Tool), linkages Rod (Table, Slider), Arm (Table, Tool) and Grip (Slider,
// Gripper), a dimension and an interference pair.
void BuildIncoming(CKovDoc& in) {
    // The ASSERT macros need a function that returns void, so the model is handed back through the
    // reference.
    ASSERT_TRUE(in.OnNewDocument());
    // The links must be there before BuildDefaultRobotObjects, which makes a group for each of
    // them between the base and the tool. That fixes the robot's groups as 1 to 4 and makes Table
    // group 5.
    for (float a : {0.0f, 10.0f}) {
        in.robot.links.push_back(std::make_unique<Link>());
        in.robot.links.back()->parameters.a = a;
    }
    in.typicalLinkLength = 10.0f;
    Transform tool;
    tool.SetPosition(Vector(10, 0, 0));
    in.BuildDefaultRobotObjects(tool, 0);

    // A new document has the default materials 0 to 11. This one has a colour that none of them
    // has, so a merge has to copy it.
    auto special = std::make_unique<Material>();
    special->name = "Special";
    special->colour = 0x00112233;
    in.materials.push_back(std::move(special));  // material 12

    const int table = AddGroup(in, 0, "Table");
    // The offset gives Table and everything below it a place of its own, so a merge that lost the
    // frame would show in the world positions.
    in.groups[static_cast<std::size_t>(table)]->relativeTransform.SetPosition(Vector(20, 0, 0));
    in.objects[static_cast<std::size_t>(AddBox(in, table, Vector(0, 0, 0), Vector(9, 9, 1)))]->material = 12;
    const int slider = AddGroup(in, table, "Slider");
    // Material 8 is one of the defaults, so a merge should find its equal in the current model and
    // copy nothing.
    in.objects[static_cast<std::size_t>(AddBox(in, slider, Vector(1, 1, 1)))]->material = 8;
    const int gripper = AddGroup(in, in.robot.toolGroup, "Gripper");
    AddBox(in, gripper, Vector(0, 0, 1));
    // It is pushed without a parent group being set, so it stays under the root; it is the one
    // object counted as \"world 1\" below.
    auto can = std::make_unique<Cylinder>();
    can->material = 3;
    can->Regenerate();
    in.objects.push_back(std::move(can));

    const std::pair<const char*, std::vector<int>> devices[] = {{"Conveyor", {slider}},
                                                                {"Jaw", {gripper, in.robot.toolGroup}}};
    // The tie between device and group is stored on both sides: the device lists its groups, and
    // the group holds the device's number. That number starts at 1, because 0 means no device; it
    // is read after the push, so Conveyor is 1 and Jaw is 2.
    for (const auto& [name, driven] : devices) {
        in.peripherals.push_back(std::make_unique<PeripheralActuator>());
        in.peripherals.back()->name = name;
        for (int g : driven) {
            in.peripherals.back()->groups.push_back(static_cast<std::uint16_t>(g));
            in.groups[static_cast<std::size_t>(g)]->peripheral.channel = static_cast<std::uint16_t>(in.peripherals.size());
        }
    }
    // Each linkage needs a different set of groups: Rod needs two plain groups, while Arm also
    // needs the tool group, so some options bring one without the other.
    const std::tuple<const char*, int, int> linkages[] = {
        {"Rod", table, slider}, {"Arm", table, in.robot.toolGroup}, {"Grip", slider, gripper}};
    for (const auto& [name, a, b] : linkages) {
        in.linkages.push_back(std::make_unique<Linkage>());
        in.linkages.back()->name = name;
        in.linkages.back()->groupA = static_cast<std::uint16_t>(a);
        in.linkages.back()->groupB = static_cast<std::uint16_t>(b);
    }
    // A merge never takes dimensions or pairs; they are here so that there is something to leave
    // behind.
    in.dimensions.push_back(std::make_unique<Dimension>());
    in.interferences.push_back(std::make_unique<Interference>());
    in.interferences.back()->groupA = static_cast<std::uint16_t>(table);
    in.interferences.back()->groupB = static_cast<std::uint16_t>(slider);
    in.updatePeriod = 0.25f;
    // This comes last, once all groups and objects exist, so that world positions can be read from
    // this model directly.
    in.UpdateRobot();
}

// Saves the incoming model to a temporary file and gives the current model some content of its
// own, so that a merge has to renumber what it brings. Added then turns the result into one line
// of text that a test can compare whole.
class MergeTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        {
            // The incoming document ends with this scope, so the merge can get its content only
            // from the file.
            CKovDoc in;
            BuildIncoming(in);
            ASSERT_TRUE(in.OnSaveDocument(path));
        }
        Prepare();
    }

    // The current model: a device, a group with a box, an object under the root.
    void Prepare() {
        doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
        doc.peripherals.back()->name = "Existing";
        AddBox(doc, AddGroup(doc, 0, "Cell"), Vector(0, 0, 0));
        AddBox(doc, 0, Vector(5, 5, 5));
        // Taken after the model's own content is in place, so every index from here on belongs to
        // the merge.
        g0 = doc.groups.size();
        o0 = doc.objects.size();
        // Whatever the preparation logged or reported must not be taken for the work of the merge.
        host.log.clear();
        host.boxes.clear();
    }

    // What the merge added, as text: the new groups with their parents and
    // driving devices, the new devices with their groups, the new linkages,
    // and the number of new objects under the root.
    std::string Added() const {
        // An index past the end becomes \"?\", so a reference that was not renumbered shows up in
        // the text instead of reading outside the list.
        auto name = [this](std::size_t g) { return g < doc.groups.size() ? doc.groups[g]->name : std::string("?"); };
        std::string out = "groups";
        // In the text, < comes before the parent, @ before the driving device and > before each
        // child: \"Slider<Table@Conveyor\" is Slider under Table, driven by Conveyor.
        for (std::size_t g = g0; g < doc.groups.size(); ++g) {
            const Group& group = *doc.groups[g];
            out += " " + group.name + "<" + name(group.parent);
            // Channels count from 1. Conveyor has channel 1 in its file but arrives behind
            // Existing at index 1, so its groups must now carry channel 2.
            if (group.peripheral.channel != 0)
                out += "@" + (group.peripheral.channel <= doc.peripherals.size()
                                  ? doc.peripherals[group.peripheral.channel - 1u]->name
                                  : std::string("?"));
            for (std::uint16_t c : group.children) out += ">" + name(c);
        }
        out += "; devices";
        // Device 0 is Existing, which Prepare added.
        for (std::size_t d = 1; d < doc.peripherals.size(); ++d) {
            out += " " + doc.peripherals[d]->name + "{";
            for (std::uint16_t g : doc.peripherals[d]->groups) out += name(g) + ",";
            out += "}";
        }
        out += "; linkages";
        // The current model has no linkages of its own, so the whole list comes from the merge.
        for (const auto& l : doc.linkages) out += " " + l->name + "(" + name(l->groupA) + "," + name(l->groupB) + ")";
        int world = 0;
        for (std::size_t k = o0; k < doc.objects.size(); ++k) world += doc.objects[k]->parentGroup == 0;
        return out + "; world " + std::to_string(world);
    }

    // It must be declared before path, because members are initialised in this order and path is
    // made from it.
    TempFolder dir;
    const std::string path = dir.File("incoming.kov");
    std::size_t g0 = 0, o0 = 0;
};

TEST_F(MergeTest, OptionsDecideWhatArrives) {
    struct Case {
        const char* what;
        Options options;
        const char* added;
    };
    // The options stand for, in order: objects of the root, plain groups, base, links, tool,
    // devices, linkages. A group whose parent stays behind moves under WORLD, as Gripper does
    // without the tool. A device arrives even when none of its groups do, with an empty list. A
    // linkage arrives only with both of its groups, so \"linkages\" alone adds nothing and Arm is
    // missing without the tool.
    const Case cases[] = {
        {"nothing", {0, 0, 0, 0, 0, 0, 0}, "groups; devices; linkages; world 0"},
        {"objects of WORLD", {1, 0, 0, 0, 0, 0, 0}, "groups; devices; linkages; world 1"},
        {"groups", {0, 1, 0, 0, 0, 0, 0}, "groups Table<WORLD>Slider Slider<Table Gripper<WORLD; devices; linkages; world 0"},
        {"base group", {0, 0, 1, 0, 0, 0, 0}, "groups Base<WORLD; devices; linkages; world 0"},
        {"robot groups", {0, 0, 0, 1, 0, 0, 0}, "groups Link 1<WORLD>Link 2 Link 2<Link 1; devices; linkages; world 0"},
        {"tool group", {0, 0, 0, 0, 1, 0, 0}, "groups Tool<WORLD; devices; linkages; world 0"},
        {"devices", {0, 0, 0, 0, 0, 1, 0}, "groups; devices Conveyor{} Jaw{}; linkages; world 0"},
        {"linkages", {0, 0, 0, 0, 0, 0, 1}, "groups; devices; linkages; world 0"},
        {"groups and linkages", {0, 1, 0, 0, 0, 0, 1},
         "groups Table<WORLD>Slider Slider<Table Gripper<WORLD; devices; linkages Rod(Table,Slider) "
         "Grip(Slider,Gripper); world 0"},
        {"groups and devices", {0, 1, 0, 0, 0, 1, 0},
         "groups Table<WORLD>Slider Slider<Table@Conveyor Gripper<WORLD@Jaw; devices Conveyor{Slider,} Jaw{Gripper,}; "
         "linkages; world 0"},
        {"everything", {1, 1, 1, 1, 1, 1, 1},
         "groups Base<WORLD>Link 1 Link 1<Base>Link 2 Link 2<Link 1>Tool Tool<Link 2@Jaw>Gripper Table<WORLD>Slider "
         "Slider<Table@Conveyor Gripper<Tool@Jaw; devices Conveyor{Slider,} Jaw{Gripper,Tool,}; linkages "
         "Rod(Table,Slider) Arm(Table,Tool) Grip(Slider,Gripper); world 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row merges into a new document, since groups from an earlier row would shift every
        // index.
        ASSERT_TRUE(doc.OnNewDocument());
        Prepare();
        const std::size_t linksBefore = doc.robot.links.size();
        ASSERT_TRUE(doc.Merge(path, c.options));
        EXPECT_EQ(Added(), c.added);
        EXPECT_TRUE(host.boxes.empty());
        // Never imported: links, dimensions, interference pairs.
        EXPECT_EQ(doc.robot.links.size(), linksBefore);
        EXPECT_TRUE(doc.dimensions.empty());
        EXPECT_TRUE(doc.interferences.empty());
        // Each imported group brought its own objects, its frame first.
        for (std::size_t g = g0; g < doc.groups.size(); ++g) {
            // The list must not be empty before its first entry is used. The cast gives null if
            // that object is not a frame.
            const std::vector<std::uint16_t>& members = doc.groups[g]->members;
            ASSERT_FALSE(members.empty());
            EXPECT_NE(dynamic_cast<const Frame*>(doc.objects[members[0]].get()), nullptr);
            for (std::uint16_t m : members) EXPECT_EQ(doc.objects[m]->parentGroup, g);
        }
        // Every object names a material that is there.
        for (const auto& object : doc.objects) EXPECT_LT(object->material, doc.materials.size());
    }
}

TEST_F(MergeTest, MergedFileIsRecordedAndItsPeriodTimesTheUpdates) {
    // All seven options are 0, so nothing is imported, yet the merge still counts as opening the
    // file and takes over its update period.
    ASSERT_TRUE(doc.Merge(path, Options{}));
    EXPECT_EQ(host.profile["Persist/LastOpenFile"], path);
    ASSERT_FALSE(host.timerPeriods.empty());
    // The file's period of 0.25 seconds is 250 milliseconds for the timer.
    EXPECT_EQ(host.timerPeriods.back(), 250u);
    EXPECT_EQ(doc.groups.size(), g0);
    EXPECT_EQ(doc.objects.size(), o0);
    EXPECT_EQ(doc.peripherals.size(), 1u);
}

TEST_F(MergeTest, MaterialsAreReusedWhenEqualAndCopiedOtherwise) {
    const Options groups{0, 1, 0, 0, 0, 0, 0};
    doc.materials[8]->name = "Another name";  // names are not compared
    ASSERT_TRUE(doc.Merge(path, groups));
    // Twelve defaults and one copy: of all the incoming materials only Special had no equal.
    ASSERT_EQ(doc.materials.size(), 13u);
    EXPECT_EQ(doc.materials[12]->name, "Special");
    EXPECT_EQ(doc.materials[12]->colour, 0x00112233u);
    const int table = doc.FindGroup("Table"), slider = doc.FindGroup("Slider");
    // Member 0 is the group's frame and member 1 its box.
    EXPECT_EQ(doc.objects[doc.groups[static_cast<std::size_t>(table)]->members[0]]->material, 0);
    EXPECT_EQ(doc.objects[doc.groups[static_cast<std::size_t>(table)]->members[1]]->material, 12);
    // The match is found although material 8 has another name here.
    EXPECT_EQ(doc.objects[doc.groups[static_cast<std::size_t>(slider)]->members[1]]->material, 8);

    // A second merge finds the copy made by the first.
    const std::size_t before = doc.groups.size();
    ASSERT_TRUE(doc.Merge(path, groups));
    EXPECT_EQ(doc.materials.size(), 13u);
    // The model now holds two groups named Table, so the new one is reached by its index and not
    // by its name.
    ASSERT_EQ(doc.groups[before]->name, "Table");
    EXPECT_EQ(doc.objects[doc.groups[before]->members[1]]->material, 12);
}

TEST_F(MergeTest, ImportedGroupsKeepTheirObjectsInPlace) {
    ASSERT_TRUE(doc.Merge(path, Options{0, 1, 0, 0, 0, 0, 0}));
    // Imported groups need a pass of the transforms before world positions mean anything.
    doc.UpdateRobot();
    CKovDoc in;
    BuildIncoming(in);
    // The group numbers differ, Table being 5 in the incoming model and 2 here, so both sides are
    // looked up by name.
    for (const char* name : {"Table", "Slider"}) {
        SCOPED_TRACE(name);
        const int here = doc.FindGroup(name), there = in.FindGroup(name);
        const int box = doc.groups[static_cast<std::size_t>(here)]->members[1];
        const int original = in.groups[static_cast<std::size_t>(there)]->members[1];
        ExpectNear(WorldVertex(doc, box), WorldVertex(in, original));
    }
}

TEST_F(MergeTest, AFileThatCannotBeOpenedMergesNothing) {
    const Options all{1, 1, 1, 1, 1, 1, 1};
    // With every option on, an unchanged model can only come from the missing file.
    EXPECT_FALSE(doc.Merge(dir.File("missing.kov"), all));
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.LastBoxText(), "Could not open the incoming document for merging!");
    EXPECT_EQ(host.boxes.back().buttons, platform::Buttons::Ok);
    EXPECT_EQ(doc.groups.size(), g0);
    EXPECT_EQ(doc.objects.size(), o0);
    EXPECT_EQ(doc.peripherals.size(), 1u);
    // Only the defaults are left, so Special was not added either.
    EXPECT_EQ(doc.materials.size(), 12u);
}

}  // namespace
