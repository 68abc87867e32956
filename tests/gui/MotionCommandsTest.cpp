// The model window's Control and Kinematics commands and the robot
// generator, driven from their menu entries in a real window: the hand
// tools, teach sequences, the kinematic windows and calibration.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/SpinButton.h"
#include "document/DocumentViews.h"
#include "foundation/FloatArray.h"
#include "motion_tools/ui/CalibrationDialog.h"
#include "motion_tools/ui/JointControlDialog.h"
#include "motion_tools/ui/KinematicsDialogs.h"
#include "motion_tools/ui/PendantDialog.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"
#include "motion_tools/ui/SequenceDialog.h"
#include "platform/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using shelltest::ModelWindowTest;

// Builds a robot through the generator window, opens a motion window by its command and works its
// fields and buttons, then judges the result by joint values and tool positions. The document's
// robot is the state that the windows and the tests share, so a test that needs links calls
// Generate first, and one that sets joints by hand calls UpdateRobot where the windows must
// follow. The calibration tests go the other way round: they compute tool positions from known
// joints, shift them by a known offset and expect the fit to find that offset.
Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

// The tolerance holds for each axis on its own, not for the distance between the points.
void ExpectNear(const Vector& a, const Vector& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Logs the first joint at every redraw of the model.
class JointLog : public DocumentView {
public:
    // Joins the document's views for as long as it lives, so the document must outlive it. Redraws
    // before its construction are not logged.
    explicit JointLog(CKovDoc& doc) : doc_(doc) { doc_.AddView(this); }
    ~JointLog() override { doc_.RemoveView(this); }
    void OnUpdate(DocumentView*, int, void*) override {
        // Without links the entry is 0, which keeps links[0] from being read in an empty list.
        poses.push_back(doc_.robot.links.empty() ? 0.0f : doc_.robot.links[0]->GetUserValue());
    }
    bool IsModelView() const override { return false; }
    void SetViewAngles(const Vector&) override {}
    std::vector<float> poses;

private:
    CKovDoc& doc_;
};

// Adds the generator run that gives the model its robot, and clicks that go through the real
// buttons so that their connected handlers run.
class MotionCommands : public ModelWindowTest {
protected:
    // The robot generator from its menu entry, answered with the numbers.
    void Generate(int joints = 6, const char* length = "10") {
        // The length is captured as a pointer, so the text must stay alive until Choose returns;
        // string literals do.
        driver_.Expect([joints, length](QWidget* w) {
            auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected the robot generator, got " << w->windowTitle().toStdString();
            dialog->JointsField()->setText(QString::number(joints));
            dialog->LengthField()->setText(QString::fromLatin1(length));
            dialog->accept();
        });
        Choose(cmd::kFileRobotGenerator);
        ASSERT_TRUE(driver_.AllHandled());
    }
    static void Click(QToolButton* button) { button->click(); }
    static void SpinUp(SpinButton* spin) { spin->UpButton()->click(); }
};

TEST_F(MotionCommands, RobotGeneratorBuildsTheRobotAndShowsItsTable) {
    Generate(6, "10");
    CKovDoc& doc = *Doc();
    ASSERT_EQ(doc.robot.LinkCount(), 6);
    // The length typed in the generator becomes the link's a parameter, read here from the third
    // link.
    EXPECT_EQ(doc.robot.links[2]->parameters.a, 10.0f);
    EXPECT_NE(doc.dhTableWindow, nullptr);
    EXPECT_NE(FindWindow<DhParametersDialog>(), nullptr);
}

TEST_F(MotionCommands, RobotGeneratorRefusesNoLengthAndCancelShowsNoTable) {
    // The driver answers one window at a time: each step returns before the next window opens.
    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->LengthField()->setText("0");
        // Accepting raises the range message, which would open inside this handler if called
        // directly. The zero timer runs it from the dialog's event loop instead, and is dropped if
        // the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
    });
    driver_.ExpectBox(QMessageBox::Ok);  // the range message; the dialog stays
    // The same dialog is still open after the message, so it is answered a second time, now with
    // Cancel.
    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    Choose(cmd::kFileRobotGenerator);
    ASSERT_TRUE(driver_.AllHandled());
    // One text in total: neither the refusal nor the cancel raised a further box.
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Please enter a number between 0.001 and 1e+06."));
    EXPECT_EQ(Doc()->robot.LinkCount(), 0);
    EXPECT_EQ(Doc()->dhTableWindow, nullptr);  // and no "no links" warning
}

TEST_F(MotionCommands, JointControlMovesATypedJointAndRefusesAStepPastALimit) {
    Generate();
    CKovDoc& doc = *Doc();
    Choose(cmd::kJointControl);
    auto* window = FindWindow<JointControlDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(doc.jointControlWindow, window);
    // The generated robot has its first joint at 15, the starting point for the limit check below.
    EXPECT_EQ(window->Field(0)->text(), QString("15"));

    window->Field(1)->setText("42.5");
    // setText alone does not signal that editing has finished; the Return key commits the number
    // to the robot.
    QTest::keyClick(window->Field(1), Qt::Key_Return);
    EXPECT_EQ(doc.robot.links[1]->GetUserValue(), 42.5f);

    Link& j1 = *doc.robot.links[0];
    j1.enforceLimits = 1;
    // This leaves 5 above the current 15, less than one step of the spin button needs.
    j1.upperLimit = 20.0f;
    driver_.ExpectBox(QMessageBox::Ok);
    SpinUp(window->Spin(0));
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.at(0), QString("Move would exceed the upper limit of joint 1"));
    // The refused step leaves the joint at 15; it is not moved up to the limit of 20.
    EXPECT_EQ(j1.GetUserValue(), 15.0f);

    // A second command brings the same window forward.
    Choose(cmd::kJointControl);
    EXPECT_EQ(doc.jointControlWindow, window);
}

TEST_F(MotionCommands, PendantJogsInWorldAndToolAxes) {
    Generate();
    CKovDoc& doc = *Doc();
    Choose(cmd::kTeachPendant);
    auto* pendant = FindWindow<PendantDialog>();
    ASSERT_NE(pendant, nullptr);

    FloatArray initial;
    // The starting joints are kept so that the second jog begins in the same pose, which lets both
    // checks use the same start position.
    doc.robot.GetJoints(initial);
    Transform tool;

    pendant->ModeList()->setCurrentIndex(Pendant::kWorld);
    // Axis 1 is X, so axis 2 below is Y.
    EXPECT_EQ(pendant->AxisLabel(1)->text(), QString("X"));
    const Vector before = Position(doc.robot.GetToolWorld());
    SpinUp(pendant->AxisSpin(2));  // world Y up by the position increment
    doc.robot.ForwardKinematics(tool);
    // The increment of 3 appears in Y alone; X and Z must stay put within the tolerance.
    ExpectNear(Position(tool), Vector(before.x, before.y + 3.0f, before.z), 0.05f);

    doc.robot.SetJoints(initial);
    doc.UpdateRobot();
    pendant->ModeList()->setCurrentIndex(Pendant::kTool);
    Vector x, y, z;
    // The axes are read after the pose is restored and before the jog, since they give the
    // direction of the expected move.
    doc.robot.GetToolWorld().GetAxes(x, y, z);
    SpinUp(pendant->AxisSpin(1));  // along the tool's own X
    doc.robot.ForwardKinematics(tool);
    // The step of 3 is spread over the world axes by the tool's X direction: if that were (0, 1,
    // 0), only Y would grow by 3.
    ExpectNear(Position(tool), Vector(before.x + 3 * x.x, before.y + 3 * x.y, before.z + 3 * x.z), 0.05f);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MotionCommands, ASequenceIsRecordedSavedLoadedAndPlayed) {
    Generate(3);
    CKovDoc& doc = *Doc();
    Choose(cmd::kSequence);
    auto* window = FindWindow<SequenceDialog>();
    ASSERT_NE(window, nullptr);

    FloatArray joints;
    joints.SetSize(3);
    doc.robot.SetJoints(joints);  // 0, 0, 0
    window->Button("Insert After")->click();
    // Only the first joint differs between the two steps, so the played motion can be followed in
    // a single number.
    joints[0] = 35.0f;
    doc.robot.SetJoints(joints);
    window->Button("Insert After")->click();
    ASSERT_EQ(window->Player().sequence.Count(), 2);

    const std::string path = (folder_ / "steps.seq").string();
    ExpectFileDialog(path);
    window->Button("Save")->click();
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_TRUE(std::filesystem::exists(path));
    // Emptying the sequence first proves that the two steps counted after Load come from the file.
    window->Button("New")->click();
    EXPECT_EQ(window->Player().sequence.Count(), 0);
    ExpectFileDialog(path);
    window->Button("Load")->click();
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(window->Player().sequence.Count(), 2);

    // Attached just before Run, so the log holds the poses of the playback and none from the
    // recording.
    JointLog log(doc);
    window->Button("Run")->click();
    // The playback starts at the recorded 0, passes 10 and 20 and ends exactly on 35; there is no
    // separate pose at 30.
    EXPECT_EQ(log.poses, (std::vector<float>{0, 10, 20, 35}));
    EXPECT_EQ(window->StepField()->text(), QString("1"));
}

TEST_F(MotionCommands, DhEditOfDMovesTheToolAndTheJacobianAndTrackerShowTheRobot) {
    Generate();
    CKovDoc& doc = *Doc();
    // The generator has already opened this table, so the command below must find it and not make
    // a second one.
    auto* table = FindWindow<DhParametersDialog>();
    ASSERT_NE(table, nullptr);
    Choose(cmd::kDhParameters);  // activates the open one
    EXPECT_EQ(FindWindow<DhParametersDialog>(), table);
    const Vector before = Position(doc.robot.GetToolWorld());
    table->Field(2)->setText("5");
    QTest::keyClick(table->Field(2), Qt::Key_Return);
    EXPECT_EQ(doc.robot.links[0]->parameters.d, 5.0f);
    // The first link's d shifts the whole arm along Z, so the tool rises by the 5 entered and
    // keeps its X and Y.
    ExpectNear(Position(doc.robot.GetToolWorld()), Vector(before.x, before.y, before.z + 5.0f), 1e-3f);
    EXPECT_EQ(table->LinkList()->count(), 6);

    Choose(cmd::kInspectJacobian);
    auto* jacobian = FindWindow<JacobianDialog>();
    ASSERT_NE(jacobian, nullptr);
    // Empty parts are skipped so that a trailing newline does not count as a seventh row.
    const QStringList rows = jacobian->Text()->toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 6);
    // Six columns of 12 characters make 72 per row.
    EXPECT_EQ(rows[0].size(), 6 * 12);
    // A planar arm's joints all turn about Z: no linear Z velocity, full angular Z.
    EXPECT_EQ(rows[2].simplified(), QString("0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"));

    Choose(cmd::kRobustnessTracker);
    auto* tracker = FindWindow<RobustnessDialog>();
    ASSERT_NE(tracker, nullptr);
    doc.robot.links[1]->SetUserValue(30.0f);
    doc.UpdateRobot();
    doc.robot.links[1]->SetUserValue(40.0f);
    doc.UpdateRobot();
    // Two changed poses, each followed by an update, must give at least two samples; the exact
    // number is left open and compared with the field instead.
    EXPECT_GE(tracker->Core().samples, 2);
    EXPECT_EQ(tracker->Field(4)->text().toInt(), tracker->Core().samples);
    // This model has no six linkages: the truss check box is refused.
    driver_.ExpectBox(QMessageBox::Ok);
    // A click checks the box before its handler runs, so the refusal must also clear it again.
    tracker->TrussBox()->click();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_FALSE(tracker->TrussBox()->isChecked());
    EXPECT_EQ(doc.robot.trussJacobian, 0);
}

TEST_F(MotionCommands, RemovingTheLastLinkLeavesTheTableEmpty) {
    Generate(1);
    auto* table = FindWindow<DhParametersDialog>();
    ASSERT_NE(table, nullptr);
    driver_.ExpectBox(QMessageBox::Yes);
    // findChild matches the object name, so the button must carry this name as well as any
    // caption.
    table->findChild<QPushButton*>("Remove Link")->click();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(Doc()->robot.LinkCount(), 0);
    EXPECT_EQ(table->LinkList()->count(), 0);
    // With no link left to describe, the parameter field is blank and does not keep the removed
    // link's number.
    EXPECT_TRUE(table->Field(0)->text().isEmpty());
}

// Both helpers need a robot of six joints, so Generate comes before them. DataFile uses the base
// as it stands at the call, which makes the order of writing the data and applying a fit matter.
class Calibration : public MotionCommands {
protected:
    // A data file measured with the base 5 along X from where it stands.
    std::string DataFile() {
        CKovDoc& doc = *Doc();
        const float sets[4][6] = {
            {0, 10, 20, 30, 40, 50}, {15, -20, 35, 0, 10, -5}, {-40, 30, -10, 20, -30, 15}, {60, 0, 45, -45, 20, 0}};
        std::string text = "6 joints\n";
        for (const auto& set : sets) {
            FloatArray q;
            q.SetSize(6);
            for (int i = 0; i < 6; ++i) q[i] = set[i];
            Transform tool;
            doc.robot.ForwardKinematicsAt(q, tool);
            // Nine significant digits are enough to bring a float back unchanged, so rounding in
            // the text adds no error of its own to the joints.
            for (float v : set) text += platform::Format("%.9g ", double(v));
            const Vector p = Position(tool);
            // A set takes two lines, the six joints and then the tool position. Only X is shifted:
            // a tool computed at X 12 is written as 17.
            text += platform::Format("\n%.9g %.9g %.9g\n", double(p.x) + 5.0, double(p.y), double(p.z));
        }
        const std::string path = (folder_ / "calibration.txt").string();
        shelltest::WriteFile(path, text);
        return path;
    }
    // Runs the window: the file, Calculate (answering "Optimal."), then the button.
    void RunCalibration(const std::string& data, const char* finish, Vector* fitted) {
        driver_.Expect([this, data, finish, fitted](QWidget* w) {
            auto* dialog = dynamic_cast<CalibrationDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected the calibration window, got " << w->windowTitle().toStdString();
            dialog->DataFileField()->setText(QString::fromStdString(data));
            // The fit ends with its box while this handler still runs: a
            // watcher of its own answers it.
            QTimer watcher;
            watcher.setInterval(10);
            QObject::connect(&watcher, &QTimer::timeout, [this, &watcher] {
                // The calibration window is itself modal, so a tick that finds it, or nothing,
                // fails the cast and waits for the next one.
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    lastBox = box->text();
                    // Stopped before the click, so that no further tick answers the same box.
                    watcher.stop();
                    box->button(QMessageBox::Ok)->click();
                }
            });
            watcher.start();
            // The click returns only once the message box has closed; the box's own event loop is
            // what lets the watcher tick in the meantime.
            dialog->Button("Calculate")->click();
            watcher.stop();
            EXPECT_TRUE(dialog->Button("Apply Results")->isEnabled());
            EXPECT_GT(dialog->ResultList()->count(), 0);
            // The fit is read while the dialog is still open, before the finishing button ends it.
            // A null pointer means that the caller does not want it.
            if (fitted) *fitted = Position(dialog->Fit().fittedBase);
            dialog->Button(finish)->click();
        });
        Choose(cmd::kExtrinsicCalibration);
        ASSERT_TRUE(driver_.AllHandled());
    }
    QString lastBox;
};

TEST_F(Calibration, TheFitMovesTheBaseByTheMeasuredOffsetAndCancelRestores) {
    Generate();
    CKovDoc& doc = *Doc();
    // The start is taken before any fit, as the reference for both the offset and the restored
    // base.
    const Vector start = Position(doc.robot.GetBaseWorld());
    const std::string data = DataFile();

    Vector fitted;
    RunCalibration(data, "Cancel", &fitted);
    EXPECT_EQ(lastBox, QString("Optimal."));
    ExpectNear(fitted, Vector(start.x + 5.0f, start.y, start.z), 0.05f);
    // Cancel must put the base back, so the tolerance is far tighter than the 0.05 allowed for the
    // fit itself.
    ExpectNear(Position(doc.robot.GetBaseWorld()), start, 1e-4f);

    RunCalibration(data, "Apply Results", nullptr);
    // The same file serves again because the base is back at its start: the result is 5 from
    // there, not 10.
    ExpectNear(Position(doc.robot.GetBaseWorld()), Vector(start.x + 5.0f, start.y, start.z), 0.05f);
}

}  // namespace
