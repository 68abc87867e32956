// Groups reached by name: finding, transforms, attaching, showing branches,
// peripheral values, the fade and marker frames.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentFixture.h"
#include "platform/StopFlag.h"

namespace {

// A view that notes the colour intensity at every redraw.
class IntensityView : public DocumentView {
public:
    // The view keeps a reference, so the document must outlive it. That holds in the fixture,
    // where the document belongs to the base class and is destroyed after the view.
    explicit IntensityView(const CKovDoc& doc) : doc_(doc) {}
    // One entry is added per redraw, so the length of the list counts the redraws and its contents
    // give the intensities in order.
    void OnUpdate(DocumentView*, int, void*) override { drawnAt.push_back(doc_.colourIntensity); }
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector&) override {}
    std::vector<float> drawnAt;

private:
    const CKovDoc& doc_;
};

// WORLD; Base (1) with Link 1 (2) below it and Base (3) again under the
// root; Arm (4) with children Upper (5) and Lower (6), and Hand (7) under
// Lower. Every group holds its frame and one box.
class GroupByNameTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // The model is built before the view is added, so redraws caused by building do not appear
        // in drawnAt.
        Build();
        doc.AddView(&view);
    }
    // The view is taken off while it still exists, since as a member of this class it is destroyed
    // before the document.
    void TearDown() override { doc.RemoveView(&view); }

    // Expects a new document, because the parent numbers in the table are the group numbers that
    // result when the groups are added in this order. A parent has to stand before its children.
    void Build() {
        const std::pair<const char*, int> layout[] = {{"Base", 0},  {"Link 1", 1}, {"Base", 0}, {"Arm", 0},
                                                      {"Upper", 4}, {"Lower", 4},  {"Hand", 6}};
        for (auto [name, parent] : layout) {
            const int g = AddGroup(doc, parent, name);
            // Objects come in pairs, so group g has its frame at 2(g - 1) and its box one further
            // on. Hand, group 7, has objects 12 and 13. The visibility strings below are read this
            // way.
            AddBox(doc, g, Vector(1, 0, 0));
        }
        doc.UpdateRobot();
    }

    bool Shown(int object) const { return (doc.objects[static_cast<std::size_t>(object)]->flags & Blob::kVisible) != 0; }
    // Which objects are shown, one character per object: 1 shown, 0 hidden.
    std::string Visibility() const {
        std::string out;
        for (std::size_t k = 0; k < doc.objects.size(); ++k) out += Shown(static_cast<int>(k)) ? '1' : '0';
        return out;
    }

    IntensityView view{doc};
};

Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

// Two groups are called Base, and the first one, group 1, is found. An unknown or empty name gives
// -1, which must not be mistaken for the root's 0.
TEST_F(GroupByNameTest, NamesMatchWithoutBlanksOrCase) {
    const std::pair<const char*, int> cases[] = {
        {" link 1", 2}, {"LINK1", 2}, {"Link 1", 2}, {"base", 1}, {"world", 0}, {"Hand ", 7}, {"Link 2", -1}, {"", -1},
    };
    for (auto [name, expected] : cases) EXPECT_EQ(doc.FindGroup(name), expected) << '"' << name << '"';
}

TEST_F(GroupByNameTest, TransformsAreReadAndSetByName) {
    Transform t;
    EXPECT_FALSE(doc.GetGroupRelativeTransform("nowhere", t));
    EXPECT_FALSE(doc.GetGroupWorldTransform("nowhere", t));
    EXPECT_FALSE(doc.SetGroupRelativeTransform("nowhere", t));
    // A name that is not found changes nothing, so it must not cause a redraw either.
    EXPECT_TRUE(view.drawnAt.empty());

    // Moving a group with children moves their objects, with one redraw.
    Transform moved(0, 0, 90);
    moved.SetPosition(Vector(10, 0, 0));
    const int hand = doc.groups[7]->members[1];
    Vector expected;
    // Arm had no offset or rotation of its own, so applying the new pose to the old world vertex
    // gives the vertex expected after the move. This must be worked out before the pose is set.
    moved.TransformPoint(WorldVertex(doc, hand), expected);  // Arm sat at the origin
    ASSERT_TRUE(doc.SetGroupRelativeTransform("arm", moved));
    EXPECT_EQ(view.drawnAt.size(), 1u);
    // There is no update call in the test here, so setting the transform by name has to bring the
    // world vertices up to date itself, right down to Hand two levels below.
    ExpectNear(WorldVertex(doc, hand), expected);
    ASSERT_TRUE(doc.GetGroupRelativeTransform("ARM", t));
    ExpectNear(Position(t), Vector(10, 0, 0));
    ASSERT_TRUE(doc.GetGroupWorldTransform("hand", t));
    ExpectNear(Position(t), Vector(10, 0, 0));
    Vector x;
    t.RotateVector(Vector(1, 0, 0), x);
    // Hand has no rotation of its own and takes on Arm's quarter turn about z, which carries the x
    // axis onto y.
    ExpectNear(x, Vector(0, 1, 0));

    // A pose that is not finite is refused and moves nothing.
    Transform broken = moved;
    // One infinite entry is enough to have the whole pose refused. The stored transform must
    // remain the earlier one, and the redraw count must stay at 1.
    broken.m[0][3] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(doc.SetGroupRelativeTransform("arm", broken));
    EXPECT_EQ(view.drawnAt.size(), 1u);
    ASSERT_TRUE(doc.GetGroupRelativeTransform("arm", t));
    ExpectNear(Position(t), Vector(10, 0, 0));
}

// Tries refused and accepted pairs. A refusal leaves the parent as it was, and an accepted move
// changes the parent while the box stays where it was in the world.
TEST_F(GroupByNameTest, AttachingByName) {
    struct Case {
        const char* group;
        const char* parent;
        bool done;
    };
    const Case cases[] = {
        {"Hand", "Hand", false},   // the same group
        {"World", "Arm", false},   // the root stays the root
        {"Nobody", "Arm", false},  {"Hand", "Nobody", false},
        {"Hand", "Link 1", true},  {"Upper", "WORLD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " to " + c.parent);
        ASSERT_TRUE(doc.OnNewDocument());
        Build();
        const int g = doc.FindGroup(c.group);
        // The root has no box of its own in this model and an unknown group has no members, so
        // both get -1 and skip the position check.
        const int box = g > 0 ? doc.groups[static_cast<std::size_t>(g)]->members[1] : -1;
        const Vector before = box >= 0 ? WorldVertex(doc, box) : Vector();
        const std::uint16_t parentBefore = g >= 0 ? doc.groups[static_cast<std::size_t>(g)]->parent : 0;

        EXPECT_EQ(doc.AttachGroupByName(c.group, c.parent), c.done);
        // For an unknown name the return value is all there is to check, and -1 must not be used
        // as an index.
        if (g < 0) continue;
        const std::uint16_t parent = doc.groups[static_cast<std::size_t>(g)]->parent;
        EXPECT_EQ(parent, c.done ? doc.FindGroup(c.parent) : parentBefore);
        if (box >= 0) {
            doc.UpdateRobot();
            ExpectNear(WorldVertex(doc, box), before);
        }
    }
}

// Arm is placed under Hand, Hand is under Lower, and Lower is under Arm, which closes a loop. The
// attach itself accepts this silently, and the loop is reported when the group table is resolved.
TEST_F(GroupByNameTest, AttachingBelowADescendantIsReportedAtTheNextResolution) {
    ASSERT_TRUE(doc.AttachGroupByName("Arm", "Hand"));
    EXPECT_TRUE(host.boxes.empty());
    doc.ResolveGroupTable();
    EXPECT_EQ(host.LastBoxText(), CKovDoc::kGroupLoopText);
}

TEST_F(GroupByNameTest, ShowBranchWalksTheGroupsBelow) {
    // Objects: Base frame, box, Link 1 frame, box, Base, box, Arm, box, Upper,
    // box, Lower, box, Hand, box.
    struct Case {
        const char* what;
        int group;
        // Limits the change to the first member of each group in the branch, which is its frame.
        // For Arm and below that gives the pattern 01 from object 6 onwards.
        std::uint8_t firstOnly;
        std::string hidden;  // after hiding
    };
    const Case cases[] = {
        {"Arm and below", 4, 0, "11111100000000"},
        {"their frames only", 4, 1, "11111101010101"},
        {"a leaf", 7, 0, "11111111111100"},
        {"the root walks group 1", 0, 0, "00001111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.ShowFrames(1);
        for (auto& object : doc.objects) object->flags |= Blob::kVisible;
        // The stale marks are cleared first, so a mark found afterwards was set by ShowBranch. It
        // must be there for the objects that were hidden and for no others.
        for (auto& object : doc.objects) object->flags &= static_cast<std::uint8_t>(~Blob::kWorldStale);
        doc.ShowBranch(static_cast<std::uint16_t>(c.group), c.firstOnly, 0);
        EXPECT_EQ(Visibility(), c.hidden);
        for (std::size_t k = 0; k < doc.objects.size(); ++k)
            EXPECT_EQ((doc.objects[k]->flags & Blob::kWorldStale) != 0, c.hidden[k] == '0') << k;
        doc.ShowBranch(static_cast<std::uint16_t>(c.group), c.firstOnly, 1);
        EXPECT_EQ(Visibility(), std::string(doc.objects.size(), '1'));
    }
    // ShowBranch changes flags without redrawing. Drawing is left to the caller, as the test of
    // ShowGroupByName shows.
    EXPECT_TRUE(view.drawnAt.empty());
}

TEST_F(GroupByNameTest, ShowBranchEndsOnACyclicChildList) {
    // Hand lists Arm as its child, Lower lists itself and a group past the end.
    doc.groups[7]->children.push_back(4);
    // These entries would send a plain walk round in circles or past the end of the group list.
    // The result must be the same as for the intact branch below Arm.
    doc.groups[6]->children.push_back(6);
    doc.groups[6]->children.push_back(99);
    doc.ShowBranch(4, 0, 0);
    EXPECT_EQ(Visibility(), "11111100000000");
}

TEST_F(GroupByNameTest, ShowGroupByNameRedraws) {
    EXPECT_FALSE(doc.ShowGroupByName("Nobody", 0));
    EXPECT_TRUE(view.drawnAt.empty());
    EXPECT_TRUE(doc.ShowGroupByName("lower", 0));
    // Lower is group 6 and Hand below it is group 7, so objects 10 to 13 are hidden.
    EXPECT_EQ(Visibility(), "11111111110000");
    EXPECT_EQ(view.drawnAt.size(), 1u);
}

TEST_F(GroupByNameTest, ShowFramesTouchesFramesOnly) {
    doc.ShowFrames(0);
    EXPECT_EQ(Visibility(), "01010101010101");
    doc.ShowFrames(1);
    EXPECT_EQ(Visibility(), std::string(doc.objects.size(), '1'));
}

// Values are matched to devices by position, and the result is how many were set: the smaller of
// the two counts. Devices beyond the array keep their value and are not marked pending.
TEST_F(GroupByNameTest, PeripheralValuesAsOneArray) {
    struct Case {
        std::vector<float> values;
        int set;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{1, 2, 3}, 2, {1, 2}},
        {{7}, 1, {7, 0}},
        {{}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        doc.peripherals.clear();
        for (int d = 0; d < 2; ++d) {
            doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
            doc.peripherals.back()->pending = 0;
        }
        FloatArray values;
        for (std::size_t i = 0; i < c.values.size(); ++i) values.SetAtGrow(static_cast<int>(i), c.values[i]);
        EXPECT_EQ(doc.SetPeripheralValues(values), c.set);
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(doc.peripherals[static_cast<std::size_t>(d)]->value, c.after[static_cast<std::size_t>(d)]);
            EXPECT_EQ(doc.peripherals[static_cast<std::size_t>(d)]->pending, d < c.set ? 1 : 0);
        }
        FloatArray read;
        // Setting index 2 grows the array to three entries, one more than there are devices.
        read.SetAtGrow(2, 9.0f);  // longer than the device list: the rest stays
        doc.GetPeripheralValues(read);
        ASSERT_EQ(read.GetSize(), 3);
        EXPECT_EQ(read[0], c.after[0]);
        EXPECT_EQ(read[1], c.after[1]);
        EXPECT_EQ(read[2], 9.0f);
    }
}

// Fading starts with a draw at the current intensity and ends exactly on the target. From 1 to 0
// in 4 steps the change is 0.25 each time, which makes five draws. With no steps, or a negative
// count, only the target is drawn.
TEST_F(GroupByNameTest, FadeDrawsEachStepThenTheTarget) {
    struct Case {
        const char* what;
        float from;
        std::int32_t steps;
        float target;
        std::vector<float> drawn;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With a billion steps the change is 0.000000001, too small to alter a float of 1.0, so the
    // fade must go straight to the target and not repeat the same picture. A target that is not a
    // number draws nothing and keeps the old intensity.
    const Case cases[] = {
        {"down in four", 1.0f, 4, 0.0f, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {"up in two", 0.0f, 2, 1.0f, {0.0f, 0.5f, 1.0f}},
        {"already there", 0.5f, 4, 0.5f, {0.5f}},
        {"no steps", 1.0f, 0, 0.0f, {0.0f}},
        {"negative steps", 1.0f, -3, 0.0f, {0.0f}},
        {"step too small to move", 1.0f, 1000000000, 0.0f, {1.0f, 0.0f}},
        {"target not a number", 0.8f, 4, nan, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.drawnAt.clear();
        doc.colourIntensity = c.from;
        doc.Fade(c.steps, c.target);
        ASSERT_EQ(view.drawnAt.size(), c.drawn.size());
        for (std::size_t i = 0; i < c.drawn.size(); ++i) EXPECT_FLOAT_EQ(view.drawnAt[i], c.drawn[i]);
        EXPECT_FLOAT_EQ(doc.colourIntensity, c.drawn.empty() ? c.from : c.target);
    }
}

// The pose is stored as the frame's own position and orientation in degrees. The returned number
// is the frame's index, which equals the object count before the call.
TEST_F(GroupByNameTest, FrameObjectMarksAPoseUnderTheRoot) {
    Transform pose(0, 90, 0);
    pose.SetPosition(Vector(1, 2, 3));
    std::vector<std::vector<std::uint16_t>> members;
    for (const auto& g : doc.groups) members.push_back(g->members);
    const int count = static_cast<int>(doc.objects.size());

    EXPECT_EQ(doc.AddFrameObject(pose, 0x000000FF, Vector(1, 2, 3)), count);
    const auto& frame = dynamic_cast<const Frame&>(*doc.objects.back());
    EXPECT_EQ(frame.parentGroup, 0);
    EXPECT_EQ(frame.colour, 0x000000FFu);
    ExpectNear(frame.axisLengths, Vector(1, 2, 3));
    ExpectNear(frame.position, Vector(1, 2, 3));
    ExpectNear(frame.orientation, Vector(0, 90, 0));
    EXPECT_EQ(frame.vertices.size(), 4u);
    // The frame names the root as its parent, but no member list gains an entry, not even the
    // root's. Code that walks the member lists will not come across it.
    for (std::size_t g = 0; g < doc.groups.size(); ++g) EXPECT_EQ(doc.groups[g]->members, members[g]);
}

}  // namespace

TEST_F(DocumentTest, StopEndsALongFadeAtItsTarget) {
    // The stop flag is shared by the whole program, so it is cleared before the fade and again at
    // the end, to keep other tests from seeing it set.
    platform::StopFlag::Clear();
    // The flag is set during the third pump, in the middle of the fade, which has to look at it
    // between steps.
    host.onPump = [](int n) {
        if (n == 3) platform::StopFlag::Set();
    };
    doc.Fade(1000000, 0.25f);
    EXPECT_EQ(doc.colourIntensity, 0.25f);
    // Fewer than ten pumps out of a million steps shows that the fade broke off early, yet the
    // intensity above is exactly the target and not a value from halfway.
    EXPECT_LT(host.pumpCount, 10);
    platform::StopFlag::Clear();
}
