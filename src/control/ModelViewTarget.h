// The parts of a 3-D model view that a control program sets through a view
// specification: the view angles, the pan and the zoom, with the window's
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
};
