/*
 * Drives a model document through its public calls and checks what is left in its lists. The tests
 * start from the fixture's new document, add groups, objects and records that refer to each other
 * by index, then delete, attach, save or open and compare every kind of reference. Because those
 * references are plain list positions, removing one entry must shift or drop the others, and most
 * expected values here are such shifted numbers. World positions are stored results, so the tests
 * resolve the groups before reading them. Messages to the user land in the recording host, which
 * tests clear when they need to count boxes from one step.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DocumentFixture.h"

using Words = std::vector<std::uint16_t>;

namespace {

// A shape whose class was never registered, so it cannot be stored.
class UnregisteredShape : public Blob {
public:
    // The class record is a function-local static, so every call returns the same address, as code
    // that compares classes by address needs.
    const platform::ClassInfo& GetRuntimeClass() const override {
        static const platform::ClassInfo info{"DocumentTestUnregistered", 0, nullptr};
        return info;
    }
};

// Colours hold red in the lowest byte and blue in the third: Red Plastic is 0x000000FF and Blue
// Plastic 0x00FF0000.
struct MaterialRow {
    const char* name;
    std::uint32_t colour, specular;
    int shininess;
};
// Order counts, since objects refer to a material by number and the check compares row by row. A
// change to the document's defaults must be made here too.
const MaterialRow kDefaultTable[] = {
    {"Blue Plastic", 0x00FF0000, 0x00FFFFFF, 50}, {"Red Plastic", 0x000000FF, 0x00FFFFFF, 50},
    {"Green Plastic", 0x0000FF00, 0x00FFFFFF, 50}, {"Dark Grey", 0x00808080, 0x00FFFFFF, 50},
    {"Medium Grey", 0x00C0C0C0, 0x00FFFFFF, 50},  {"Silver", 0x00FFFF80, 0x00FFFFFF, 50},
    {"Gold", 0x0004E4FD, 0x0080FFFF, 100},        {"Tan", 0x003FAAC0, 0x00FFFFFF, 50},
    {"Orange", 0x000080FF, 0x00FFFFFF, 50},       {"Purple", 0x00C08080, 0x00FFFFFF, 50},
    {"White", 0x00FFFFFF, 0x00FFFFFF, 50},        {"Yellow", 0x0080FFFF, 0x00FFFFFF, 50},
};

void ExpectDefaultMaterials(const CKovDoc& doc) {
    // Guards the indexing below against a longer list. A failed ASSERT leaves only this helper, so
    // the calling test carries on.
    ASSERT_EQ(doc.materials.size(), std::size(kDefaultTable));
    for (std::size_t i = 0; i < doc.materials.size(); ++i) {
        const Material& m = *doc.materials[i];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.name, kDefaultTable[i].name);
        EXPECT_EQ(m.colour, kDefaultTable[i].colour);
        EXPECT_EQ(m.specular, kDefaultTable[i].specular);
        EXPECT_EQ(m.shininess, kDefaultTable[i].shininess);
        EXPECT_EQ(m.emission, 0u);
        EXPECT_EQ(m.colourAlpha, 255);
        EXPECT_EQ(m.specularAlpha, 255);
        EXPECT_EQ(m.emissionAlpha, 255);
    }
}

// Stores the indices as given, without checking that the objects exist; both are narrowed to 16
// bits.
void AddDimension(CKovDoc& doc, int a, int b) {
    auto d = std::make_unique<Dimension>();
    d->objectA = static_cast<std::uint16_t>(a);
    d->objectB = static_cast<std::uint16_t>(b);
    doc.dimensions.push_back(std::move(d));
}

}  // namespace

// ---------------------------------------------------------------- new model

TEST_F(DocumentTest, NewDocumentHoldsTheRootAndTheDefaultMaterials) {
    ASSERT_EQ(doc.groups.size(), 1u);
    EXPECT_EQ(doc.groups[0]->name, "WORLD");
    ExpectDefaultMaterials(doc);
    EXPECT_TRUE(doc.objects.empty());
    EXPECT_EQ(doc.robot.LinkCount(), 0);
    EXPECT_EQ(doc.robot.document, &doc);
    for (int i = 0; i < CKovDoc::kLightCount; ++i) EXPECT_EQ(doc.lights[static_cast<std::size_t>(i)].on, i == 0 ? 1 : 0);
    EXPECT_EQ(doc.selectedObject, -1);
    EXPECT_FLOAT_EQ(doc.fieldOfView, 40.0f);
    // The whole list is compared, so this also proves that a new document sets the timer just
    // once, to half a second.
    EXPECT_EQ(host.timerPeriods, (std::vector<std::uint32_t>{500}));
    EXPECT_EQ(services.socketStarts, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, DefaultMaterialsReplaceEveryMaterial) {
    // Makes fifteen materials and changes the first, so the call must both cut the list back to
    // twelve and restore an edited entry.
    for (int i = 0; i < 3; ++i) doc.materials.push_back(std::make_unique<Material>());
    doc.materials[0]->name = "Changed";
    doc.DefaultMaterials();
    ExpectDefaultMaterials(doc);
}

TEST_F(DocumentTest, UpdatePeriodDrivesTheTimerWithinSaneBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float seconds;
        std::uint32_t milliseconds;
    };
    // Fractions of a millisecond are cut off, so 0.0125 s gives 12 and 0.0109 s gives 10. A result
    // under 10 is raised to 10, and one above an hour is held at 3600000. Zero, negative, infinite
    // and NaN periods fall back to 500.
    const Case cases[] = {
        {0.5f, 500},      {0.0125f, 12},  {0.0109f, 10},      {0.001f, 10},     {0.0f, 500},
        {-2.0f, 500},     {inf, 500},     {-inf, 500},        {std::nanf(""), 500},
        {3600.0f, 3600000}, {1e9f, 3600000},
    };
    for (const Case& c : cases) {
        // SetUp has already recorded a period, and so has each earlier case, so the list is
        // emptied to hold this call's entry alone.
        host.timerPeriods.clear();
        doc.updatePeriod = c.seconds;
        doc.ApplyUpdatePeriod();
        EXPECT_EQ(host.timerPeriods, (std::vector<std::uint32_t>{c.milliseconds})) << c.seconds;
        // The stored value is kept as it was.
        if (!std::isnan(c.seconds)) {
            // NaN never equals itself, so this comparison would fail for it even when the value
            // was kept.
            EXPECT_EQ(doc.updatePeriod, c.seconds);
        }
    }
}

TEST_F(DocumentTest, ActiveModelComesFromTheApplication) {
    services.active = &doc;
    EXPECT_EQ(GetActiveModelDoc(), &doc);
    services.active = nullptr;
    EXPECT_EQ(GetActiveModelDoc(), nullptr);
    // The plain base class names no model. It is declared before the scope object that refers to
    // it, so it is still alive when that scope ends.
    DocumentServices none;
    ScopedDocumentServices headless(none);
    EXPECT_EQ(GetActiveModelDoc(), nullptr);
}

// ---------------------------------------------------------------- deleting objects

TEST_F(DocumentTest, DeletingAnObjectRenumbersMembersDimensionsAndSelection) {
    struct Case {
        int selectedBefore, selectedAfter;
    };
    // Object 3 is the one deleted. A selection above it moves down by one (4 to 3, 5 to 4), a
    // selection of 3 itself becomes -1, and 2 or no selection stays.
    for (const Case c : {Case{4, 3}, Case{3, -1}, Case{2, 2}, Case{-1, -1}, Case{5, 4}}) {
        SCOPED_TRACE("selection " + std::to_string(c.selectedBefore));
        // Starts each case from an empty model, so the fixed object numbers below hold every time.
        ASSERT_TRUE(doc.OnNewDocument());
        const int g1 = AddGroup(doc, 0);  // frame: object 0
        const int g2 = AddGroup(doc, 0);  // frame: object 1
        AddBox(doc, g1, Vector(0, 0, 0));
        AddBox(doc, g2, Vector(1, 0, 0));
        AddBox(doc, g1, Vector(2, 0, 0));
        AddBox(doc, 0, Vector(3, 0, 0));
        // AddBox leaves the root's list empty, so the box is entered by hand to prove that the
        // root's members are renumbered as well.
        doc.groups[0]->members = {5};
        AddDimension(doc, 2, 5);
        AddDimension(doc, 3, 1);
        AddDimension(doc, 4, 0);
        doc.selectedObject = c.selectedBefore;
        std::vector<std::string> log;
        LoggingTrackWindow tracker(log);
        doc.trackGroupWindow = &tracker;

        doc.DeleteObject(3);
        EXPECT_EQ(doc.objects.size(), 5u);
        // The first group held 0, 2 and 4, and its 4 becomes 3. The second held 1 and 3 and loses
        // the 3.
        EXPECT_EQ(doc.groups[static_cast<std::size_t>(g1)]->members, (Words{0, 2, 3}));
        EXPECT_EQ(doc.groups[static_cast<std::size_t>(g2)]->members, (Words{1}));
        EXPECT_EQ(doc.groups[0]->members, (Words{4}));
        ASSERT_EQ(doc.dimensions.size(), 2u);  // the one that measured object 3 is gone
        EXPECT_EQ(doc.dimensions[0]->objectA, 2);
        EXPECT_EQ(doc.dimensions[0]->objectB, 4);
        EXPECT_EQ(doc.dimensions[1]->objectA, 3);
        EXPECT_EQ(doc.dimensions[1]->objectB, 0);
        EXPECT_EQ(doc.selectedObject, c.selectedAfter);
        EXPECT_EQ(doc.trackGroupWindow, nullptr);
        EXPECT_TRUE(log.empty());  // the tracker is forgotten, not closed
    }
}

TEST_F(DocumentTest, DeletingAnObjectPastTheEndDoesNothing) {
    AddBox(doc, 0, Vector(0, 0, 0));
    // Covers a negative index, the first one past the end, and one too large for the 16-bit
    // numbers used in the lists.
    for (int k : {-1, 1, 70000}) doc.DeleteObject(k);
    EXPECT_EQ(doc.objects.size(), 1u);
}

// ---------------------------------------------------------------- deleting groups

TEST_F(DocumentTest, DeletingAGroupKeepsItsContentsWhereTheyAreAndRenumbers) {
    const int g1 = AddGroup(doc, 0, "Doomed");
    // A quarter turn about z, then 10 along x. Box A's corner (1, 2, 3) turns to (-2, 1, 3) and
    // lands at (8, 1, 3). Box B's corner is (1, 5, 0) once the child's offset is added, and lands
    // at (5, 1, 0).
    Transform pose(0, 0, 90);
    pose.SetPosition(Vector(10, 0, 0));
    doc.groups[1]->relativeTransform = pose;
    const int boxA = AddBox(doc, g1, Vector(1, 2, 3));
    const int g2 = AddGroup(doc, g1, "Child");
    doc.groups[2]->relativeTransform.SetPosition(Vector(0, 5, 0));
    const int boxB = AddBox(doc, g2, Vector(1, 0, 0));
    const int g3 = AddGroup(doc, 0, "Later");
    ASSERT_EQ((std::vector<int>{g1, g2, g3}), (std::vector<int>{1, 2, 3}));
    doc.ResolveGroupTable();
    // Taken before the delete, as these positions are what the last two checks must find again.
    const Vector worldA = WorldVertex(doc, boxA, 7);
    const Vector worldB = WorldVertex(doc, boxB, 7);

    doc.robot.baseGroup = 3;
    doc.robot.toolGroup = 2;
    auto link = std::make_unique<Link>();
    link->group = 3;
    doc.robot.links.push_back(std::move(link));
    auto device = std::make_unique<PeripheralActuator>();
    device->groups = {1, 3};
    doc.peripherals.push_back(std::move(device));
    // One pair names the doomed group and one does not, for linkages and interference pairs alike,
    // since the two lists treat a lost group differently.
    for (auto [a, b] : {std::pair{1, 3}, std::pair{2, 3}}) {
        auto l = std::make_unique<Linkage>();
        l->groupA = static_cast<std::uint16_t>(a);
        l->groupB = static_cast<std::uint16_t>(b);
        doc.linkages.push_back(std::move(l));
        auto p = std::make_unique<Interference>();
        p->groupA = static_cast<std::uint16_t>(a);
        p->groupB = static_cast<std::uint16_t>(b);
        doc.interferences.push_back(std::move(p));
    }
    const std::size_t objectsBefore = doc.objects.size();

    EXPECT_EQ(doc.DeleteGroup(1), 1);
    ASSERT_EQ(doc.groups.size(), 3u);
    EXPECT_EQ(doc.groups[1]->name, "Child");
    EXPECT_EQ(doc.groups[1]->parent, 0);
    EXPECT_EQ(doc.groups[2]->name, "Later");
    EXPECT_EQ(doc.groups[0]->children, (Words{2}));
    EXPECT_EQ(doc.objects.size(), objectsBefore - 1);  // the frame only
    for (const auto& object : doc.objects) EXPECT_LT(object->parentGroup, doc.groups.size());
    // The doomed group's frame was object 0, so its removal moves box A from 1 to 0 and box B from
    // 3 to 2.
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(boxA - 1)]->GetRuntimeClass().name, "Box");
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(boxA - 1)]->parentGroup, 0);
    // Group 3 becomes 2 and group 2 becomes 1 wherever they are named: robot base, tool, link,
    // device and pairs.
    EXPECT_EQ(doc.robot.baseGroup, 2);
    EXPECT_EQ(doc.robot.toolGroup, 1);
    EXPECT_EQ(doc.robot.links[0]->group, 2);
    // The device drove groups 1 and 3. The deleted one is dropped and the other renumbered.
    EXPECT_EQ(doc.peripherals[0]->groups, (Words{2}));
    // A linkage to the deleted group survives and is moved to that group's parent, here the root.
    // The interference pair naming it is removed instead, which leaves one pair below.
    EXPECT_EQ(doc.linkages[0]->groupA, 0);
    EXPECT_EQ(doc.linkages[0]->groupB, 2);
    EXPECT_EQ(doc.linkages[1]->groupA, 1);
    EXPECT_EQ(doc.linkages[1]->groupB, 2);
    ASSERT_EQ(doc.interferences.size(), 1u);
    EXPECT_EQ(doc.interferences[0]->groupA, 1);
    EXPECT_EQ(doc.interferences[0]->groupB, 2);

    doc.linkages.clear();  // a solved linkage would turn the child
    doc.ResolveGroupTable();
    // Both boxes keep their world positions although the group that turned and moved them is gone,
    // so its pose must have passed to box A and to the child group.
    ExpectNear(WorldVertex(doc, boxA - 1, 7), worldA);
    ExpectNear(WorldVertex(doc, boxB - 1, 7), worldB);
}

TEST_F(DocumentTest, GroupOperationsRefuseTheRootAndIndicesPastTheEnd) {
    const int g = AddGroup(doc, 0);
    AddBox(doc, g, Vector(0, 0, 0));
    // Only groups 0 and 1 exist, so 2 is the first index past the end. The root is refused for
    // deleting and for being attached elsewhere.
    for (int bad : {-1, 0, 2, 1000}) {
        EXPECT_EQ(doc.DeleteGroup(bad), 0) << bad;
        EXPECT_EQ(doc.DeleteGroupWithObjects(bad), 0) << bad;
        doc.AttachGroup(bad, 0);
        // The root is a valid target to attach to, so for that case an index past the end takes
        // its place.
        doc.AttachGroup(g, bad == 0 ? 5 : bad);
    }
    EXPECT_EQ(doc.groups.size(), 2u);
    EXPECT_EQ(doc.objects.size(), 2u);
    EXPECT_EQ(doc.groups[1]->parent, 0);
    EXPECT_EQ(doc.groups[0]->children, (Words{1}));
}

TEST_F(DocumentTest, DeletingAGroupKeepsAFirstMemberThatIsNoFrame) {
    // Built by hand because AddGroup would put a frame first. Here member 0 is the box, so the
    // delete must look at the member's class and not drop the first one blindly.
    auto group = std::make_unique<Group>();
    doc.groups.push_back(std::move(group));
    doc.groups[1]->relativeTransform.SetPosition(Vector(0, 0, 4));
    const int box = AddBox(doc, 1, Vector(1, 1, 1));
    doc.ResolveGroupTable();
    EXPECT_EQ(doc.DeleteGroup(1), 1);
    ASSERT_EQ(doc.objects.size(), 1u);
    EXPECT_EQ(doc.objects[0]->parentGroup, 0);
    doc.ResolveGroupTable();
    // The group's 4 along z has been added to the box's own z of 1. No object was removed, so the
    // box's index still holds.
    ExpectNear(WorldVertex(doc, box, 7), Vector(1, 1, 5));
}

TEST_F(DocumentTest, DeletingAGroupWithItsObjects) {
    const int keep = AddBox(doc, 0, Vector(9, 9, 9));
    const int g = AddGroup(doc, 0);
    AddBox(doc, g, Vector(0, 0, 0));
    AddBox(doc, g, Vector(1, 0, 0));
    const int later = AddGroup(doc, 0);
    const int laterBox = AddBox(doc, later, Vector(2, 0, 0));
    // Joins an object before the deleted ones to an object after them, so just one end of the
    // dimension has to change.
    AddDimension(doc, keep, laterBox);

    EXPECT_EQ(doc.DeleteGroupWithObjects(g), 1);
    EXPECT_EQ(doc.objects.size(), 3u);
    EXPECT_EQ(doc.groups.size(), 2u);
    // Objects 1 to 3, the frame and two boxes, are gone, so the later group's frame moves from 4
    // to 1 and its box from 5 to 2.
    EXPECT_EQ(doc.groups[1]->members, (Words{1, 2}));
    EXPECT_EQ(doc.objects[2]->parentGroup, 1);
    EXPECT_EQ(doc.dimensions[0]->objectB, 2);
}

TEST_F(DocumentTest, AttachingAnObjectKeepsItsWorldPose) {
    const int g = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(g)]->relativeTransform = Transform(0, 0, 90);
    const int box = AddBox(doc, g, Vector(2, 0, 0));
    doc.ResolveGroupTable();
    const Vector before = WorldVertex(doc, box, 7);

    doc.AttachObject(box, 0);
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(box)]->parentGroup, 0);
    // Only the group's frame, object 0, remains in its list.
    EXPECT_EQ(doc.groups[static_cast<std::size_t>(g)]->members, (Words{0}));
    // The quarter turn the group used to supply is now in the box's own orientation.
    ExpectNear(doc.objects[static_cast<std::size_t>(box)]->orientation, Vector(0, 0, 90));
    doc.ResolveGroupTable();
    ExpectNear(WorldVertex(doc, box, 7), before);
    // Checks the starting pose against a worked value: (2, 0, 0) turned by 90 degrees is (0, 2,
    // 0). Without it, two equally wrong positions would still match each other.
    ExpectNear(before, Vector(0, 2, 0));
}

// ---------------------------------------------------------------- contents and files

TEST_F(DocumentTest, DeleteContentsEmptiesTheListsAndClosesTheToolWindows) {
    BuildRichModel(doc);
    std::vector<std::string> log;
    LoggingWindow base(log, "base"), tool(log, "tool");
    LoggingRefreshWindow joints(log, "joints"), dh(log, "dh"), jacobian(log, "jacobian");
    LoggingTrackWindow track(log);
    LoggingDimensionsWindow dimensions(log);
    LoggingRobustnessWindow robustness(log);
    LoggingPlainWindow linkage(log, "linkage"), peripheral(log, "peripheral"), observer(log, "observer");
    doc.robotBaseWindow = &base;
    doc.robotToolWindow = &tool;
    doc.jointControlWindow = &joints;
    doc.trackGroupWindow = &track;
    doc.dhTableWindow = &dh;
    doc.jacobianWindow = &jacobian;
    doc.linkageWindow = &linkage;
    doc.dimensionsWindow = &dimensions;
    doc.robustnessWindow = &robustness;
    doc.peripheralInputWindow = &peripheral;
    doc.programObserverWindow = &observer;
    doc.selectedObject = 2;

    doc.DeleteContents();
    // This is the order in which the document closes its windows, which differs from the order in
    // which they were set above.
    EXPECT_EQ(log, (std::vector<std::string>{"track close", "dh close", "base close", "joints close", "tool close",
                                             "jacobian close", "linkage close", "dimensions close",
                                             "robustness close", "peripheral close", "observer close"}));
    // The windows live on this test's stack while doc belongs to the fixture and outlives them, so
    // pointers left behind would dangle.
    EXPECT_EQ(doc.robotBaseWindow, nullptr);
    EXPECT_EQ(doc.programObserverWindow, nullptr);
    EXPECT_EQ(doc.trackGroupWindow, nullptr);
    EXPECT_TRUE(doc.objects.empty() && doc.groups.empty() && doc.materials.empty() && doc.peripherals.empty());
    EXPECT_TRUE(doc.linkages.empty() && doc.dimensions.empty() && doc.interferences.empty());
    EXPECT_TRUE(doc.interferenceLines.empty());
    EXPECT_EQ(doc.robot.LinkCount(), 0);
    EXPECT_EQ(doc.selectedObject, -1);
    // Lights, preferences and settings stay.
    EXPECT_EQ(doc.lights[1].on, 1);
    EXPECT_EQ(doc.preferences.facetIncrement, 4);
    EXPECT_FLOAT_EQ(doc.fieldOfView, 35.0f);
}

TEST_F(DocumentTest, ClosingClosesTheFramesThenDeletesTheContents) {
    // Notes the object count at the moment the frames are told to close. A count of 1 proves the
    // contents were still there, so views are gone before the data they show is deleted.
    struct Frames : RecordingServices {
        CKovDoc* closed = nullptr;
        std::size_t objectsWhenClosed = 0;
        void CloseFrames(CKovDoc& d) override {
            closed = &d;
            objectsWhenClosed = d.objects.size();
        }
    } frames;
    ScopedDocumentServices scoped(frames);
    AddBox(doc, 0, Vector(0, 0, 0));
    doc.OnCloseDocument();
    EXPECT_EQ(frames.closed, &doc);
    EXPECT_EQ(frames.objectsWhenClosed, 1u);
    EXPECT_TRUE(doc.objects.empty());
}

TEST_F(DocumentTest, NoPathAddsThe65536thObjectOrGroup) {
    // Answers the generator's question with a valid robot, so that RobotGenerator goes on to the
    // limit check instead of stopping for want of an answer.
    struct : RecordingServices {
        bool AskRobotGenerator(int& joints, float& length) override {
            joints = 6;
            length = 10.0f;
            return true;
        }
    } robotAnswers;
    ScopedDocumentServices scopedRobot(robotAnswers);
    const int g = AddGroup(doc, 0);
    AddBox(doc, g, Vector(0, 0, 0));
    while (doc.objects.size() < CKovDoc::kMaxObjects) doc.objects.push_back(std::make_unique<Box>());
    const std::size_t objects = doc.objects.size();
    const std::size_t groups = doc.groups.size();
    Transform marker;
    // Each path starts from a full object list. The three that return an index must give -1, and
    // the other two are judged by the list sizes alone.
    const struct {
        const char* name;
        std::function<void()> add;
    } paths[] = {
        {"copying an object", [&] { EXPECT_EQ(doc.CopyObject(0), -1); }},
        {"copying a group", [&] { EXPECT_EQ(doc.CopyGroupTo(g, doc), -1); }},
        {"a marker statement", [&] { EXPECT_EQ(doc.AddFrameObject(marker, 0, Vector(1, 1, 1)), -1); }},
        {"generating a robot", [&] { doc.RobotGenerator(); }},
        {"inserting a link", [&] { doc.InsertLink(0); }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        // Every path has to raise one message of its own, so those from earlier paths must not be
        // counted.
        host.boxes.clear();
        p.add();
        EXPECT_EQ(doc.objects.size(), objects);
        // A group added before the object limit was noticed would show here as a half-built copy
        // or robot.
        EXPECT_EQ(doc.groups.size(), groups);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, CKovDoc::kTooManyObjectsText);
    }

    // Groups are bounded the same way.
    doc.objects.resize(2);
    while (doc.groups.size() < CKovDoc::kMaxGroups) doc.groups.push_back(std::make_unique<Group>());
    host.boxes.clear();
    // The object list was cut to two, the group's own frame and box, so the copy has room for
    // objects and only the group limit can refuse it.
    EXPECT_EQ(doc.CopyGroupTo(g, doc), -1);
    EXPECT_EQ(doc.groups.size(), CKovDoc::kMaxGroups);
    EXPECT_EQ(host.LastBoxText(), CKovDoc::kTooManyGroupsText);
}

TEST_F(DocumentTest, SaveRefusesAModelTheLoaderWouldRefuse) {
    TempFolder dir;
    const std::string path = dir.File("model.kov");
    const int box = AddBox(doc, 0, Vector(0, 0, 0));
    // A good save comes first, so there is a file whose bytes the refused save must leave alone.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto before = platform::Archive::ReadFile(path);

    doc.objects[static_cast<std::size_t>(box)]->position.x = std::numeric_limits<float>::quiet_NaN();
    // Writing to the object directly does not mark the document, so the flag is set by hand. A
    // refused save must leave it set, as the change is still not on disk.
    doc.SetModifiedFlag();
    host.boxes.clear();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.LastBoxText().find("not finite"), std::string::npos) << host.LastBoxText();
    EXPECT_EQ(platform::Archive::ReadFile(path), before);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentTest, FailedSaveLeavesTheOldFileAndSaysSo) {
    TempFolder dir;
    const std::string path = dir.File("model.kov");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const auto before = platform::Archive::ReadFile(path);

    // One shape that cannot be stored is enough to fail the whole save; the file keeps its earlier
    // bytes rather than part of a model.
    doc.objects.push_back(std::make_unique<UnregisteredShape>());
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_EQ(platform::Archive::ReadFile(path), before);
    EXPECT_NE(host.LastBoxText().find(path), std::string::npos) << host.LastBoxText();
    EXPECT_TRUE(doc.IsModified());

    // A folder that does not exist cannot take the file.
    const std::string nowhere = dir.File("missing/model.kov");
    host.boxes.clear();
    // Takes the bad shape out again, which leaves the missing folder as the only cause of the next
    // failure.
    doc.objects.pop_back();
    EXPECT_FALSE(doc.OnSaveDocument(nowhere));
    EXPECT_NE(host.LastBoxText().find(nowhere), std::string::npos) << host.LastBoxText();
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.File(""))) names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"model.kov"}));
    // After two failures the same document still saves, and only this success clears the modified
    // flag.
    EXPECT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, OpeningAMissingFileFailsWithAMessage) {
    TempFolder dir;
    const std::string path = dir.File("absent.kov");
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_NE(host.LastBoxText().find(path), std::string::npos) << host.LastBoxText();
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
    // Even the root from SetUp is gone, so the old contents are not kept when opening fails. A
    // caller needs a new or opened document before using this one again.
    EXPECT_TRUE(doc.groups.empty());
}
