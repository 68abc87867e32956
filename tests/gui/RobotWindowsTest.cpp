// The robot's base and tool windows, driving the tool to an object, and the
// trajectory commands, from their menu entries in a real model window.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/TransformDialog.h"
#include "foundation/FloatArray.h"
#include "motion_tools/ui/GraphView.h"
#include "motion_tools/ui/RobotGeneratorDialog.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

namespace {

using shelltest::ModelWindowTest;

// Menu commands are chosen in a model window, and the tests check the windows, message boxes and
// robot pose that follow. The first test needs a document without a robot; the others begin with
// Generate, which makes one through the generator dialog. Answers to boxes and dialogs are queued
// in driver_ before the call that opens them, and AllHandled then confirms that they were used.
// Tool and base positions are read out of their transforms by Position.
Vector Position(const Transform& t) {
    Vector p;
    return t.GetPosition(p);
}

class RobotWindows : public ModelWindowTest {
protected:
    // Accepts the dialog with the values it opens with. A failed ASSERT in here leaves only this
    // helper, not the test that called it.
    void Generate() {
        driver_.Expect([](QWidget* w) {
            auto* dialog = dynamic_cast<RobotGeneratorDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        Choose(cmd::kFileRobotGenerator);
        ASSERT_TRUE(driver_.AllHandled());
    }
    void SetField(QLineEdit* field, const char* text) { field->setText(QString::fromLatin1(text)); }
    // The tolerance is 0.05 on each axis: for a move of 2, anything from 1.95 to 2.05 passes,
    // while a tool that stayed put fails.
    void ExpectNearTool(const Vector& wanted) {
        const Vector at = Position(Doc()->robot.GetToolWorld());
        EXPECT_NEAR(at.x, wanted.x, 0.05f);
        EXPECT_NEAR(at.y, wanted.y, 0.05f);
        EXPECT_NEAR(at.z, wanted.z, 0.05f);
    }
};

TEST_F(RobotWindows, WithoutARobotTheWindowsSayWhy) {
    const struct {
        int command;
        const char* text;
    } cases[] = {
        {cmd::kMoveRobotBase, "There is no BASE yet!"},
        {cmd::kToolTransform, "There is no Robot yet!"},
        {cmd::kInspectJacobian, "There are no joint variables!\nGive me something to work with."},
        {cmd::kDhParameters, "No Link Parameter Table exists.\nRun the robot wizard."},
        {cmd::kJointMotionGraph, "Trajectory buffer is empty!\nNothing to Graph."},
        {cmd::kSimulateTrajectory, "Trajectory buffer is empty!\nNothing to Simulate!"},
        {cmd::kWriteTrajectory, "Trajectory buffer is empty!\nNothing to Write to Disk!"},
        {cmd::kPeripheralInput, "There are currently no Peripheral Devices.\nTry adding one!"},
    };
    for (const auto& c : cases) {
        driver_.ExpectBox(QMessageBox::Ok);
        Choose(c.command);
        ASSERT_TRUE(driver_.AllHandled());
        // The texts of all cases gather in one list, so the latest entry belongs to this command.
        EXPECT_EQ(driver_.boxTexts.back(), QString::fromLatin1(c.text));
    }
    Choose(cmd::kAnimations);  // enabled, and does nothing
}

TEST_F(RobotWindows, TheBaseWindowMovesTheBaseAndIsMadeAnewAfterClosing) {
    Generate();
    CKovDoc& doc = *Doc();
    Choose(cmd::kMoveRobotBase);
    auto* window = FindWindow<TransformDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("Base To World"));
    EXPECT_EQ(doc.robotBaseWindow, window);
    // Choosing the command again while the window is open must lead to the same window, not a
    // second one.
    Choose(cmd::kMoveRobotBase);
    EXPECT_EQ(FindWindow<TransformDialog>(), window);

    SetField(window->PositionField(0), "12");
    // Filling in the field does not move the base; the Update button applies it.
    window->Button("Update")->click();
    EXPECT_FLOAT_EQ(Position(doc.robot.GetBaseWorld()).x, 12.0f);

    // Closing clears the document's pointer at once, while the window is deleted only when
    // FlushDeletes runs. The QPointer can be asked after that, when the plain pointer no longer
    // may be used.
    QPointer<TransformDialog> gone(window);
    window->close();
    EXPECT_EQ(doc.robotBaseWindow, nullptr);
    shelltest::FlushDeletes();
    EXPECT_TRUE(gone.isNull());
    Choose(cmd::kMoveRobotBase);
    // The new window is not compared with the old address, since the memory may have been used
    // again.
    ASSERT_NE(doc.robotBaseWindow, nullptr);
    EXPECT_NE(FindWindow<TransformDialog>(), nullptr);
}

TEST_F(RobotWindows, TheToolWindowShowsTheToolAndWarnsOfAPoseOutOfReach) {
    Generate();
    CKovDoc& doc = *Doc();
    Choose(cmd::kToolTransform);
    auto* window = FindWindow<TransformDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString("Transform"));
    const Vector tool = Position(doc.robot.GetToolWorld());
    // The field holds the position as text, so the comparison leaves room for rounding.
    EXPECT_NEAR(window->PositionField(0)->text().toFloat(), tool.x, 1e-3f);

    // 500 is far beyond the reach of the generated arm, so the solver finds no pose and the
    // warning box appears.
    SetField(window->PositionField(0), "500");
    driver_.ExpectBox(QMessageBox::Ok);
    window->Button("Update")->click();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.at(0), QString("Destination either not in workspace,\nor solver parameters need adjusting.\n"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(RobotWindows, DriveToolToGroupPlansAndPlaysTheMoveThenTheTrajectoryCommandsUseIt) {
    Generate();
    CKovDoc& doc = *Doc();
    doc.robot.trajectory.cartesianVelocity = 200.0f;  // a short run
    // The joint limits are raised along with the tool speed, so that they do not stretch the run
    // out again.
    for (auto& link : doc.robot.links) {
        link->velocityLimit = 500.0f;
        link->accelerationLimit = 5000.0f;
    }
    // A target a little beside the tool.
    const Vector tool = Position(doc.robot.GetToolWorld());
    Vector angles;
    // The box is given the tool's own angles, so the drive has to shift the tool but not turn it.
    doc.robot.GetToolWorld().GetFixedAngles(angles);
    // The target lies 2 off in x and 2 in y, about 2.8 away, which keeps it close to a pose the
    // arm already holds.
    const int k = AddBox(Vector(tool.x - 2.0f, tool.y + 2.0f, tool.z), Vector(1, 1, 1));
    doc.objects[static_cast<std::size_t>(k)]->orientation = angles;
    // The command takes the selected object as its target.
    doc.selectedObject = k;
    Choose(cmd::kDriveToolToGroup);
    // The tool is checked straight after Choose, so the command must have played the move to its
    // end before returning.
    ExpectNearTool(Vector(tool.x - 2.0f, tool.y + 2.0f, tool.z));
    // The three commands below work from this buffer; when it is empty they show only the boxes
    // listed in the first test.
    EXPECT_FALSE(doc.robot.trajectory.IsEmpty());

    // The plan, graphed, simulated and written.
    ShellChildFrame* modelFrame = app_.MainFrame()->ActiveFrame();
    Choose(cmd::kJointMotionGraph);
    ShellChildFrame* graphFrame = app_.MainFrame()->ActiveFrame();
    ASSERT_NE(graphFrame, modelFrame);
    EXPECT_NE(dynamic_cast<GraphView*>(graphFrame->GetView()), nullptr);
    // The graph opened in a frame of its own and became the active one. Doc() and the menu
    // commands follow the active frame, so the model's frame is brought back before simulating.
    app_.MainFrame()->MdiArea()->setActiveSubWindow(modelFrame);
    ASSERT_EQ(Doc(), &doc);
    Choose(cmd::kSimulateTrajectory);
    const auto path = folder_ / "dump.txt";
    ExpectFileDialog(path.string());
    Choose(cmd::kWriteTrajectory);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_TRUE(std::filesystem::exists(path));
    // Only the presence of some content is checked, not the format of the dump.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
