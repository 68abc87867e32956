// Small programs run on a model with a generated robot: what they show, and
// whether the run ended on an error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "scene/Group.h"
#include "scene/PeripheralActuator.h"

namespace {

// One row of the table below: the program is run on a fresh interpreter, and its boxes must match
// in text, number and order. An error flag is expected apart from the boxes, since a box alone
// does not mean that the run failed.
struct ProgramCase {
    const char* program;
    std::vector<std::string> boxes;  // every message box, in order
    bool error;                      // the run ended on the error flag
};

// Statements are separated by white space, not by lines, so one line can hold a whole program: n
// is 5, m copies it and is raised by 2, giving 'm = 7'. Integers wrap, so 2147483647 plus 1 prints
// -2147483648. With x an integer, 'joints x 1 2' does not take its numbers; they are then read as
// commands, which gives two boxes and leaves x at 1. Unknown words do not set the error flag,
// whereas undefined names and missing values do.
const ProgramCase kPrograms[] = {
    // variables and assignments
    {"int n 5 int m n incr m 2 print m", {"m = 7"}, false},
    {"int n -3 print n", {"n = -3"}, false},
    {"int n 5.9 print n", {"n = 5"}, false},
    {"int n 4 float f n print f", {"f = 0.000000"}, false},
    {"float f -.25 print f float f 2 print f", {"f = -0.250000", "f = 2.000000"}, false},
    {"float sViaSpacing 5 print sViaSpacing", {"sViaSpacing = 5.000000"}, false},
    {"int cJoint 5 print cJoint int m cCartesian print m", {"cJoint = 5", "m = 1"}, false},
    {"print sPosInt print sOriInt print sChangeView print sInterpScale",
     {"sPosInt = 1", "sOriInt = 11", "sChangeView = 1", "sInterpScale = 1.000000"},
     false},
    {"int n 2147483647 incr n 1 print n", {"n = -2147483648"}, false},
    {"float x 1.5 int m x", {"Expecting type 'Integer'\nread variable 'x'"}, true},
    {"int m zz print m", {"Undefined Variable in the right-hand side of an assignment!\nName: zz"}, true},
    {"float x 1 int x 2", {"x:  Variable already defined\nother than int."}, true},
    {"int i 1 float i 2", {"i:  Variable already defined\nother than float."}, true},
    {"incr q 1", {"int: q"}, true},
    {"int", {"Undefined Variable in the right-hand side of an assignment!\nName: "}, true},
    // value sets
    {"joints js 1 2 3 print js", {"js = 1.000000   2.000000   3.000000   "}, false},
    {"joints js 1 2 3", {}, false},
    {"joints js 1 joints js -2.5 print js", {"js = -2.500000   "}, false},
    {"joints js print js", {"Empty Joint Value Set!"}, true},
    {"joints js", {"Empty Joint Value Set!"}, true},
    {"int x 1 joints x 1 2 print x", {"Unrecognized command: '1'", "Unrecognized command: '2'", "x = 1"}, false},
    {"int i 1 peripherals i 1", {"i:  Variable already defined\nother than peripherals."}, true},
    {"peripherals ps 3 4 print ps", {"ps = "}, false},
    {"peripherals ps", {"Empty Peripheral Value Set!"}, true},
    // transforms, views and states
    {"trans t 1 2 3 0 0 90 print t", {"t:\nPos = 1.000000  2.000000  3.000000\nRot = 0.000000  0.000000  90.000000\n"}, false},
    {"trans t 1 2 3 4 5 x", {"Need 6 numbers for a transform!"}, true},
    {"trans t 1 2 3", {"Need 6 numbers for a transform!"}, true},
    {"int i 1 trans i 1 2 3 4 5 6", {"i:  Variable already defined\nother than transform."}, true},
    {"trans sWorking 0 0 7 0 0 0 print sWorking",
     {"sWorking:\nPos = 0.000000  0.000000  7.000000\nRot = 0.000000  0.000000  0.000000\n"},
     false},
    {"view v 1 2 3 4 5 6 640 480 print v", {"v = "}, false},
    {"view v 1 2 x 4 5 6 640 480", {"View Specification Syntax Error."}, true},
    {"int v 3 view v 1 2 3 4 5 6 640 480 print v", {"v = 3"}, false},
    {"joints js 1 trans t 0 0 0 0 0 0 view v 0 0 0 1 0 0 1 1 peripherals p 1 state s js t v p print s",
     {"s = "},
     false},
    {"joints js 1 state s js * * * print s", {"s = "}, false},
    {"state s q * * *", {"q: is not a joint set.\nState definitions must begin with a joint set."}, true},
    {"joints js 1 state s js sBase * *",
     {"sBase: is not a transform.\nArgument 2 of a state definition must be a transform."},
     true},
    {"state s * * zz *",
     {"zz: is not a view specification.\nArgument 3 of a state definition must be a view specification."},
     true},
    {"joints p 1 state s * * * p",
     {"p: is not a peripheral value set.\nArgument 4 of a state definition must be a peripheral specification."},
     true},
    {"state s * *", {": is not a view specification.\nArgument 3 of a state definition must be a view specification."},
     true},
    // labels, jumps and conditions
    {"int n 0 [loop] incr n 1 if n < 10 loop print n", {"n = 10"}, false},
    {"int n 0 [loop] incr n 1 if n <= 10 loop print n", {"n = 1"}, false},
    {"int n 5 [loop] incr n -1 if n > 2 loop print n", {"n = 2"}, false},
    {"int n 3 if n = 3 skip print n [skip] print sPosSpec", {"sPosSpec = 1"}, false},
    {"int n 3 if n ! 3 skip print n [skip]", {"n = 3"}, false},
    {"int n 0 jump a [a] incr n 1 [a] incr n 10 print n", {"n = 10"}, false},
    {"jump done print sPosSpec\n[done]", {}, false},
    {"jump nowhere", {"Label: nowhere"}, true},
    {"if q = 1 x", {"int: q"}, true},
    {"if sPosSpec = 1 x", {"int: sPosSpec"}, true},
    {"int n 1 if n = 1 nolabel", {"Label: nolabel"}, true},
    {"[] print sPosSpec", {"Unrecognized command: '[]'", "sPosSpec = 1"}, false},
    // comments, notes and unknown words
    {"// print x\nint n 2 print n", {"n = 2"}, false},
    {"//comment print x\r\nint n 2 print n", {"n = 2"}, false},
    {"int n 2 print n // print y", {"n = 2"}, false},
    {"note hello print x\nprint sPosSpec", {"sPosSpec = 1"}, false},
    {"frobnicate print sPosSpec", {"Unrecognized command: 'frobnicate'", "sPosSpec = 1"}, false},
    {"Int n 1", {"Unrecognized command: 'Int'", "Unrecognized command: 'n'", "Unrecognized command: '1'"}, false},
    {"print nothing", {"nothing, Variable not Defined!"}, true},
    {"print", {", Variable not Defined!"}, true},
};

// The document reaches the interpreter only through the factory the control
// layer installs: each robot gets its own, and none without the factory.
TEST(InterpreterFactory, EachDocumentsRobotGetsItsOwnInterpreterOnceInstalled) {
    // The factory is static and shared by all robots, so it is put back at the end for the tests
    // that follow.
    const Robot::InterpreterFactory saved = Robot::interpreterFactory;
    Robot::interpreterFactory = nullptr;
    {
        // Built while no factory is set, so the robot has to cope with having no interpreter.
        CKovDoc bare;
        EXPECT_EQ(bare.robot.interpreter, nullptr);
    }
    {
        // Installs the factory for this block only. Both documents are built inside it, because a
        // robot gets its interpreter when its document is constructed.
        ScopedInterpreterFactory installed;
        CKovDoc a;
        CKovDoc b;
        ASSERT_NE(a.robot.interpreter, nullptr);
        ASSERT_NE(b.robot.interpreter, nullptr);
        EXPECT_NE(a.robot.interpreter, b.robot.interpreter);
        // The interpreter must point back to the robot that holds it, or statements in one
        // document would move the robot of another.
        EXPECT_EQ(a.robot.interpreter->robot, &a.robot);
    }
    // Leaving the block restores the factory that was there before, which here is none.
    EXPECT_EQ(Robot::interpreterFactory, nullptr);
    Robot::interpreterFactory = saved;
}

TEST_F(LanguageTest, ProgramsShowTheirMessages) {
    for (const ProgramCase& c : kPrograms) {
        // A new interpreter for each row drops the variables and labels of the rows before.
        // Otherwise the peripheral set p of one row would still be there when a later row defines
        // p as a joint set.
        doc.robot.MakeInterpreter();
        host.boxes.clear();
        // True means that the label pass succeeded and the statements were started, not that they
        // ended well; the error flag tells that.
        ASSERT_TRUE(Run(c.program)) << c.program;
        EXPECT_EQ(BoxTexts(), c.boxes) << c.program;
        EXPECT_EQ(language().errorFlag != 0, c.error) << c.program;
        // The program text is released after every run, also after one that ended on an error.
        EXPECT_FALSE(language().HasProgram()) << c.program;
    }
}

TEST_F(LanguageTest, MessagesCarryTheirCaptionsAndIcons) {
    struct Case {
        const char* program;
        const char* caption;
        platform::Icon icon;
        platform::Buttons buttons;
    };
    // The unknown word is the one case that offers Cancel, since it is where the user can choose
    // between going on and ending the run. The last case never reaches a statement: its box comes
    // from the label pass.
    const Case cases[] = {
        {"int m zz", platform::kAppTitle, platform::Icon::Error, platform::Buttons::Ok},
        {"float x 1 int m x", "Wrong Variable Type", platform::Icon::Error, platform::Buttons::Ok},
        {"float x 1 int x 2", "Variable Definition", platform::Icon::Error, platform::Buttons::Ok},
        {"jump nowhere", "Undefined Variable", platform::Icon::Warning, platform::Buttons::Ok},
        {"joints js", "Syntax Error", platform::Icon::Warning, platform::Buttons::Ok},
        {"print nothing", "Syntax Error", platform::Icon::Error, platform::Buttons::Ok},
        {"int n 1 print n", "Output", platform::Icon::None, platform::Buttons::Ok},
        {"state s q * * *", platform::kAppTitle, platform::Icon::None, platform::Buttons::Ok},
        {"frobnicate", "Program Error", platform::Icon::Question, platform::Buttons::OkCancel},
        {"note [x", platform::kAppTitle, platform::Icon::None, platform::Buttons::Ok},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        // The result is ignored on purpose, because the program with the bad label returns false.
        Run(c.program);
        ASSERT_FALSE(host.boxes.empty()) << c.program;
        const auto& box = host.boxes.back();
        EXPECT_EQ(box.caption, c.caption) << c.program;
        EXPECT_EQ(box.icon, c.icon) << c.program;
        EXPECT_EQ(box.buttons, c.buttons) << c.program;
    }
}

TEST_F(LanguageTest, CancelOnAnUnknownWordEndsTheRun) {
    // The answer given to the next box. Cancel turns an unknown word into an error, so the
    // definition and the print after it are not run.
    host.answers = {platform::Answer::Cancel};
    Run("frobnicate int n 1 print n");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unrecognized command: 'frobnicate'"});
    EXPECT_EQ(language().errorFlag, 1);
}

// The label pass reads notes and comments too, and stops at the first bad label: '[x' is reported
// and '[y' is not. Labels found before it stay defined, so 'first' is known, while n is not
// because no statement ran.
TEST_F(LanguageTest, InvalidLabelStopsTheProgramBeforeItsFirstStatement) {
    EXPECT_FALSE(Run("[first] int n 1 print n\nnote see [x\n// [y"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid label '[x'.\nLabels must have no spaces and must be "
                                                   "bracked:\nExample:  [my_label]"});
    EXPECT_EQ(language().LookupKind("first"), kSymbolLabel);
    EXPECT_EQ(language().LookupKind("n"), kSymbolUndefined);
}

TEST_F(LanguageTest, NotesAndPausesGoToTheObserver) {
    // A note takes the rest of its line, including the blank after the word, and a bare note gives
    // an empty line. A pause shows its text in the same way and then waits once.
    Run("note hello there\nnote\npause wait here\nint n 1");
    EXPECT_EQ(observer.lines, (std::vector<std::string>{" hello there", "", " wait here"}));
    EXPECT_EQ(observer.waits, 1);
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(LanguageTest, PauseRequestWaitsAfterTheStatement) {
    // Setting up may already have pumped messages, so the counts are taken relative to this point.
    const int before = host.pumpCount;
    host.onPump = [this, before](int count) {
        // Raises the request at the first pump of the run, as a user would while the first
        // statement is being handled.
        if (count == before + 1) language().pauseRequest = 1;
    };
    Run("int a 1 int b 2 int c 3");
    EXPECT_EQ(observer.waits, 1);
    // The request is cleared once it has been served; otherwise the statements for b and c would
    // each wait as well.
    EXPECT_EQ(language().pauseRequest, 0);
    EXPECT_EQ(language().LookupKind("c"), kSymbolInt);
}

TEST_F(LanguageTest, ProgressFollowsTheWordsRead) {
    // Progress is reported once per statement and counts only the characters of words, not the
    // blanks: 'int', 'a' and '1' make 3 + 1 + 1 = 5 of 10. Half way is shown as 51, and the end as
    // 100.
    Run("int a 1 int b 2");
    ASSERT_EQ(observer.progress.size(), 2u);
    // Ten characters of words in all, five of them after the first statement.
    EXPECT_EQ(observer.progress[0], 51);
    EXPECT_EQ(observer.progress[1], 100);
}

TEST_F(LanguageTest, EndlessJumpLoopStopsOnTheStopFlag) {
    const int before = host.pumpCount;
    host.onPump = [before](int count) {
        // The loop has no end of its own, so the flag is raised from inside the message pump, the
        // only place where the test gets control during a run.
        if (count == before + 1000) platform::StopFlag::Set();
    };
    Run("int n 0 [top] incr n 1 jump top");
    EXPECT_EQ(host.pumpCount, before + 1000);
    std::int32_t n = 0;
    ASSERT_TRUE(language().GetInt("n", n));
    // Pump 1 belongs to the definition and pump 2 to the label. From then on the increment has the
    // odd pumps and the jump the even ones, since a jump lands behind its label. The odd numbers
    // from 3 to 999 are 499.
    EXPECT_EQ(n, 499);  // every other statement after the first two
    EXPECT_TRUE(host.boxes.empty());
}

// Runs on one interpreter share their symbols: n and sMarkMode keep the values given by the first
// program. The setting sPosSpec does not take the 3 and still prints 1.
TEST_F(LanguageTest, DefinitionsAndLabelsOutliveTheRun) {
    // The long comment pushes the label to an offset greater than the length of the next program.
    Run("int n 3 int sMarkMode 2 int sPosSpec 3 trans t 1 0 0 0 0 0\n// a comment that makes this program the longer one\n[far]");
    host.boxes.clear();
    // The label keeps its offset in the first program, past the end of this one.
    Run("print n print sMarkMode print sPosSpec jump far print t");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"n = 3", "sMarkMode = 2", "sPosSpec = 1"}));
    EXPECT_EQ(language().errorFlag, 0);
}

TEST_F(LanguageTest, SettingsReachTheRobot) {
    // These names are no ordinary variables: assigning to them writes straight into the robot, its
    // trajectory and its working frame, so the values are checked there and not through the
    // interpreter.
    Run("int sPosInt 2 int sOriInt 10 float sViaVelocity 9.5 trans sWorking 1 2 3 0 0 0");
    EXPECT_EQ(doc.robot.positionInterpolation, 2);
    EXPECT_EQ(doc.robot.orientationInterpolation, 10);
    EXPECT_FLOAT_EQ(doc.robot.trajectory.cartesianVelocity, 9.5f);
    Vector p;
    doc.robot.workingFrame.GetPosition(p);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
}

TEST_F(LanguageTest, BaseTransformMovesTheRobotBase) {
    // sBase is tied to the group that carries the robot, so the assignment has to show in that
    // group's relative transform.
    Run("trans sBase 5 6 7 0 0 90");
    Vector p;
    doc.groups[doc.robot.baseGroup]->relativeTransform.GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    EXPECT_EQ(language().errorFlag, 0);
}

TEST_F(LanguageTest, CurrentValuesComeFromTheModel) {
    // The model begins without peripherals, so the two added here are the whole set, and their
    // order gives the order of the values in ps.
    for (float value : {10.0f, 20.0f}) {
        doc.peripherals.push_back(std::make_unique<PeripheralActuator>());
        doc.peripherals.back()->value = value;
    }
    FloatArray joints;
    joints.SetAtGrow(0, 15.0f);
    joints.SetAtGrow(1, -30.0f);
    joints.SetAtGrow(2, 45.0f);
    doc.robot.SetJoints(joints);
    // CURRENT takes the place of a list of numbers and reads the values from the model at that
    // moment.
    Run("peripherals ps CURRENT joints js CURRENT");
    FloatArray ps, js;
    ASSERT_TRUE(language().GetPeripheralSet("ps", ps));
    ASSERT_EQ(ps.GetSize(), 2);
    EXPECT_FLOAT_EQ(ps[0], 10.0f);
    EXPECT_FLOAT_EQ(ps[1], 20.0f);
    ASSERT_TRUE(language().GetJointSet("js", js));
    ASSERT_EQ(js.GetSize(), 3);
    EXPECT_FLOAT_EQ(js[1], -30.0f);

    // In this control mode CURRENT yields no joint values, so the statement fails like one with an
    // empty list. The set must be checked before it is stored, or js would lose its three earlier
    // values.
    doc.robot.controlMode = Robot::kVal;
    host.boxes.clear();
    Run("joints js CURRENT");
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Empty Joint Value Set!"});
    ASSERT_TRUE(language().GetJointSet("js", js));
    EXPECT_EQ(js.GetSize(), 3);  // the earlier set stays
}

TEST_F(LanguageTest, StatesHoldNamesNotCopies) {
    Run("joints js 1 view v 1 2 3 4 5 6 7 8 state s js * v *");
    StateNames s;
    ASSERT_TRUE(language().GetState("s", s));
    // The state keeps the names it was given, with an asterisk stored as an empty name. No joint
    // or view values are held in it, so they have to be looked up by name when the state is used.
    EXPECT_EQ(s, (StateNames{"js", "", "v", ""}));
    ViewSpecification v;
    ASSERT_TRUE(language().GetView("v", v));
    // The last of the eight numbers, which shows that the whole list was read in order.
    EXPECT_EQ(v.referenceHeight, 8);
}

}  // namespace
