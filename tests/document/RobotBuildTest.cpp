// The robot's stick figure, the robot generator, rebuilding the robot's
// objects, and inserting and removing links.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "support/RobotGeneratorServices.h"

namespace {

// Answers the robot generator's dialog.
// The generator's answer, after checking the dialog was seeded with its defaults.
class GeneratorServices : public RobotGeneratorServices {
public:
    // False stands for a cancelled dialog. The value persists between calls, so a test that runs
    // several cases sets it for each one.
    bool ok = true;
    // Both arguments arrive holding the dialog's defaults, so they are checked before the base
    // class puts the test's answer into them. The result comes from ok alone, which lets a case
    // cancel while its numbers are still valid.
    bool AskRobotGenerator(int& n, float& l) override {
        EXPECT_EQ(n, 6);
        EXPECT_EQ(l, 10.0f);
        RobotGeneratorServices::AskRobotGenerator(n, l);
        return ok;
    }
};

class RobotBuildTest : public DocumentTest {
protected:
    // Runs the generator with a prepared answer. It leaves ok as the test last set it and does not
    // clear the document, so a second call meets the robot built by the first.
    void Generate(int joints, float length) {
        generator.joints = joints;
        generator.linkLength = length;
        doc.RobotGenerator();
    }
    // The index is not checked. Look groups up afresh after a regeneration: deleting groups shifts
    // the later ones down, so an old index may name another group.
    const Group& G(int g) const { return *doc.groups[static_cast<std::size_t>(g)]; }
    // The objects of group g but its frame.
    std::vector<const Blob*> Parts(int g) const {
        std::vector<const Blob*> out;
        const std::vector<std::uint16_t>& members = G(g).members;
        // Members are indices into doc.objects, and the first one is the group's frame, hence the
        // start at 1. A group without members gives an empty list. The pointers do not own the
        // objects and last only as long as the document keeps them.
        for (std::size_t m = 1; m < members.size(); ++m) out.push_back(doc.objects[members[m]].get());
        return out;
    }

    GeneratorServices generator;
    // Declared after generator because it is bound to it: members are built in order and destroyed
    // in reverse, so generator outlives this registration.
    ScopedDocumentServices scopedGenerator{generator};
};

Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

// Where the object's own z axis points, in its group's frame.
Vector AxisOf(const Blob& object) {
    Vector z;
    // Turns the unit z vector by the object's three orientation angles. A cylinder's length runs
    // along its own z axis, so for a link's bar this is the direction in which it points.
    Transform(object.orientation.x, object.orientation.y, object.orientation.z).RotateVector(Vector(0, 0, 1), z);
    return z;
}

TEST_F(RobotBuildTest, GeneratorBuildsThreeJointsOfLengthTen) {
    std::vector<std::string> log;
    LoggingView view(log, "view");
    // The view is attached only around the generation, so the log holds just what that call sends.
    // It must be detached again because it is a local that dies before the fixture's document.
    doc.AddView(&view);
    Generate(3, 10.0f);
    doc.RemoveView(&view);
    EXPECT_EQ(generator.asked, 1);

    ASSERT_EQ(doc.robot.links.size(), 3u);
    // A link's a is the step from the previous frame to its own, so the first link, sitting on the
    // base, has 0. The length of the last link is carried by the tool's transform instead, which
    // is checked further down.
    const float expectedA[] = {0, 10, 10};
    for (std::size_t i = 0; i < 3; ++i) {
        const LinkParameters& p = doc.robot.links[i]->parameters;
        EXPECT_EQ(p.a, expectedA[i]);
        EXPECT_EQ(p.alpha, 0.0f);
        EXPECT_EQ(p.d, 0.0f);
        EXPECT_EQ(p.theta, 15.0f);
        EXPECT_TRUE(p.IsRevolute());
        // Group 0 is the root and group 1 the base, so link i lands in group i + 2 and the tool
        // follows in group 5.
        EXPECT_EQ(doc.robot.links[i]->group, i + 2);
    }
    const char* names[] = {"WORLD", "Base", "Link 1", "Link 2", "Link 3", "Tool"};
    ASSERT_EQ(doc.groups.size(), 6u);
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(names[g]);
        EXPECT_EQ(G(g).name, names[g]);
        // The root has no parent to compare and is not expected to hold a frame.
        if (g == 0) continue;
        EXPECT_EQ(G(g).parent, g - 1);
        const auto* frame = dynamic_cast<const Frame*>(doc.objects[G(g).members.at(0)].get());
        ASSERT_NE(frame, nullptr);
        ExpectNear(frame->axisLengths, Vector(2.5f, 2.5f, 2.5f));
    }
    EXPECT_EQ(doc.robot.baseGroup, 1);
    EXPECT_EQ(doc.robot.toolGroup, 5);

    ASSERT_EQ(Parts(1).size(), 1u);
    // A cast to a reference throws std::bad_cast on the wrong type, which fails the test before
    // any field is read.
    const auto& plate = dynamic_cast<const RoundPlate&>(*Parts(1)[0]);
    // Sizes derive from a quarter of the link length, here r = 2.5: the plate is 3r wide and r/2
    // thick. Its underside lies at z = -2.5, so its top is at -1.25, just where the first drum
    // begins.
    ExpectNear(plate.size, Vector(7.5f, 7.5f, 1.25f));
    EXPECT_FLOAT_EQ(plate.cornerRadius, 1.125f);
    ExpectNear(plate.position, Vector(0, 0, -2.5f));
    EXPECT_EQ(plate.colour, 0x00FF0000u);

    for (int g = 2; g <= 4; ++g) {
        SCOPED_TRACE(names[g]);
        const std::vector<const Blob*> parts = Parts(g);
        ASSERT_EQ(parts.size(), 2u);
        const auto& drum = dynamic_cast<const Cylinder&>(*parts[0]);
        EXPECT_FLOAT_EQ(drum.diameter, 2.5f);
        EXPECT_FLOAT_EQ(drum.length, 2.5f);
        // A cylinder's position is the centre of one end, so a drum of length 2.5 starting at
        // -1.25 reaches +1.25 and is centred on the joint's origin.
        ExpectNear(drum.position, Vector(0, 0, -1.25f));
        EXPECT_EQ(drum.material, 1);
        const auto& bar = dynamic_cast<const Cylinder&>(*parts[1]);
        EXPECT_FLOAT_EQ(bar.diameter, 1.25f);
        EXPECT_FLOAT_EQ(bar.length, 10.0f);
        ExpectNear(bar.position, Vector(0, 0, 0));
        EXPECT_EQ(bar.material, 0);
        ExpectNear(AxisOf(bar), Vector(1, 0, 0));
        // The bar ends at the origin of the next frame, the last one at the tool's.
        Vector end;
        G(g).worldTransform.TransformPoint(Vector(10, 0, 0), end);
        ExpectNear(end, Position(G(g + 1).worldTransform));
    }
    ExpectNear(Position(G(5).relativeTransform), Vector(10, 0, 0));
    EXPECT_TRUE(Parts(5).empty());
    EXPECT_EQ(doc.typicalLinkLength, 10.0f);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(log, std::vector<std::string>{"view update 4"});
}

TEST_F(RobotBuildTest, GeneratorSizesTheObjectsFromTheLengthAsked) {
    struct Case {
        int joints;
        float length;
        float r;  // frame size, drum diameter and length
    };
    const Case cases[] = {{1, 10.0f, 2.5f}, {2, 4.0f, 1.0f}, {6, 100.0f, 25.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joints);
        // Each case needs an empty document, since the generator refuses to run when a robot
        // exists.
        ASSERT_TRUE(doc.OnNewDocument());
        Generate(c.joints, c.length);
        ASSERT_EQ(doc.robot.links.size(), static_cast<std::size_t>(c.joints));
        for (const auto& link : doc.robot.links) {
            const std::vector<const Blob*> parts = Parts(link->group);
            ASSERT_EQ(parts.size(), 2u);  // every link reaches the next frame or the tool
            // The static casts rely on the order of the parts, drum first and bar second. For
            // length 4 the drum is 1 across and the bar 0.5.
            EXPECT_FLOAT_EQ(static_cast<const Cylinder&>(*parts[0]).diameter, c.r);
            EXPECT_FLOAT_EQ(static_cast<const Cylinder&>(*parts[1]).length, c.length);
            EXPECT_FLOAT_EQ(static_cast<const Cylinder&>(*parts[1]).diameter, 0.5f * c.r);
        }
        ExpectNear(static_cast<const RoundPlate&>(*Parts(doc.robot.baseGroup)[0]).size,
                   Vector(3 * c.r, 3 * c.r, 0.5f * c.r));
    }
}

TEST_F(RobotBuildTest, GeneratorBuildsNothingWithoutAUsableAnswer) {
    struct Case {
        const char* what;
        bool ok;
        int joints;
        float length;
    };
    const Case cases[] = {
        {"cancelled", false, 6, 10.0f},
        {"no joint", true, 0, 10.0f},
        {"51 joints", true, 51, 10.0f},
        {"negative length", true, 3, -1.0f},
        {"length past the range", true, 3, 2000000.0f},
        {"length not a number", true, 3, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.OnNewDocument());
        // Set on every pass, because the first case leaves it false and would otherwise cancel all
        // the later ones.
        generator.ok = c.ok;
        Generate(c.joints, c.length);
        EXPECT_TRUE(doc.robot.links.empty());
        // Only the root group remains, so a refused answer leaves no half-built base or tool
        // behind.
        EXPECT_EQ(doc.groups.size(), 1u);
        EXPECT_TRUE(doc.objects.empty());
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(RobotBuildTest, GeneratorRefusesAModelThatHasARobot) {
    Generate(2, 5.0f);
    // The first generation marked the document as modified. Clearing the flag lets the last check
    // show that the refused attempt changed nothing.
    doc.SetModifiedFlag(false);
    const std::size_t groups = doc.groups.size(), objects = doc.objects.size();
    // The count starts again from zero, so finding it still zero proves that the refusal comes
    // before the dialog is shown.
    generator.asked = 0;
    Generate(6, 10.0f);
    EXPECT_EQ(host.LastBoxText(), "A Robot already exists!");
    EXPECT_EQ(host.boxes.back().buttons, platform::Buttons::Ok);
    EXPECT_EQ(generator.asked, 0);
    EXPECT_EQ(doc.robot.links.size(), 2u);
    EXPECT_EQ(doc.groups.size(), groups);
    EXPECT_EQ(doc.objects.size(), objects);
    EXPECT_FALSE(doc.IsModified());
}

// The bar of each link points from its frame to the next frame, or to the
// tool after the last link; a link whose next frame is its own gets none.
TEST_F(RobotBuildTest, LinkBarsPointAtTheNextFrame) {
    struct Case {
        const char* what;
        std::vector<LinkParameters> links;
        Vector tool;
    };
    auto dh = [](float alpha, float a, float d) {
        LinkParameters p;
        p.alpha = alpha;
        p.a = a;
        p.d = d;
        return p;
    };
    const Case cases[] = {
        {"along x", {dh(0, 0, 0)}, Vector(10, 0, 0)},
        {"along z", {dh(0, 0, 0)}, Vector(0, 0, 5)},
        {"along the auxiliary direction", {dh(0, 0, 0)}, Vector(1, 2, 3)},
        {"against y", {dh(0, 0, 0)}, Vector(0, -4, 0)},
        {"tool on the last frame", {dh(0, 0, 0)}, Vector(0, 0, 0)},
        {"twisted chain", {dh(0, 0, 0), dh(-90, 3, 4), dh(45, 0, -6)}, Vector(2, 0, 1)},
        {"next frame on this one", {dh(0, 0, 0), dh(30, 0, 0)}, Vector(7, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.OnNewDocument());
        for (const LinkParameters& p : c.links) {
            doc.robot.links.push_back(std::make_unique<Link>());
            doc.robot.links.back()->parameters = p;
        }
        doc.typicalLinkLength = 8.0f;
        Transform tool;
        // The tool's position is relative to the last link's frame, so it serves as the end point
        // of the last bar.
        tool.SetPosition(c.tool);
        doc.BuildDefaultRobotObjects(tool, 0);
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            SCOPED_TRACE(i);
            Vector v = c.tool;
            // The parameters of link i + 1 place its frame relative to link i, so they give the
            // vector this bar must span. In the twisted chain the second link has a = 3 and d = 4
            // at right angles, which makes the first bar 5 long.
            if (i + 1 < c.links.size()) v = Position(Transform(c.links[i + 1]));
            const std::vector<const Blob*> parts = Parts(doc.robot.links[i]->group);
            // Comparing with exactly zero works because a link with a and d both 0 only rotates:
            // the 30 degree twist in the last case moves nothing. Such a vector has no direction
            // to point a bar along or to normalize.
            if (v.Length() == 0.0f) {
                EXPECT_EQ(parts.size(), 1u);  // the drum alone
                continue;
            }
            ASSERT_EQ(parts.size(), 2u);
            const auto& bar = static_cast<const Cylinder&>(*parts[1]);
            EXPECT_FLOAT_EQ(bar.length, v.Length());
            // The thickness follows the typical length of 8, an eighth of it, and not the length
            // of the bar itself.
            EXPECT_FLOAT_EQ(bar.diameter, 1.0f);
            Vector u = v;
            u.Normalize();
            ExpectNear(AxisOf(bar), u);
        }
        ExpectNear(Position(G(doc.robot.toolGroup).relativeTransform), c.tool);
    }
}

TEST_F(RobotBuildTest, TypicalLengthIsRecomputedWhenAskedOrUnknown) {
    struct Case {
        float stored;
        std::uint8_t recompute;
        float expected;
    };
    // The links' longest a or d is 12.
    const Case cases[] = {{8.0f, 0, 8.0f}, {8.0f, 1, 12.0f}, {0.0005f, 0, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(doc.OnNewDocument());
        // The longest value is negative, so the expected 12 shows that magnitudes are compared.
        // The third case gets 12 although it does not ask for a recomputation, because a stored
        // length as small as 0.0005 counts as unknown.
        for (float a : {3.0f, -12.0f}) {
            doc.robot.links.push_back(std::make_unique<Link>());
            doc.robot.links.back()->parameters.a = a;
            doc.robot.links.back()->parameters.d = 1.0f;
        }
        doc.typicalLinkLength = c.stored;
        doc.BuildDefaultRobotObjects(Transform(), c.recompute);
        EXPECT_EQ(doc.typicalLinkLength, c.expected);
        EXPECT_FLOAT_EQ(static_cast<const Frame&>(*doc.objects[G(doc.robot.baseGroup).members[0]]).axisLengths.x,
                        0.25f * c.expected);
    }
}

TEST_F(RobotBuildTest, RegeneratingReplacesOnlyTheRobotsGroups) {
    Generate(3, 10.0f);
    const int table = AddGroup(doc, 0, "Table");
    AddBox(doc, table, Vector(0, 0, 0), Vector(5, 5, 1));
    const int gripper = AddGroup(doc, doc.robot.toolGroup, "Gripper");
    const int finger = AddBox(doc, gripper, Vector(1, 0, 0));
    // Moves the tool away from the generated (10, 0, 0), so that the later check can tell a
    // preserved tool position from a default one. It stays off the last link's frame, so that link
    // still gets its bar and the object count can match.
    doc.groups[doc.robot.toolGroup]->relativeTransform.SetPosition(Vector(5, 0, 2));
    doc.UpdateRobot();
    const Vector fingerBefore = WorldVertex(doc, finger);
    const std::size_t objectsBefore = doc.objects.size();

    // Groups 1 to 5 go, so Table moves from 6 to 1 and Gripper from 7 to 2, and the new robot is
    // appended from 3 on. The indices taken above are stale from here.
    doc.RegenerateRobotObjects(0);
    std::vector<std::string> names;
    for (const auto& g : doc.groups) names.push_back(g->name);
    EXPECT_EQ(names, (std::vector<std::string>{"WORLD", "Table", "Gripper", "Base", "Link 1", "Link 2", "Link 3",
                                               "Tool"}));
    EXPECT_EQ(doc.objects.size(), objectsBefore);
    EXPECT_EQ(doc.robot.baseGroup, 3);
    EXPECT_EQ(doc.robot.toolGroup, 7);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(doc.robot.links[i]->group, i + 4);
    ExpectNear(Position(G(7).relativeTransform), Vector(5, 0, 2));
    // The table kept its box; the gripper fell to the root where it was.
    EXPECT_EQ(G(1).members.size(), 2u);
    EXPECT_EQ(G(2).parent, 0);
    // Marking every link dirty makes the update work from the link parameters again, so the finger
    // is checked against a recomputed robot and not against leftover transforms.
    for (auto& link : doc.robot.links) link->dirty = 1;
    doc.UpdateRobot();
    // The finger's object index is read again from its group, since removing the old robot's
    // objects renumbers the rest.
    const int movedFinger = G(2).members[1];
    ExpectNear(WorldVertex(doc, movedFinger), fingerBefore);
}

TEST_F(RobotBuildTest, RegeneratingNeverDeletesTheRootOrAGroupTwice) {
    Generate(3, 10.0f);
    const int table = AddGroup(doc, 0, "Table");
    AddBox(doc, table, Vector(0, 0, 0));
    // A damaged robot: one link on the root, two sharing a group.
    doc.robot.links[0]->group = 0;
    // The robot now names groups 1, 0, 3, 3 and 5. Deleting 3 twice would remove whichever group
    // had moved into its place, and deleting 0 would take the root.
    doc.robot.links[2]->group = doc.robot.links[1]->group;

    doc.RegenerateRobotObjects(1);
    // Only the groups the robot still named went: those of the base, the tool
    // and the shared link; the old first and last link groups stay.
    std::vector<std::string> names;
    for (const auto& g : doc.groups) names.push_back(g->name);
    EXPECT_EQ(names, (std::vector<std::string>{"WORLD", "Link 1", "Link 3", "Table", "Base", "Link 1", "Link 2",
                                               "Link 3", "Tool"}));
    // Table was group 6, and the three deleted groups all lay below it, so it is now 3.
    EXPECT_EQ(G(3).members.size(), 2u);  // the table's box is still there
    // Checked through the stored indices because "Link 1" and "Link 3" now occur twice, so names
    // alone no longer identify a group.
    EXPECT_EQ(G(doc.robot.baseGroup).name, "Base");
    EXPECT_EQ(G(doc.robot.toolGroup).name, "Tool");
}

TEST_F(RobotBuildTest, InsertedLinkLeavesTheRobotWhereItWas) {
    struct Case {
        const char* what;
        int joints;  // of the robot before
        int at;
        const char* parent;  // of the new group
        const char* below;   // the group re-hung under it
    };
    const Case cases[] = {
        {"before the first", 3, 0, "Base", "Link 1"},
        {"in the middle", 3, 1, "Link 1", "Link 2"},
        {"after the last", 3, 3, "Link 3", "Tool"},
        {"into a robot without links", 0, 0, "Base", "Tool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc.OnNewDocument());
        if (c.joints > 0) {
            Generate(c.joints, 10.0f);
        } else {
            // The generator builds nothing for zero joints, so the base and tool are built
            // directly, with the tool offset to give it a position that could be lost.
            doc.typicalLinkLength = 10.0f;
            Transform tool;
            tool.SetPosition(Vector(0, 0, 4));
            doc.BuildDefaultRobotObjects(tool, 0);
        }
        doc.UpdateRobot();
        // A copy, taken before the insertion changes the groups, to compare with afterwards.
        const Transform toolBefore = G(doc.robot.toolGroup).worldTransform;

        // The index is the new link's place in the chain, and one equal to the number of links
        // appends it. The new link adds no offset, so re-hanging the next group under it leaves
        // everything beyond in place.
        doc.InsertLink(c.at);
        ASSERT_EQ(doc.robot.links.size(), static_cast<std::size_t>(c.joints + 1));
        const Link& link = *doc.robot.links[static_cast<std::size_t>(c.at)];
        EXPECT_EQ(link.parameters.a, 0.0f);
        EXPECT_EQ(link.parameters.theta, 0.0f);
        const Group& added = G(link.group);
        EXPECT_EQ(added.name, "Inserted Link");
        EXPECT_EQ(G(added.parent).name, c.parent);
        const int below = doc.FindGroup(c.below);
        EXPECT_EQ(G(below).parent, link.group);
        ExpectNear(Position(G(doc.robot.toolGroup).worldTransform), Position(toolBefore));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(G(doc.robot.toolGroup).worldTransform.m[row][col], toolBefore.m[row][col], 1e-5f);
    }
    // Continues with the document of the last case, which now has one link. Positions 0 and 1
    // would be valid, so -1 and 2 are the nearest ones outside the range.
    const std::size_t links = doc.robot.links.size();
    doc.InsertLink(-1);
    doc.InsertLink(static_cast<int>(links) + 1);
    EXPECT_EQ(doc.robot.links.size(), links);
}

TEST_F(RobotBuildTest, RemovedLinkLeavesItsGroupAndObjects) {
    Generate(3, 10.0f);
    const int g = doc.robot.links[1]->group;
    // Copied, so that the comparison after the removal is against the old list and not the group's
    // current one.
    const std::vector<std::uint16_t> members = G(g).members;
    const std::size_t objects = doc.objects.size();

    doc.RemoveLink(1);
    ASSERT_EQ(doc.robot.links.size(), 2u);
    EXPECT_EQ(G(g).name, "Abandoned by a link!");
    EXPECT_EQ(G(g).members, members);
    EXPECT_EQ(doc.objects.size(), objects);
    // The third link has moved up to index 1 but keeps its own group. No group was deleted, so g
    // still names the abandoned one.
    EXPECT_EQ(G(doc.robot.links[1]->group).name, "Link 3");
    for (const auto& link : doc.robot.links) EXPECT_EQ(link->dirty, 0);  // all updated

    // Index 2 was the last link before the removal and is now one past the end, so the call must
    // change nothing.
    doc.RemoveLink(2);  // no such link
    EXPECT_EQ(doc.robot.links.size(), 2u);
}

}  // namespace
