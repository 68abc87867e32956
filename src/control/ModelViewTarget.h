// The parts of a 3-D model view that a control program sets through a
// `ViewSpecification`: the view angles, the pan and the zoom, with the window's
// current client size that the zoom is scaled to. The user interface
// implements it for its model views.
#pragma once

class Vector;
class Vector2D;

class ModelViewTarget {
public:
    virtual ~ModelViewTarget() = default;

    // The client area in pixels.
    virtual void GetClientSize(int& width, int& height) const = 0;
    virtual void SetViewAngles(const Vector& angles) = 0;  // degrees
    virtual void SetPan(const Vector2D& pan) = 0;
    virtual void SetZoom(float zoom) = 0;
    // The view's current angles (degrees), pan and zoom; a target that does
    // not tell them leaves the out values alone.
    virtual void GetViewAngles(Vector&) const {}
    virtual void GetPan(Vector2D&) const {}
    virtual float GetZoom() const { return 0.0f; }
    // The camera group (-1: the orthographic view), and rendering at once.
    virtual void SetViewerGroup(int) {}
    virtual void RenderNow() {}
};
