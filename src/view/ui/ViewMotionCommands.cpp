// The Control menu's commands that move the robot and run programs and
// trajectories, and "Stop!". A command that starts a long operation is
// disabled while one of its document runs; "Stop!" stays live throughout.
#include "app/ui/CommandIds.h"
#include "control/Language.h"
#include "dialogs/ui/FileDialogs.h"
#include "dialogs/ui/ModelWindow.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/MotionCommandSteps.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"
#include "view/ui/ViewRobotWindows.h"
#include "view/ui/ViewToolWindows.h"

#include <memory>

namespace {

constexpr const char* kProgramFilter = "Control Program (*.prg) | *.prg | All Files (*.*) | *.* ||";
constexpr const char* kTrajectoryFilter = "Trajectory Dump (*.txt) | *.txt | All Files (*.*) | *.* ||";

CKovDoc& Doc(CKovView& v) { return *v.GetDocument(); }

bool Idle(CKovView& v) { return !LongOperationRunning(Doc(v)); }

// A new window of the kind each time.
void OpenNew(CKovView& v, ViewToolWindowFactories::Make make) {
    if (make == nullptr) return;
    if (QWidget* window = make(Doc(v), v)) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

// The document's window of the kind, activated when open.
template <class Slot>
void OpenToolWindow(CKovView& v, Slot*& slot, ViewToolWindowFactories::Make make) {
    if (make == nullptr) return;
    ShowToolWindow(slot, [&v, make] { return make(Doc(v), v); });
}

void ExecuteProgram(CKovView& v) {
    const std::string path = AskOpenFileName(&v, kExecuteProgramTitle, kProgramFilter, "prg").toStdString();
    if (path.empty()) return;
    // The run keeps the interpreter alive should the document go under it.
    std::shared_ptr<Language> interpreter = Doc(v).robot.interpreter;
    if (interpreter) interpreter->RunFile(path);
}

void WriteTrajectoryToDisk(CKovView& v) {
    if (!RequireTrajectory(Doc(v), kNothingToWriteText)) return;
    const std::string path = AskSaveFileName(&v, "Save As", kTrajectoryFilter, "txt", "*.txt").toStdString();
    if (!path.empty()) WriteTrajectory(Doc(v), path);
}

void PeripheralDevices(CKovView& v) {
    if (Doc(v).peripherals.empty()) {
        platform::GetHost().MessageBox(kNoPeripheralsText);
        return;
    }
    OpenToolWindow(v, Doc(v).peripheralInputWindow, ToolWindowFactories().peripheralInput);
}

const ViewCommand kMotionCommands[] = {
    {cmd::kTeachPendant, [](CKovView& v) { OpenNew(v, ToolWindowFactories().pendant); }},
    {cmd::kJointControl,
     [](CKovView& v) { OpenToolWindow(v, Doc(v).jointControlWindow, ToolWindowFactories().jointControl); }},
    {cmd::kSequence, [](CKovView& v) { OpenNew(v, ToolWindowFactories().sequence); }},
    {cmd::kMoveRobotBase, [](CKovView& v) { ShowRobotBaseWindow(Doc(v), v); }},
    {cmd::kAnimations, [](CKovView&) {}},
    {cmd::kDriveToolToGroup, [](CKovView& v) { DriveToolToGroup(Doc(v)); }, Idle},
    {cmd::kExecuteProgram, ExecuteProgram, Idle},
    {cmd::kJointMotionGraph, [](CKovView& v) { OpenJointMotionGraph(Doc(v)); }, Idle},
    {cmd::kSimulateTrajectory, [](CKovView& v) { SimulateTrajectory(Doc(v)); }, Idle},
    {cmd::kWriteTrajectory, WriteTrajectoryToDisk, Idle},
    {cmd::kPeripheralInput, PeripheralDevices},
    {cmd::kStop, [](CKovView& v) { StopLongOperations(Doc(v)); }},
};

}  // namespace

ViewToolWindowFactories& ToolWindowFactories() {
    static ViewToolWindowFactories factories;
    return factories;
}

ViewCommandTable MotionCommands() { return kMotionCommands; }
