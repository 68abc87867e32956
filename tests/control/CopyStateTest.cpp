// The Copy State text: its lines for each choice, the state line, the names
// it refuses, and the text read back through the interpreter.
#include "LanguageFixture.h"

#include "foundation/FloatArray.h"
#include "scene/PeripheralActuator.h"
#include "view/CopyState.h"

namespace {

// Compares the text a CopyStateDialogCore builds with exact strings, or runs that text as a
// program and looks at the robot afterwards. A test first puts the document in the wanted
// condition, because a new core takes its initial choices from it. It then sets the choices and
// the name and calls Text with the document and one fixed view. The view's numbers differ from one
// another, so a value written in the wrong place shows up.
class CopyState : public LanguageTest {
protected:
    void SetJoints(std::initializer_list<float> values) {
        FloatArray joints;
        int i = 0;
        for (float v : values) joints.SetAtGrow(i++, v);
        doc.robot.SetJointsAndUpdate(joints);
    }
    CopyStateView view_{Vector(10, 20, 30), 2.5f, 1.0f, -3.0f, 640, 480};
};

TEST_F(CopyState, OnlyJointsGivesTheJointsLineAndTheStateLine) {
    SetJoints({10, -20, 5});
    CopyStateDialogCore core(doc);
    core.joints = true;
    // With only the joints chosen, the first place of the state line names js_home and the other
    // three hold a star.
    core.base = core.tool = core.view = core.peripherals = false;
    core.name = "home";
    EXPECT_EQ(core.Text(doc, view_),
              "    joints   js_home 10.000000  -20.000000  5.000000 \r\n"
              "state   home     js_home * * *\r\n");
}

TEST_F(CopyState, InitialChoicesFollowTheModel) {
    CopyStateDialogCore withRobot(doc);
    EXPECT_TRUE(withRobot.joints && withRobot.base && withRobot.tool && withRobot.view);
    EXPECT_FALSE(withRobot.peripherals);
    EXPECT_FALSE(withRobot.PeripheralBoxEnabled());

    // A fresh document has had no robot generated in it, unlike the fixture's, so only the view
    // can be chosen.
    CKovDoc empty;
    ASSERT_TRUE(empty.OnNewDocument());
    CopyStateDialogCore core(empty);
    EXPECT_FALSE(core.joints || core.base || core.tool || core.peripherals);
    EXPECT_TRUE(core.view);
    EXPECT_FALSE(core.RobotBoxesEnabled());
    core.name = "v";
    // Boxes that cannot be checked write nothing even when set.
    core.joints = true;
    EXPECT_EQ(core.Text(empty, view_),
              "    view   vs_v 10.000000 20.000000 30.000000   2.500000 1.000000 -3.000000   640 480 \r\n"
              "state   v     * * vs_v *\r\n");
}

TEST_F(CopyState, NamesTheProgramCannotReadBackAreRefused) {
    CopyStateDialogCore core(doc);
    // An empty problem text means the name is accepted. Blanks and tabs would split the name and
    // // starts a comment, while a single slash passes.
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"", CopyStateDialogCore::kNameMissing},
        {"two words", CopyStateDialogCore::kNameUnreadable},
        {"tab\there", CopyStateDialogCore::kNameUnreadable},
        {"a//b", CopyStateDialogCore::kNameUnreadable},
        {"//", CopyStateDialogCore::kNameUnreadable},
        {"home_1", ""},
        {"a/b", ""},
    };
    for (const auto& c : cases) {
        core.name = c.name;
        EXPECT_EQ(core.NameProblem(), c.problem) << c.name;
    }
}

TEST_F(CopyState, TheWholeTextReadsBackAndRestoresJointsBaseAndPeripherals) {
    // The device must exist before the core is built, since a document without one leaves the
    // peripheral choice disabled.
    doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
    doc.peripherals.back()->value = 7.5f;
    SetJoints({15, -25, 35});
    Transform base;
    base.SetPosition(Vector(1, 2, 3));
    base.SetFixedAngles(Vector(0, 0, 30));
    doc.robot.SetBaseTransform(base);
    CopyStateDialogCore core(doc);
    core.peripherals = true;
    core.name = "s1";
    const std::string text = core.Text(doc, view_);

    // Clearing the copied values first proves that what is found later came from the text and was
    // not simply left over.
    SetJoints({0, 0, 0});
    doc.robot.SetBaseTransform(Transform());
    doc.peripherals.back()->value = 0.0f;
    // The text only defines the state; the added warp applies it.
    ASSERT_TRUE(Run(text + "warp s1\n"));
    EXPECT_EQ(language().errorFlag, 0) << text;
    EXPECT_TRUE(host.boxes.empty()) << host.LastBoxText();
    FloatArray joints;
    doc.robot.GetJoints(joints);
    EXPECT_NEAR(joints[0], 15.0f, 1e-4);
    EXPECT_NEAR(joints[1], -25.0f, 1e-4);
    EXPECT_NEAR(joints[2], 35.0f, 1e-4);
    Transform back;
    doc.robot.GetBaseTransform(back);
    Vector p, a;
    back.GetPosition(p);
    back.GetFixedAngles(a);
    EXPECT_NEAR(p.x, 1.0f, 1e-4);
    EXPECT_NEAR(p.z, 3.0f, 1e-4);
    EXPECT_NEAR(a.z, 30.0f, 1e-3);
    EXPECT_NEAR(doc.peripherals.back()->value, 7.5f, 1e-5);
    Transform tool;
    EXPECT_TRUE(language().GetTransform("ts_s1", tool));
}

}  // namespace
