// Shared pieces of the document tests: a new model document under a
// recording host, builders for groups and boxes, views and tool windows
// that log what the document asks of them, and in-memory save and load.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentServices.h"
#include "document/DocumentViews.h"
#include "document/ToolWindowHooks.h"
#include "platform/Archive.h"
#include "platform/RecordingHost.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"
#include "support/TempFolder.h"

// Appends a group under parent (listed among the parent's children) whose
// member 0 is a Frame, as the document's own builders make them.
inline int AddGroup(CKovDoc& doc, int parent, const std::string& name = "Group") {
    auto group = std::make_unique<Group>();
    group->name = name;
    group->parent = static_cast<std::uint16_t>(parent);
    // The new group's index is the list's size before the append. The parent must already be in
    // the list, so a document needs its root before the first call.
    const int g = static_cast<int>(doc.groups.size());
    doc.groups.push_back(std::move(group));
    doc.groups[static_cast<std::size_t>(parent)]->children.push_back(static_cast<std::uint16_t>(g));
    auto frame = std::make_unique<Frame>();
    frame->parentGroup = static_cast<std::uint16_t>(g);
    frame->Regenerate();
    // The frame's object index is also read before its append; read afterwards it would be one too
    // high. Each call therefore adds one object as well as one group, which matters to tests that
    // work with fixed object numbers: two calls on an empty model take objects 0 and 1.
    doc.groups[static_cast<std::size_t>(g)]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
    doc.objects.push_back(std::move(frame));
    return g;
}

// Appends a box with its corner at position in the group's frame.
inline int AddBox(CKovDoc& doc, int group, const Vector& position, const Vector& size = Vector(1, 1, 1)) {
    auto box = std::make_unique<Box>();
    box->size = size;
    box->position = position;
    box->parentGroup = static_cast<std::uint16_t>(group);
    box->Regenerate();
    const int k = static_cast<int>(doc.objects.size());
    // A box under the root is tied to it by parentGroup alone and is not entered in the root's
    // member list. A test that needs a filled list there must set it by hand.
    if (group != 0) doc.groups[static_cast<std::size_t>(group)]->members.push_back(static_cast<std::uint16_t>(k));
    doc.objects.push_back(std::move(box));
    return k;
}

// An Archive built without data stores and one built on bytes loads, so the same Serialize call
// serves both this function and LoadFromBytes.
inline std::vector<std::uint8_t> SaveToBytes(CKovDoc& doc) {
    platform::Archive ar;
    doc.Serialize(ar);
    return ar.Bytes();
}

// Loads into an emptied document, as opening does.
inline void LoadFromBytes(CKovDoc& doc, const std::vector<std::uint8_t>& bytes) {
    // DeleteContents empties the lists but keeps lights, preferences and settings. A test of those
    // should load into a document whose values differ, or a field that was not read back could go
    // unnoticed.
    doc.DeleteContents();
    platform::Archive ar(bytes);
    doc.Serialize(ar);
}

// Reads the stored world position without computing it, so call ResolveGroupTable or UpdateRobot
// after a move and before this. Neither index is checked. Vertex 7 of a box is the corner at its
// position: a box at (1, 1, 1) in a group raised by 4 gives (1, 1, 5).
inline Vector WorldVertex(const CKovDoc& doc, int object, int vertex = 0) {
    return doc.objects[static_cast<std::size_t>(object)]->vertices[static_cast<std::size_t>(vertex)].worldPosition;
}

// The tolerance is absolute and applies to each component on its own. EXPECT rather than ASSERT
// lets one failure report all three components.
inline void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A view that logs each update it is given.
class LoggingView : public DocumentView {
public:
    // Keeps a reference to the caller's log, so the log must outlive the view; the same holds for
    // the logging windows below. Several of them can share one log, which then shows the order of
    // calls across them.
    LoggingView(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Records the name and the hint only, for example "side update 3"; the sender and the extra
    // data are dropped.
    void OnUpdate(DocumentView*, int hint, void*) override { log_.push_back(name_ + " update " + std::to_string(hint)); }
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector&) override {}

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// One tool window of every kind, logging each call as "<name> <call>".
class LoggingWindow : public TransformToolWindow {
public:
    LoggingWindow(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Only logs and does not destroy the object, so a test can keep its windows on the stack and
    // read the log after the document has closed them.
    void DestroyWindow() override { log_.push_back(name_ + " close"); }
    void SetTransform(const Transform&) override { log_.push_back(name_ + " transform"); }

protected:
    std::vector<std::string>& log_;
    std::string name_;
};

// Takes a name because several of the document's window slots hold this kind: joint control, the
// DH table and the Jacobian.
class LoggingRefreshWindow : public RefreshToolWindow {
public:
    LoggingRefreshWindow(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void DestroyWindow() override { log_.push_back(name_ + " close"); }
    void Refresh() override { log_.push_back(name_ + " refresh"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Has a fixed name, as the document has a single slot for it. An empty log after a delete shows
// that the tracker was neither closed nor given a point.
class LoggingTrackWindow : public TrackToolWindow {
public:
    explicit LoggingTrackWindow(std::vector<std::string>& log) : log_(log) {}
    void DestroyWindow() override { log_.push_back("track close"); }
    void AddTrackPoint() override { log_.push_back("track point"); }

private:
    std::vector<std::string>& log_;
};

class LoggingDimensionsWindow : public DimensionsToolWindow {
public:
    explicit LoggingDimensionsWindow(std::vector<std::string>& log) : log_(log) {}
    void DestroyWindow() override { log_.push_back("dimensions close"); }
    void RefreshList() override { log_.push_back("dimensions list"); }

private:
    std::vector<std::string>& log_;
};

class LoggingRobustnessWindow : public RobustnessToolWindow {
public:
    explicit LoggingRobustnessWindow(std::vector<std::string>& log) : log_(log) {}
    void DestroyWindow() override { log_.push_back("robustness close"); }
    // The sample's value is not logged, so a test can count samples but not check them.
    void AddSample(float) override { log_.push_back("robustness sample"); }

private:
    std::vector<std::string>& log_;
};

// For the slots where closing is the one call to watch: linkage, peripheral input and program
// observer.
class LoggingPlainWindow : public ToolWindow {
public:
    LoggingPlainWindow(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void DestroyWindow() override { log_.push_back(name_ + " close"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Services that record the socket start-ups and name the active model.
class RecordingServices : public DocumentServices {
public:
    // Null until a test sets it, so GetActiveModelDoc finds no model by default.
    CKovDoc* active = nullptr;
    int socketStarts = 0;
    CKovDoc* ActiveModelDoc() override { return active; }
    // Counts the request and opens no socket, so the tests need no network. SetUp's new document
    // already accounts for one start.
    void StartPeerSockets(Robot&) override { ++socketStarts; }
};

// A new model document under a recording host and recording services.
class DocumentTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the bodies may rely on
    // the root group and the default materials being present.
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }

    // The order of these members matters. Each scoped installer follows the object it refers to,
    // and doc comes last, so it is built once host and services are in place and destroyed before
    // they go.
    platform::RecordingHost host;
    platform::ScopedHost scopedHost{host};
    RecordingServices services;
    ScopedDocumentServices scopedServices{services};
    CKovDoc doc;
};

// A model with something in every list: a six-joint robot whose groups carry
// frames, drums and a base plate, a tool group, boxes and cylinders in
// groups of their own and under the root, a peripheral device driving a
// group, linkages, dimensions and interference pairs, and settings that
// differ from a new document's.
inline void BuildRichModel(CKovDoc& doc) {
    // Expects a new, empty document, since one reference below is a fixed object number. From that
    // start the groups are the root 0, base 1, links 2 to 7, tool 8, table 9 and slider 10.
    struct Joint {
        float alpha, a, d, theta;
    };
    const Joint joints[6] = {{0, 0, 0, 15}, {-90, 0, 0, -30}, {0, 10, 2, 45}, {-90, 1, 10, 10}, {90, 0, 0, -20}, {-90, 0, 0, 5}};
    const int base = AddGroup(doc, 0, "Base");
    doc.robot.baseGroup = static_cast<std::uint16_t>(base);
    auto plate = std::make_unique<RoundPlate>();
    plate->size = Vector(7.5f, 7.5f, 1.25f);
    plate->cornerRadius = 1.125f;
    plate->position = Vector(0, 0, -2.5f);
    plate->parentGroup = static_cast<std::uint16_t>(base);
    plate->Regenerate();
    // The plate becomes object 1, right after the base frame, which is object 0. The dimension
    // near the end relies on that number.
    doc.groups[static_cast<std::size_t>(base)]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
    doc.objects.push_back(std::move(plate));
    int parent = base;
    for (int i = 0; i < 6; ++i) {
        // Each link's group hangs under the one before, so a joint's motion carries everything
        // further along the arm. After the loop parent is the sixth link's group, and the tool
        // goes under that.
        const int g = AddGroup(doc, parent, "Link " + std::to_string(i + 1));
        auto link = std::make_unique<Link>();
        link->parameters.alpha = joints[i].alpha;
        link->parameters.a = joints[i].a;
        link->parameters.d = joints[i].d;
        link->parameters.theta = joints[i].theta;
        link->SetDefaults();
        link->group = static_cast<std::uint16_t>(g);
        doc.robot.links.push_back(std::move(link));
        auto drum = std::make_unique<Cylinder>();
        drum->diameter = 2.5f;
        drum->length = 2.5f;
        drum->position = Vector(0, 0, -1.25f);
        drum->material = 1;
        drum->parentGroup = static_cast<std::uint16_t>(g);
        drum->Regenerate();
        doc.groups[static_cast<std::size_t>(g)]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
        doc.objects.push_back(std::move(drum));
        parent = g;
    }
    const int tool = AddGroup(doc, parent, "Tool");
    doc.robot.toolGroup = static_cast<std::uint16_t>(tool);
    doc.groups[static_cast<std::size_t>(tool)]->relativeTransform.SetPosition(Vector(10, 0, 0));

    const int table = AddGroup(doc, 0, "Table");
    Transform tablePose(0, 0, 30);
    tablePose.SetPosition(Vector(20, 5, 0));
    doc.groups[static_cast<std::size_t>(table)]->relativeTransform = tablePose;
    AddBox(doc, table, Vector(0, 0, 0), Vector(30, 20, 2));
    // The z of 2 equals the thickness of the table box. The returned index is kept because the
    // dimension below measures from this part.
    const int part = AddBox(doc, table, Vector(5, 5, 2), Vector(3, 4, 5));
    doc.objects[static_cast<std::size_t>(part)]->colour = 0x000080FF;
    doc.objects[static_cast<std::size_t>(part)]->material = 8;
    auto can = std::make_unique<Cylinder>();
    can->diameter = 4;
    can->length = 6;
    can->facetCount = 12;
    can->position = Vector(-15, 10, 0);
    can->orientation = Vector(0, 10, 20);
    doc.objects.push_back(std::move(can));
    // The pointer can was emptied by the move, so the mesh has to be built through the list. Like
    // a root box from AddBox, the cylinder joins no member list.
    doc.objects.back()->Regenerate();
    const int slider = AddGroup(doc, table, "Slider");
    AddBox(doc, slider, Vector(1, 1, 1), Vector(2, 2, 2));

    auto device = std::make_unique<PeripheralActuator>();
    device->name = "Conveyor";
    device->value = 2.5f;
    // Both sides of the tie are filled in: the device lists the slider group, and the group
    // carries its own channel and scale.
    device->groups.push_back(static_cast<std::uint16_t>(slider));
    doc.peripherals.push_back(std::move(device));
    doc.groups[static_cast<std::size_t>(slider)]->peripheral.channel = 1;
    doc.groups[static_cast<std::size_t>(slider)]->peripheral.scale = 2.0f;

    auto linkage = std::make_unique<Linkage>();
    linkage->name = "Rod";
    linkage->groupA = static_cast<std::uint16_t>(table);
    linkage->groupB = static_cast<std::uint16_t>(tool);
    doc.linkages.push_back(std::move(linkage));
    auto dimension = std::make_unique<Dimension>();
    dimension->name = "Reach";
    dimension->objectA = static_cast<std::uint16_t>(part);
    // Object 1 is the base plate, so the dimension runs from a part on the table to the robot's
    // foot.
    dimension->objectB = 1;
    doc.dimensions.push_back(std::move(dimension));
    auto pair = std::make_unique<Interference>();
    pair->groupA = static_cast<std::uint16_t>(tool);
    pair->groupB = static_cast<std::uint16_t>(table);
    pair->clearance = 0.25f;
    doc.interferences.push_back(std::move(pair));

    // A new document has only light 0 on, so switching on light 1 makes a difference that a file
    // must carry.
    doc.lights[1].on = 1;
    doc.lights[1].diffuse = 0x00204080;
    doc.interferenceChecking = 1;
    doc.highlightFirstInterference = 1;
    doc.fieldOfView = 35.0f;
    // Sets the stored value only. The timer keeps its old period, because ApplyUpdatePeriod is not
    // called.
    doc.updatePeriod = 0.25f;
    doc.preferences.whiteBackground = 1;
    doc.preferences.facetIncrement = 4;
    // The groups below the linkage follow one resolution later.
    doc.UpdateRobot();
    // With one call alone, the next resolution could still shift those groups, and a test
    // comparing poses before and after would see a change it did not cause.
    doc.UpdateRobot();
}
