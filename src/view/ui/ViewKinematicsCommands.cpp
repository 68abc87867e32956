// The Kinematics menu's inspection and calibration windows.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/ModelWindow.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "view/MotionCommandSteps.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"
#include "view/ui/ViewRobotWindows.h"
#include "view/ui/ViewToolWindows.h"

namespace {

CKovDoc& Doc(CKovView& v) { return *v.GetDocument(); }

// The slot is a reference to the document's own pointer field, and the template lets each field
// keep its window type.
template <class Slot>
void OpenToolWindow(CKovView& v, Slot*& slot, ViewToolWindowFactories::Make make) {
    // With no factory installed the command does nothing.
    if (make == nullptr) return;
    ShowToolWindow(slot, [&v, make] { return make(Doc(v), v); });
}

void InspectJacobian(CKovView& v) {
    // A robot without links gets the message and no window, so the factory is never called for it.
    if (Doc(v).robot.links.empty()) {
        platform::GetHost().MessageBox(kNoJointsText, kKinematicsProblemCaption, platform::Buttons::Ok,
                                       platform::Icon::Error);
        return;
    }
    OpenToolWindow(v, Doc(v).jacobianWindow, ToolWindowFactories().jacobian);
}

// Only the extrinsic calibration is disabled during a long operation. The Jacobian entry stays
// enabled without links, so choosing it explains the problem.
const ViewCommand kKinematicsCommands[] = {
    {cmd::kToolTransform, [](CKovView& v) { ShowRobotToolWindow(Doc(v), v); }},
    {cmd::kInspectJacobian, InspectJacobian},
    {cmd::kDhParameters, [](CKovView& v) { ShowDhParameters(v); }},
    {cmd::kExtrinsicCalibration, [](CKovView& v) { Doc(v).RunExtrinsicCalibration(); },
     [](CKovView& v) { return !LongOperationRunning(Doc(v)); }},
    {cmd::kRobustnessTracker,
     [](CKovView& v) { OpenToolWindow(v, Doc(v).robustnessWindow, ToolWindowFactories().robustness); }},
};

}  // namespace

ViewCommandTable KinematicsCommands() { return kKinematicsCommands; }
