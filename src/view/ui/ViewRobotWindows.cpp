/*
 * Opens the robot's base, tool and link-table windows, reusing the one a document slot already
 * holds. For a transform window, MakeWindow seeds the fields from the robot's pose, attaches a
 * RobotPoseOwner and fills the slot. The window's notifications then reach that owner, which sets
 * the base transform or solves for the tool pose. When the window closes or is destroyed the owner
 * empties the slot, so the next command makes a new one.
 */
#include "view/ui/ViewRobotWindows.h"

#include "dialogs/ui/ModelWindow.h"
#include "dialogs/ui/TransformDialog.h"
#include "document/CKovDoc.h"
#include "view/CommandSteps.h"
#include "view/MotionCommandSteps.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewToolWindows.h"

namespace {

// The notification numbers the two windows report with.
constexpr std::uint32_t kBaseMessage = 0x0400 + 2;
constexpr std::uint32_t kToolMessage = 0x0400 + 3;

// Hears a robot transform window on behalf of its document; it lives as long
// as the window (the document destroys the window before it goes).
class RobotPoseOwner : public QObject, public TransformDialogOwner {
public:
    // The window is the QObject parent and so deletes this owner with itself. Its address as a
    // TransformToolWindow is taken now, because the destructor runs when the window's derived
    // parts are already gone.
    RobotPoseOwner(CKovDoc& doc, TransformDialog& window, std::uint32_t message)
        : QObject(&window), doc_(doc), window_(window), self_(&window), message_(message) {}
    // The window goes (with the view it belongs to, say) without closing
    // first: the document forgets it all the same.
    ~RobotPoseOwner() override { ForgetWindow(); }

    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override {
        // Closing is told by wParam, whichever message number comes with it, so it is tested
        // first; otherwise a close would be applied as a pose.
        if (wParam == kWindowClosing) {
            ForgetWindow();
            return;
        }
        if (message == kBaseMessage) {
            Transform pose;
            window_.GetTransform(pose);
            doc_.robot.SetBaseTransform(pose);
            return;
        }
        // Any message other than the base one is taken as the tool's.
        Vector position, angles;
        window_.GetPosition(position);
        window_.GetAngles(angles);
        Transform target(angles.x, angles.y, angles.z);
        target.SetPosition(position);
        // The tool's pose follows from the joints, so the target is handed to the solver and not
        // set directly.
        SolveToolPose(doc_, target);
    }

private:
    void ForgetWindow() {
        TransformToolWindow*& slot = message_ == kBaseMessage ? doc_.robotBaseWindow : doc_.robotToolWindow;
        // This can run twice, on the closing notice and again on destruction. If a new window has
        // taken the slot in between, the comparison keeps the old owner from clearing it.
        if (slot == self_) slot = nullptr;
    }

    CKovDoc& doc_;
    TransformDialog& window_;
    TransformToolWindow* self_;
    std::uint32_t message_;
};

void ShowWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void MakeWindow(CKovDoc& doc, CKovView& view, std::uint32_t message, const Transform& seed, const char* title) {
    auto* window = new TransformDialog(message, nullptr, &view);
    // Closing deletes the window, and with it the owner parented to it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->SetOwner(new RobotPoseOwner(doc, *window, message));
    window->setWindowTitle(QString::fromLatin1(title));
    Vector position, angles;
    seed.GetPosition(position);
    seed.GetFixedAngles(angles);
    window->SetAngles(angles);
    window->SetPosition(position);
    (message == kBaseMessage ? doc.robotBaseWindow : doc.robotToolWindow) = window;
    ShowWindow(window);
}

}  // namespace

void ShowRobotBaseWindow(CKovDoc& doc, CKovView& view) {
    // The slot holds a TransformToolWindow, which offers no QWidget calls here, hence the cast. An
    // empty slot gives null and falls through to making a window.
    if (auto* open = dynamic_cast<QWidget*>(doc.robotBaseWindow)) {
        ShowWindow(open);
        return;
    }
    if (doc.robot.links.empty()) {
        ShowWarning(kNoBaseText, kKinematicsErrorCaption);
        return;
    }
    Transform relative;
    doc.robot.GetBaseTransform(relative);
    MakeWindow(doc, view, kBaseMessage, relative, kBaseWindowTitle);
}

void ShowRobotToolWindow(CKovDoc& doc, CKovView& view) {
    if (auto* open = dynamic_cast<QWidget*>(doc.robotToolWindow)) {
        ShowWindow(open);
        return;
    }
    if (doc.robot.links.empty()) {
        ShowWarning(kNoRobotText, kKinematicsErrorCaption);
        return;
    }
    MakeWindow(doc, view, kToolMessage, doc.robot.GetToolWorld(), "Transform");
}

void ShowDhParameters(CKovView& v) {
    CKovDoc& doc = *v.GetDocument();
    if (auto* open = dynamic_cast<QWidget*>(doc.dhTableWindow)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // Reactivating an open window skips this step, but it does run before the link check, so it
    // has happened even when the warning ends the command.
    RunPreActionStep(doc);
    if (doc.robot.links.empty()) {
        ShowWarning(kNoLinkTableText, kKinematicsErrorCaption);
        return;
    }
    ViewToolWindowFactories::Make make = ToolWindowFactories().dhParameters;
    if (make != nullptr) ShowToolWindow(doc.dhTableWindow, [&] { return make(doc, v); });
}
