// The modeless tool windows that show one model document's state. The
// document holds at most one window of each kind, refreshes some of them
// after every update and closes all of them when its contents go; it never
// creates them. A window that closes itself clears its own slot first.
#pragma once

class Transform;

class ToolWindow {
public:
    virtual ~ToolWindow() = default;
    // Destroys the window; it must not touch the document's slot afterwards.
    virtual void DestroyWindow() = 0;
};

// The robot base and robot tool transform windows.
class TransformToolWindow : public ToolWindow {
public:
    // Shows the pose (the tool group's world transform, for the tool window).
    virtual void SetTransform(const Transform& pose) = 0;
};

// Joint control, the Denavit–Hartenberg table and the Jacobian window.
class RefreshToolWindow : public ToolWindow {
public:
    virtual void Refresh() = 0;
};

// The group-origin tracker: appends its group's world origin to its path.
class TrackToolWindow : public ToolWindow {
public:
    virtual void AddTrackPoint() = 0;
    // The index of the object the path is drawn into, -1 when it has none.
    virtual int PathObject() const { return -1; }
};

// The dimensions window: shows the newly measured values.
class DimensionsToolWindow : public ToolWindow {
public:
    virtual void RefreshList() = 0;
};

// The robustness tracker: takes one sample per group-tree resolution.
class RobustnessToolWindow : public ToolWindow {
public:
    virtual void AddSample(float robustness) = 0;
};
