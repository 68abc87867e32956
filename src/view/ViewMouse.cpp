/*
 * Turns button and move events into camera changes, or into an Action for the view to carry out. A
 * press records the position, each move is interpreted from the keys held at that moment, and a
 * left release ends a zoom box. The stored position has two roles: pan, zoom, rotate and tool
 * drags advance it on each move, so they work with small steps, while a zoom box leaves it at the
 * press as its fixed corner.
 */
#include "view/ViewMouse.h"

#include <cstdlib>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/Host.h"
#include "view/ViewCamera.h"

void ViewMouse::OnLButtonDown(int x, int y) {
    lastX = x;
    lastY = y;
    leftButtonDown = 1;
    warned_ = false;
}

void ViewMouse::OnRButtonDown(int x, int y) {
    lastX = x;
    lastY = y;
    // A right press during a left drag cancels the zoom box: both the move and the release need
    // leftButtonDown to be set.
    leftButtonDown = 0;
    rubberBandShown = 0;
    warned_ = false;
    platform::GetHost().SetStatusText(kRotateText);
}

ViewMouse::Result ViewMouse::OnMouseMove(Keys keys, int x, int y, ViewCamera& camera, const CKovDoc& doc) {
    Result result;
    // The order of these tests matters. Ctrl+Shift+left also satisfies the Ctrl+left test below,
    // so the longer combination has to come first; likewise a held right button wins over
    // Shift+left.
    if (keys.ctrl && keys.shift && keys.left) {
        rubberBandShown = 0;
        // Dividing by the zoom turns pixels into model units: at zoom 2, a move of 10 pixels is 5
        // units. The y difference is reversed because window y grows downwards.
        const float scale = 1.0f / camera.Zoom();
        result.action = Action::MasterSlaveMove;
        result.displacement = Vector(static_cast<float>(x - lastX) * scale, static_cast<float>(lastY - y) * scale, 0.0f);
        lastX = x;
        lastY = y;
    } else if (keys.ctrl && keys.left) {
        camera.ZoomByDrag(y - lastY);
        result.action = Action::Repaint;
        lastX = x;
        lastY = y;
    } else if (keys.right) {
        rubberBandShown = 0;
        // One pixel counts for 0.25, with vertical movement in the first component and horizontal
        // in the second: 8 pixels right and 4 down give (1, 2, 0).
        const Transform increment(0.25f * static_cast<float>(y - lastY), 0.25f * static_cast<float>(x - lastX), 0.0f);
        camera.RotateAboutPivot(doc.rotationPivot, increment);
        if (doc.preferences.autoScaleOnRotation != 0) camera.autoScalePending = 1;
        result.action = Action::Repaint;
        lastX = x;
        lastY = y;
    } else if (keys.shift && keys.left) {
        camera.PanByDrag(x - lastX, y - lastY);
        rubberBandShown = 0;
        result.action = Action::Repaint;
        lastX = x;
        lastY = y;
    } else if (keys.shift) {
        // Shift alone does nothing.
    } else if (keys.left && leftButtonDown != 0) {
        // The box is hidden only while both distances are short. From an anchor at (100, 100), the
        // cursor at (112, 103) shows it, since 12 reaches the threshold of 10.
        if (std::abs(lastX - x) < kBoxThreshold && std::abs(lastY - y) < kBoxThreshold) {
            rubberBandShown = 0;
        } else {
            rubberBandShown = 1;
            result.action = Action::ZoomBox;
        }
    }
    return result;
}

ViewMouse::Action ViewMouse::OnLButtonUp(int x, int y, ViewCamera& camera) {
    // Read before the two flags are cleared, because the release resets them whatever the outcome.
    const bool boxShown = rubberBandShown != 0 && leftButtonDown != 0;
    rubberBandShown = 0;
    leftButtonDown = 0;
    if (!boxShown) return Action::None;
    if (std::abs(lastX - x) < kBoxThreshold && std::abs(lastY - y) < kBoxThreshold) return Action::None;
    switch (camera.ApplyZoomBox(lastX, lastY, x, y)) {
    case ViewCamera::ZoomBox::ZeroSize:
        platform::GetHost().MessageBox(kZoomErrorText, kZoomErrorCaption, platform::Buttons::Ok,
                                       platform::Icon::Warning);
        return Action::Repaint;
    case ViewCamera::ZoomBox::Refused:
        return Action::Repaint;
    case ViewCamera::ZoomBox::Zoomed:
        break;
    }
    platform::GetHost().SetStatusText("");
    return Action::Repaint;
}

void ViewMouse::WarnOnce(const char* text, const char* caption, bool warningIcon) {
    if (warned_) return;
    // Set before the box opens, so a move handled while it is on screen cannot open a second one.
    warned_ = true;
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok,
                                   warningIcon ? platform::Icon::Warning : platform::Icon::None);
}

void ViewMouse::MasterSlaveMove(CKovDoc& doc, const Transform& viewRotation, const Vector& d) {
    if (doc.robot.LinkCount() == 0) {
        WarnOnce(kNeedsRobotText, platform::kAppTitle, false);
        return;
    }
    // R is a rotation, so its transpose takes view space back to world space.
    Transform viewToWorld(viewRotation);
    viewToWorld.TransposeRotation();
    Vector w;
    viewToWorld.RotateVector(d, w);

    // Only the position of this pose changes, so the tool keeps its orientation while it is
    // dragged.
    Transform target = doc.robot.GetToolWorld();
    Vector position;
    target.GetPosition(position);
    position.Add(w);
    target.SetPosition(position);

    FloatArray joints;
    // Only result 2 warns. The model is updated, marked as modified and redrawn after any result.
    if (doc.robot.SolveInverse(target, joints) == 2) WarnOnce(kSolverText, kSolverCaption, true);
    doc.UpdateRobot();
    doc.SetModifiedFlag();
    doc.Redraw();
}
