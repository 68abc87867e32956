/*
 * Checks what happens when a document is brought up to date: group poses are resolved from the
 * tree, peripherals and linkages move groups, dimensions are measured, and windows, the robot peer
 * and views are told. The tests build a small scene, call ResolveGroupTable, UpdateRobot, Redraw
 * or FlushPendingUpdate, and read back poses, vertices, flags and log lines. Recording objects
 * append to a log shared within the test, so the order of calls is checked as well as their
 * number.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "foundation/FloatArray.h"
#include "robot/PeerLink.h"

namespace {

// Axis k (0 = x, 1 = y, 2 = z) of a transform's rotation.
Vector Axis(const Transform& t, int k) { return Vector(t.m[0][k], t.m[1][k], t.m[2][k]); }

Vector Origin(const Transform& t) { return Vector(t.m[0][3], t.m[1][3], t.m[2][3]); }

void ExpectSameTransform(const Transform& actual, const Transform& expected) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-5f) << i << "," << j;
}

int AddLinkage(CKovDoc& doc, int a, int b) {
    auto linkage = std::make_unique<Linkage>();
    linkage->groupA = static_cast<std::uint16_t>(a);
    linkage->groupB = static_cast<std::uint16_t>(b);
    doc.linkages.push_back(std::move(linkage));
    return static_cast<int>(doc.linkages.size()) - 1;
}

// Turns each call into one log line, with joint values logged by count: two links give "joints 2".
// The log is held by reference and has to outlive the peer.
class LoggingPeer : public PeerLink {
public:
    explicit LoggingPeer(std::vector<std::string>& log) : log_(log) {}
    void SendStatus(std::uint16_t, std::uint16_t) override { log_.push_back("status"); }
    void SendRobotDescription(const Robot&) override { log_.push_back("description"); }
    void SendJointValues(const FloatArray& joints) override {
        log_.push_back("joints " + std::to_string(joints.GetSize()));
    }

private:
    std::vector<std::string>& log_;
};

// A host whose message box, like a real one, runs events while it is open:
// here one more update of the document arrives during the box.
class ReentrantHost : public platform::RecordingHost {
public:
    CKovDoc* doc = nullptr;
    platform::Answer MessageBox(const std::string& text, const std::string& caption, platform::Buttons buttons,
                                platform::Icon icon) override {
        // The box is recorded before the nested update runs, so a second box raised by that update
        // would be counted after this one.
        const platform::Answer answer = RecordingHost::MessageBox(text, caption, buttons, icon);
        if (doc != nullptr) doc->UpdateRobot();
        return answer;
    }
};

}  // namespace

// ---------------------------------------------------------------- the group tree

TEST_F(DocumentTest, GroupsFollowTheirParentsWhateverTheListOrder) {
    // Listed grandchild first: 1 under 2, 2 under 3, 3 under the root.
    for (int i = 0; i < 3; ++i) doc.groups.push_back(std::make_unique<Group>());
    // The root already sits at index 0, so the new groups are 1 to 3, and group 3 stays under the
    // root by its default parent. Resolving in list order would place group 1 before its ancestors
    // were known.
    doc.groups[1]->parent = 2;
    doc.groups[2]->parent = 3;
    doc.groups[1]->relativeTransform.SetPosition(Vector(1, 0, 0));
    doc.groups[2]->relativeTransform = Transform(0, 0, 90);
    const int box = AddBox(doc, 1, Vector(0, 0, 0));
    doc.ResolveGroupTable();
    // Group 2 turns 90 degrees about z, which takes the offset (1, 0, 0) of group 1 to (0, 1, 0).
    // Vertex 7 of the box lies at the origin of group 1.
    ExpectNear(WorldVertex(doc, box, 7), Vector(0, 1, 0));

    doc.groups[3]->relativeTransform.SetPosition(Vector(0, 0, 5));
    // Only group 3 is marked, yet the box two levels further down has to rise by 5: a change
    // reaches descendants whose own flags are not set.
    doc.groups[3]->changed = 1;
    doc.ResolveGroupTable();
    ExpectNear(WorldVertex(doc, box, 7), Vector(0, 1, 5));
    for (std::size_t g = 1; g < doc.groups.size(); ++g) EXPECT_EQ(doc.groups[g]->changed, 0) << g;
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(DocumentTest, ParentCycleIsReportedAtEveryUpdateAndMovesNothing) {
    ReentrantHost reentrant;
    platform::ScopedHost scoped(reentrant);
    const int g1 = AddGroup(doc, 0);
    const int g2 = AddGroup(doc, g1);
    const int box = AddBox(doc, g2, Vector(2, 0, 0));
    doc.ResolveGroupTable();
    const Vector before = WorldVertex(doc, box, 7);

    doc.AttachGroup(g1, g2);  // below its own child
    // This move is left pending. If part of the cycle were resolved in spite of the error, the box
    // vertex would leave the position noted before.
    doc.groups[static_cast<std::size_t>(g2)]->relativeTransform.SetPosition(Vector(0, 0, 9));
    doc.groups[static_cast<std::size_t>(g2)]->changed = 1;
    // From here on an open box starts another update. Without a guard against re-entry, that
    // update would meet the same cycle and open a box of its own, and so on without end.
    reentrant.doc = &doc;
    for (int update = 1; update <= 2; ++update) {
        doc.UpdateRobot();
        // The update that arrived while the box was open showed none of its own.
        ASSERT_EQ(reentrant.boxes.size(), static_cast<std::size_t>(update));
        EXPECT_EQ(reentrant.boxes.back().text, "Loop Encountered while parsing\nthe Group Table!");
        EXPECT_EQ(reentrant.boxes.back().icon, platform::Icon::Warning);
        ExpectNear(WorldVertex(doc, box, 7), before);
    }

    // Once the cycle is gone the groups resolve again.
    reentrant.doc = nullptr;
    doc.AttachGroup(g1, 0);
    doc.ResolveGroupTable();
    EXPECT_EQ(reentrant.boxes.size(), 2u);
}

TEST_F(DocumentTest, PendingPeripheralValueMovesItsGroups) {
    const int g = AddGroup(doc, 0);
    Group& group = *doc.groups[static_cast<std::size_t>(g)];
    group.peripheral.channel = 1;
    group.peripheral.component = PeripheralControl::kZ;
    group.peripheral.scale = 2.0f;
    group.peripheral.offset = 1.0f;
    auto device = std::make_unique<PeripheralActuator>();
    // The z offset is value * scale + offset, here 3 * 2 + 1 = 7. A new device is applied at the
    // first resolution without being marked pending here.
    device->value = 3.0f;
    device->groups = {static_cast<std::uint16_t>(g)};
    doc.peripherals.push_back(std::move(device));
    const int box = AddBox(doc, g, Vector(0, 0, 0));

    doc.ResolveGroupTable();
    ExpectNear(WorldVertex(doc, box, 7), Vector(0, 0, 7));
    EXPECT_EQ(doc.peripherals[0]->pending, 0);
    // A value that is not pending is not applied again.
    doc.peripherals[0]->value = 10.0f;
    // Applying the new value would give 10 * 2 + 1 = 21, so a z still at 7 shows that the pending
    // flag triggers the move.
    doc.ResolveGroupTable();
    ExpectNear(WorldVertex(doc, box, 7), Vector(0, 0, 7));
}

// ---------------------------------------------------------------- linkages

TEST_F(DocumentTest, LinkageTurnsItsGroupsTowardsEachOther) {
    const int a = AddGroup(doc, 0);
    const int b = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(b)]->relativeTransform.SetPosition(Vector(0, 0, 5));
    AddLinkage(doc, a, b);
    doc.ResolveGroupTable();

    const Transform& worldA = doc.groups[static_cast<std::size_t>(a)]->worldTransform;
    const Transform& worldB = doc.groups[static_cast<std::size_t>(b)]->worldTransform;
    // The expected x axis is the direction from a to b crossed with the auxiliary direction: (0,
    // 0, 1) x (1, 2, 3) = (-2, 1, 0), whose length is sqrt(5). Both groups share this x axis while
    // their z axes point at each other, so their y axes are opposed.
    const float k = 1.0f / std::sqrt(5.0f);
    ExpectNear(Axis(worldA, 0), Vector(-2 * k, k, 0));
    ExpectNear(Axis(worldA, 2), Vector(0, 0, 1));
    ExpectNear(Axis(worldB, 0), Vector(-2 * k, k, 0));
    ExpectNear(Axis(worldB, 2), Vector(0, 0, -1));
    ExpectNear(Origin(worldA), Vector(0, 0, 0));
    ExpectNear(Origin(worldB), Vector(0, 0, 5));
    // Under the root the relative pose is the world pose.
    ExpectSameTransform(doc.groups[static_cast<std::size_t>(a)]->relativeTransform, worldA);
    ExpectSameTransform(doc.groups[static_cast<std::size_t>(b)]->relativeTransform, worldB);
}

TEST_F(DocumentTest, LinkageWithoutAUsableDirectionKeepsARotation) {
    // Groups at one point give no direction; a line along the auxiliary
    // direction (1, 2, 3) takes another. Either way the axes stay a rotation
    // and the boxes below keep their size.
    const struct {
        const char* name;
        Vector offsetOfB;
        bool rotationKept;
    } cases[] = {
        {"same origin", Vector(0, 0, 0), true},
        {"along the auxiliary direction", Vector(1, 2, 3), false},
        {"against the auxiliary direction", Vector(-2, -4, -6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document. Groups are cut back to the root, and objects and linkages
        // go too because they name groups by index.
        doc.groups.resize(1);
        doc.objects.clear();
        doc.linkages.clear();
        const int a = AddGroup(doc, 0);
        const int b = AddGroup(doc, 0);
        const Transform turned(0, 0, 30);
        doc.groups[static_cast<std::size_t>(a)]->relativeTransform = turned;
        doc.groups[static_cast<std::size_t>(b)]->relativeTransform.SetPosition(c.offsetOfB);
        const int box = AddBox(doc, a, Vector(0, 0, 0));
        AddLinkage(doc, a, b);
        doc.ResolveGroupTable();

        const Transform& worldA = doc.groups[static_cast<std::size_t>(a)]->worldTransform;
        if (c.rotationKept) ExpectSameTransform(worldA, turned);
        // The cross product of parallel vectors is zero, so taking (1, 2, 3) as auxiliary for
        // these lines would give axes of length 0 and collapse the box, which the edge check below
        // would notice as well.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Axis(worldA, i).Length(), 1.0f, 1e-5f) << i;
            EXPECT_NEAR(Axis(doc.groups[static_cast<std::size_t>(b)]->worldTransform, i).Length(), 1.0f, 1e-5f) << i;
        }
        Vector edge = WorldVertex(doc, box, 7);
        edge.Subtract(WorldVertex(doc, box, 0));
        EXPECT_GT(edge.Length(), 0.5f);
    }
}

TEST_F(DocumentTest, LinkageNamingTheRootIsSkipped) {
    const int b = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(b)]->relativeTransform.SetPosition(Vector(0, 3, 0));
    // The root is tried in both places. Had either linkage been followed, b would have been turned
    // to face along y instead of keeping its unrotated pose.
    AddLinkage(doc, 0, b);
    AddLinkage(doc, b, 0);
    doc.ResolveGroupTable();
    Transform expected;
    expected.SetPosition(Vector(0, 3, 0));
    ExpectSameTransform(doc.groups[static_cast<std::size_t>(b)]->worldTransform, expected);
}

TEST_F(DocumentTest, GroupsBelowALinkageFollowAtTheNextResolution) {
    const int parent = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(parent)]->relativeTransform = Transform(0, 0, 30);
    const int a = AddGroup(doc, parent);
    doc.groups[static_cast<std::size_t>(a)]->relativeTransform.SetPosition(Vector(4, 0, 0));
    const int b = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(b)]->relativeTransform.SetPosition(Vector(0, 6, 2));
    const int below = AddGroup(doc, a);
    doc.groups[static_cast<std::size_t>(below)]->relativeTransform.SetPosition(Vector(0, 0, 1));
    const int box = AddBox(doc, below, Vector(0, 0, 0));
    AddLinkage(doc, a, b);

    // This pass turns a to face b. The group below a is expected to have followed only after the
    // second pass, so it is not checked yet.
    doc.ResolveGroupTable();
    const Group& A = *doc.groups[static_cast<std::size_t>(a)];
    // A's relative rotation is taken against its parent, its offset stays.
    Transform rebuilt;
    // World pose is the parent's world pose times the relative pose. The parent is turned by 30
    // degrees, so storing a's world rotation as its relative one would fail here.
    rebuilt.Product(doc.groups[static_cast<std::size_t>(parent)]->worldTransform, A.relativeTransform);
    ExpectSameTransform(rebuilt, A.worldTransform);
    ExpectNear(Origin(A.relativeTransform), Vector(4, 0, 0));

    doc.ResolveGroupTable();
    Transform expected;
    expected.Product(A.worldTransform, doc.groups[static_cast<std::size_t>(below)]->relativeTransform);
    ExpectSameTransform(doc.groups[static_cast<std::size_t>(below)]->worldTransform, expected);
    ExpectNear(WorldVertex(doc, box, 7), Origin(expected));
    ExpectNear(Axis(A.worldTransform, 2), Axis(expected, 2));
}

// ---------------------------------------------------------------- dimensions

TEST_F(DocumentTest, DimensionsMeasureBetweenFirstVertices) {
    const int g = AddGroup(doc, 0);
    doc.groups[static_cast<std::size_t>(g)]->relativeTransform.SetPosition(Vector(0, 0, 10));
    const int a = AddBox(doc, 0, Vector(1, 0, 0));
    const int b = AddBox(doc, g, Vector(0, 2, 0));
    doc.objects.push_back(std::make_unique<Box>());  // never built: no vertex
    const int empty = static_cast<int>(doc.objects.size()) - 1;
    // The second dimension names the box without vertices. Its preset (7, 7, 7) has to survive
    // exactly, which shows that it is skipped and not set to zero.
    for (auto [first, second] : {std::pair{a, b}, std::pair{a, empty}}) {
        auto d = std::make_unique<Dimension>();
        d->objectA = static_cast<std::uint16_t>(first);
        d->objectB = static_cast<std::uint16_t>(second);
        d->measured = Vector(7, 7, 7);
        doc.dimensions.push_back(std::move(d));
    }
    std::vector<std::string> log;
    LoggingDimensionsWindow window(log);
    doc.dimensionsWindow = &window;

    // Measured is the vertex of objectB minus that of objectA in world coordinates. The corner
    // offset is equal in both boxes and cancels, leaving (0, 2, 10) - (1, 0, 0) = (-1, 2, 10).
    doc.ResolveGroupTable();
    // Vertex 0 of a box is its corner (0, Y, Z).
    ExpectNear(doc.dimensions[0]->measured, Vector(-1, 2, 10));
    ExpectNear(doc.dimensions[1]->measured, Vector(7, 7, 7), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"dimensions list"}));
    // The window is a local that the document outlives, so the pointer is cleared first.
    doc.dimensionsWindow = nullptr;
}

// ---------------------------------------------------------------- robot, windows and peer

TEST_F(DocumentTest, UpdateWritesDirtyLinksAndTellsTheToolWindows) {
    const int g = AddGroup(doc, 0);
    auto link = std::make_unique<Link>();
    // The link moves its group by 3 along the unturned x axis and turns it 90 degrees about z: the
    // box at (1, 0, 0) goes to (0, 1, 0) and then to (3, 1, 0).
    link->parameters.a = 3.0f;
    link->parameters.theta = 90.0f;
    link->group = static_cast<std::uint16_t>(g);
    doc.robot.links.push_back(std::move(link));
    doc.robot.toolGroup = static_cast<std::uint16_t>(g);
    const int box = AddBox(doc, g, Vector(1, 0, 0));

    std::vector<std::string> log;
    LoggingWindow tool(log, "tool");
    LoggingRefreshWindow joints(log, "joints"), dh(log, "dh"), jacobian(log, "jacobian");
    LoggingTrackWindow track(log);
    LoggingDimensionsWindow dimensions(log);
    LoggingRobustnessWindow robustness(log);
    doc.robotToolWindow = &tool;
    doc.jointControlWindow = &joints;
    doc.trackGroupWindow = &track;
    doc.dhTableWindow = &dh;
    doc.jacobianWindow = &jacobian;
    doc.dimensionsWindow = &dimensions;
    doc.robustnessWindow = &robustness;

    // A trial brings the model up to date and tells nobody.
    doc.UpdateRobot(RobotUpdate::Trial);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(doc.robot.links[0]->dirty, 0);
    ExpectNear(WorldVertex(doc, box, 7), Vector(3, 1, 0));

    // The trial has already cleared dirty, and the windows are still told: this depends on the
    // kind of update, not on a changed link. Comparing the whole log also fixes the order.
    doc.UpdateRobot();
    EXPECT_EQ(log, (std::vector<std::string>{"dimensions list", "robustness sample", "tool transform", "joints refresh",
                                             "track point", "dh refresh", "jacobian refresh"}));
    doc.DeleteContents();  // closes the windows before they go
}

TEST_F(DocumentTest, JointValuesFromThePeerAreNotEchoedBack) {
    for (int i = 0; i < 2; ++i) doc.robot.links.push_back(std::make_unique<Link>());
    std::vector<std::string> log;
    doc.robot.peer = std::make_unique<LoggingPeer>(log);

    doc.UpdateRobot();
    EXPECT_TRUE(log.empty());  // no peer connected

    doc.robot.peerConnected = 1;
    doc.robot.jointEcho = 0;  // values just arrived from the peer
    // With jointEcho at 0 this update holds the joint values back once and sets the flag to 1
    // again, so the next ordinary update sends them.
    doc.UpdateRobot();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(doc.robot.jointEcho, 1);
    doc.UpdateRobot(RobotUpdate::Trial);
    EXPECT_TRUE(log.empty());
    doc.UpdateRobot();
    EXPECT_EQ(log, (std::vector<std::string>{"joints 2"}));
}

// ---------------------------------------------------------------- redraw and deferred update

TEST_F(DocumentTest, RedrawUpdatesEveryViewButTheSender) {
    std::vector<std::string> log;
    LoggingView first(log, "first"), second(log, "second"), third(log, "third");
    doc.AddView(&first);
    doc.AddView(&second);
    doc.AddView(&third);
    doc.AddView(&second);  // listed once
    // Only second may be called: first is passed as the sender, third is gone again, and the
    // repeated AddView must not earn second two calls.
    doc.RemoveView(&third);
    const int box = AddBox(doc, 0, Vector(0, 0, 0));
    doc.UpdateRobot();
    EXPECT_NE(doc.objects[static_cast<std::size_t>(box)]->flags & Blob::kChanged, 0);
    // Set by hand so that Redraw can be seen to clear it, as it clears the kChanged flag that the
    // update left on the box.
    doc.updatePending = 1;
    const int pumps = host.pumpCount;

    doc.Redraw(&first, 4, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"second update 4"}));
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(box)]->flags & Blob::kChanged, 0);
    EXPECT_EQ(doc.updatePending, 0);
    EXPECT_EQ(host.pumpCount, pumps + 1);
}

TEST_F(DocumentTest, FlushingUpdatesAndRedrawsOnlyWhenPending) {
    std::vector<std::string> log;
    LoggingView view(log, "view");
    doc.AddView(&view);
    doc.FlushPendingUpdate();
    EXPECT_TRUE(log.empty());

    // The flush redraws with hint 0 and leaves out no view as sender. It also clears the flag, so
    // the flush after it adds no line.
    doc.SetUpdatePending();
    doc.FlushPendingUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"view update 0"}));
    EXPECT_EQ(doc.updatePending, 0);
    doc.FlushPendingUpdate();
    EXPECT_EQ(log.size(), 1u);
}
