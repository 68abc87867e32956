// The statements that change the work cell: group attachment, showing,
// poses, the view camera, fading, frame markers, and the view part of states.

#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "control/ModelViewTarget.h"
#include "shapes/Frame.h"

namespace {

// Stands in for the model view: what the statements set is stored and handed back by the getters.
// The list of angles records every call, so a test can tell a view that was never moved from one
// moved to the angles it already had.
class FakeView : public ModelViewTarget {
public:
    // Starts at -2 because -1 is what a detached viewer gets; the start value therefore cannot
    // pass for a detach.
    int viewerGroup = -2;
    int renders = 0;
    Vector angles;
    Vector2D pan;
    float zoom = 1.0f;
    std::vector<Vector> anglesSet;

    // The same 400 by 300 that the view statements in this file name as their reference size, so
    // zoom and pan are expected back just as written.
    void GetClientSize(int& width, int& height) const override {
        width = 400;
        height = 300;
    }
    void SetViewAngles(const Vector& a) override {
        angles = a;
        anglesSet.push_back(a);
    }
    void SetPan(const Vector2D& p) override { pan = p; }
    void SetZoom(float z) override { zoom = z; }
    void GetViewAngles(Vector& out) const override { out = angles; }
    void GetPan(Vector2D& out) const override { out = pan; }
    float GetZoom() const override { return zoom; }
    void SetViewerGroup(int group) override { viewerGroup = group; }
    void RenderNow() override { ++renders; }
};

class SceneStatementTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        // Evaluated each time the interpreter asks for the view, so a test can take the view away
        // between two runs by clearing withView.
        language().activeModelView = [this]() -> ModelViewTarget* { return withView ? &view : nullptr; };
    }
    // An unknown name fails the test but still returns a default pose, since a function with a
    // return value cannot use the ASSERT macros.
    Transform GroupPose(const std::string& name, bool world = false) {
        Transform pose;
        EXPECT_TRUE(world ? doc.GetGroupWorldTransform(name, pose) : doc.GetGroupRelativeTransform(name, pose));
        return pose;
    }
    static Vector PositionOf(const Transform& t) {
        Vector p;
        t.GetPosition(p);
        return p;
    }

    FakeView view;
    bool withView = true;
};

TEST_F(SceneStatementTest, AttachAndShowReportInTheObserverAndGoOn) {
    struct Case {
        const char* program;
        std::vector<std::string> lines;
    };
    // Group names match without regard to case or spaces: 'link1' finds 'Link 1'. Failures go to
    // the observer and not to a box, and the run continues. A word that is no number, such as 'x',
    // hides the group like 0, while 2 adds no line about the group being shown or hidden.
    const Case cases[] = {
        {"attach tool nosuchgroup\n", {"tool", "Group Attachment Failed!"}},
        {"attach tool tool\n", {"tool", "Group Attachment Failed!"}},
        {"attach tool base\n", {"tool", "Group tool attached to base"}},
        {"show link1 2\n", {"link1"}},
        {"show link1 x\n", {"link1", "Group link1, Hidden."}},
        {"show link1 1\n", {"link1", "Group link1, Shown."}},
        {"show nosuch 1\n", {"nosuch", "Group Show/Hide Failed!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        observer.lines.clear();
        // The added note proves that the run went on after the statement, whether it succeeded or
        // not.
        Run(std::string(c.program) + "note after\n");
        std::vector<std::string> expected = c.lines;
        expected.push_back(" after");
        EXPECT_EQ(observer.lines, expected);
        EXPECT_TRUE(host.boxes.empty());
    }
    const int tool = doc.FindGroup("Tool");
    // Stops here on a failed lookup, because a negative index cast to an unsigned type would reach
    // far outside the group list.
    ASSERT_GE(tool, 0);
    // The document is not reset between cases, so this is the parent left by the one attachment
    // that succeeded.
    EXPECT_EQ(int(doc.groups[std::size_t(tool)]->parent), doc.FindGroup("Base"));
}

TEST_F(SceneStatementTest, ViewGroupMountsTheCameraOrReturnsToOrthographic) {
    Run("viewgroup link2\n");
    EXPECT_EQ(view.viewerGroup, doc.FindGroup("Link 2"));
    EXPECT_EQ(view.renders, 1);
    Run("viewgroup nosuchgroup\n");
    // An unknown group is no error here: it detaches the viewer and is drawn and reported like an
    // attachment.
    EXPECT_EQ(view.viewerGroup, -1);
    EXPECT_EQ(observer.lines, (std::vector<std::string>{"Viewer attached to Group link2", "Viewer DETACED from group."}));

    // Without an active view the statement does nothing at all: no line is added and the render
    // count stays at 2.
    withView = false;
    observer.lines.clear();
    Run("viewgroup link2\n");
    EXPECT_TRUE(observer.lines.empty());
    EXPECT_EQ(view.renders, 2);
}

// Either missing operand ends the run with a box, so 'note after' does not reach the observer and
// the group keeps its place.
TEST_F(SceneStatementTest, SetGroupTransNeedsATransformAndAGroup) {
    const Vector before = PositionOf(GroupPose("Base"));
    Run("setgrouptrans base t1\nnote after\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "transform: t1");
    EXPECT_EQ(host.boxes[0].caption, "Undefined Variable");
    EXPECT_TRUE(observer.lines.empty());
    EXPECT_EQ(PositionOf(GroupPose("Base")).x, before.x);

    host.boxes.clear();
    Run("trans t1 7 8 9 0 0 0\nsetgrouptrans nosuch t1\nnote after\n");
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "nosuch:  Unknown group!");
    EXPECT_EQ(host.boxes[0].caption, "Syntax Error");
    EXPECT_TRUE(observer.lines.empty());

    // Uses t1 from the previous program, since variables stay defined between runs on the same
    // interpreter.
    Run("setgrouptrans BASE t1\nnote after\n");
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
    const Vector after = PositionOf(GroupPose("Base"));
    EXPECT_FLOAT_EQ(after.x, 7);
    EXPECT_FLOAT_EQ(after.y, 8);
    EXPECT_FLOAT_EQ(after.z, 9);
}

TEST_F(SceneStatementTest, GetGroupTransCopiesIntoTransformsAndSettings) {
    // The 30 degree turn gives link1 a rotation that differs from the identity, so a copy that
    // carried only the position would be noticed. 'copy' is created by the statement itself, t3
    // exists beforehand, and sWorking is a setting whose value lands in the robot's working frame.
    Run("trans t1 3 4 5 0 0 30\nsetgrouptrans link1 t1\ngetgrouptrans link1 copy\ngetgrouptrans link1 t2\n"
        "trans t3 0 0 0 0 0 0\ngetgrouptransw link1 t3\ngetgrouptransw tool sWorking\n");
    ASSERT_TRUE(host.boxes.empty()) << host.LastBoxText();
    const Transform relative = GroupPose("Link 1");
    const Transform world = GroupPose("Link 1", true);
    const Transform toolWorld = GroupPose("Tool", true);
    Transform copy, t3;
    ASSERT_TRUE(language().GetTransform("copy", copy));
    ASSERT_TRUE(language().GetTransform("t3", t3));
    // Compares three rows of four: the rotation columns and the position column.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(copy.m[r][c], relative.m[r][c]);
            EXPECT_FLOAT_EQ(t3.m[r][c], world.m[r][c]);
            EXPECT_FLOAT_EQ(doc.robot.workingFrame.m[r][c], toolWorld.m[r][c]);
        }
}

// A refused statement must leave no trace: n remains the integer 4, and t is not defined when the
// group is unknown. The group therefore has to be found before the target variable is created.
TEST_F(SceneStatementTest, GetGroupTransRefusesOtherKindsAndUnknownGroups) {
    struct Case {
        const char* program;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {"int n 4\ngetgrouptrans base n\n", "n:  Variable already defined\nother than transform.", "Variable Definition"},
        {"getgrouptrans nosuch t\n", "nosuch:  Unknown group!", "Syntax Error"},
        {"getgrouptransw nosuch t\n", "nosuch:  Unknown group!", "Syntax Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        host.boxes.clear();
        observer.lines.clear();
        Run(std::string(c.program) + "note after\n");
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].caption, c.caption);
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
        EXPECT_TRUE(observer.lines.empty());
    }
    std::int32_t n = 0;
    EXPECT_TRUE(language().GetInt("n", n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(language().LookupKind("t"), kSymbolUndefined);
}

TEST_F(SceneStatementTest, FadeMovesTheColourIntensity) {
    struct Case {
        const char* program;
        float intensity;
    };
    // The second number is the intensity reached at the end. A first number of 0 or below still
    // gets there, as 'fade 0 1' and 'fade -4 0.5' show.
    const Case cases[] = {
        {"fade 10 0.2\n", 0.2f},
        {"fade 10 0.2\nfade 0 1\n", 1.0f},
        {"fade -4 0.5\n", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Every case starts from full intensity, because the document keeps the value the previous
        // case ended on.
        doc.colourIntensity = 1.0f;
        Run(c.program);
        EXPECT_NEAR(doc.colourIntensity, c.intensity, 1e-5);
    }
}

// Outside mark mode the statement is silent whatever it is given, even an integer or an undefined
// name.
TEST_F(SceneStatementTest, MarkAddsAGreenFrameOnlyInMarkMode) {
    const std::size_t before = doc.objects.size();
    Run("trans t1 1 2 3 0 0 0\nint i 1\nmark t1\nmark i\nmark sBase\nmark nothing\n");
    EXPECT_EQ(doc.objects.size(), before);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(observer.lines.empty());

    // Two marks but only one new object: the plain transform t1 gets a frame, while the setting
    // sBase gets none.
    Run("int sMarkMode 1\nmark t1\nmark sBase\n");
    ASSERT_EQ(doc.objects.size(), before + 1);
    const auto* frame = dynamic_cast<const Frame*>(doc.objects.back().get());
    ASSERT_NE(frame, nullptr);
    // 64000 is 250 times 256, so only the green byte is filled, with 250.
    EXPECT_EQ(frame->colour, 64000u);
    EXPECT_FLOAT_EQ(frame->axisLengths.x, 1);
    EXPECT_FLOAT_EQ(frame->axisLengths.y, 1);
    EXPECT_FLOAT_EQ(frame->axisLengths.z, 5);
}

TEST_F(SceneStatementTest, StatesMoveTheViewOnlyWhenViewsChange) {
    // An asterisk leaves a part out of the state, so s holds a joint set and a view but no
    // transform and no peripherals.
    const char* setup = "joints js 10 0 0\nview v 10 20 30 2 5 6 400 300\nstate s js * v *\n";
    struct Case {
        const char* program;
        bool viewMoves;
    };
    const Case cases[] = {
        {"warp s\n", true},
        {"interp s 4\n", true},
        {"int sChangeView 0\nwarp s\n", false},
        {"int sChangeView 0\ninterp s 4\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        // Assigning into the same object keeps the address that the view callback hands out, and
        // empties the record of angles.
        view = FakeView();
        // Turns view changes on first, because the setting outlives a run and a case that switched
        // it off would affect the next. The case's own program may then switch it off again.
        Run(std::string("int sChangeView 1\n") + setup + c.program);
        EXPECT_EQ(!view.anglesSet.empty(), c.viewMoves);
        if (c.viewMoves) {
            EXPECT_NEAR(view.angles.x, 10, 1e-3);
            EXPECT_NEAR(view.angles.y, 20, 1e-3);
            EXPECT_NEAR(view.angles.z, 30, 1e-3);
            EXPECT_NEAR(view.zoom, 2, 1e-4);
            EXPECT_NEAR(view.pan.x, 5, 1e-4);
            EXPECT_NEAR(view.pan.y, 6, 1e-4);
        }
        FloatArray joints;
        doc.robot.GetJoints(joints);
        // Checked for every case: the setting holds back the view only, and the joints reach the
        // state either way.
        EXPECT_NEAR(joints[0], 10, 1e-4);
    }
}

// A state with a view part is no error when there is no view to move. The joints still reach 10
// and the run goes on to the note.
TEST_F(SceneStatementTest, InterpolationWithoutAViewMovesTheRest) {
    withView = false;
    Run("joints js 10 0 0\nview v 10 20 30 2 5 6 400 300\nstate s js * v *\ninterp s 4\nnote after\n");
    FloatArray joints;
    doc.robot.GetJoints(joints);
    EXPECT_NEAR(joints[0], 10, 1e-4);
    EXPECT_EQ(observer.lines, std::vector<std::string>{" after"});
}

}  // namespace
