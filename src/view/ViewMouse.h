// The mouse of a model view: a right drag turns the model about the
// document's pivot, a left drag draws a zoom box, Shift pans, Ctrl zooms and
// Ctrl+Shift drags the robot's tool. It keeps the rubber-band and button
// state between events and tells the view what to draw; a drag shows at
// most one warning box.
#pragma once

#include <cstdint>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

class CKovDoc;
class ViewCamera;

class ViewMouse {
public:
    static constexpr const char* kRotateText = "Drag while holding Right button to Rotate.";
    static constexpr const char* kZoomErrorText = "Sorry! I cannot zoom that far.";
    static constexpr const char* kZoomErrorCaption = "Zoom Error";
    static constexpr const char* kNeedsRobotText = "The Master Slave mode needs a robot!";
    static constexpr const char* kSolverText =
        "Destination either not in workspace,\nor solver parameters need adjusting.\n";
    static constexpr const char* kSolverCaption = "Inverse Solver Error";
    // Moves closer than this to the anchor (in x and in y) draw no zoom box.
    static constexpr int kBoxThreshold = 10;

    // Buttons and keys held during a mouse message.
    struct Keys {
        bool left = false, right = false, shift = false, ctrl = false;
    };
    // What the view does after an event.
    enum class Action {
        None,
        Repaint,          // draw a new frame
        ZoomBox,          // present the last frame again with the box from the anchor to the cursor
        MasterSlaveMove,  // drag the tool by displacement (view space)
    };
    struct Result {
        Action action = Action::None;
        Vector displacement;
    };

    std::uint8_t rubberBandShown = 0;
    std::uint8_t leftButtonDown = 0;
    // The last mouse position; at a left press the anchor of the zoom box.
    int lastX = 0, lastY = 0;

    void OnLButtonDown(int x, int y);
    // Also shows the rotate hint in the status bar.
    void OnRButtonDown(int x, int y);
    Result OnMouseMove(Keys keys, int x, int y, ViewCamera& camera, const CKovDoc& doc);
    // Ends a zoom box: the view zooms, or a box of zero width or height is
    // refused with a warning. Repaint when the view must be drawn.
    Action OnLButtonUp(int x, int y, ViewCamera& camera);

    // Drags the robot's tool by d (view space) with the view rotation R:
    // solves for the moved tool pose, updates the model and redraws it.
    // Messages are shown only while this drag has shown none.
    void MasterSlaveMove(CKovDoc& doc, const Transform& viewRotation, const Vector& d);

private:
    // A box of this drag; nothing is shown after the drag's first.
    void WarnOnce(const char* text, const char* caption, bool warningIcon);

    bool warned_ = false;
};
