// What a model view knows of its camera: the view angles, pan and zoom of
// the orthographic view, its depth planes, the group that may carry a
// perspective camera instead, the client size and viewport, and the pending
// fit to the model. Every frame derives its projection and model-view
// matrices from these; the zoom is always a positive finite number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Transform.h"
#include "foundation/Vector.h"
#include "view/ViewMatrices.h"

class Blob;
class CKovDoc;

class ViewCamera {
public:
    // Result of ending a zoom box.
    enum class ZoomBox { Zoomed, ZeroSize, Refused };

    // Group whose frame carries the camera; any value that names no group
    // gives the orthographic view.
    std::int32_t ViewerGroup = -1;
    int clientWidth = 0;   // pixels, refreshed at the start of every frame
    int clientHeight = 0;
    int viewport[4] = {0, 0, 0, 0};
    // The orthographic window of the last frame, model units.
    float orthoLeft = 0.0f, orthoRight = 100.0f, orthoBottom = 0.0f, orthoTop = 100.0f;
    // Depth range of the orthographic view; the far plane also ends the camera's view.
    float nearPlane = -1000.0f, farPlane = 1000.0f;
    Vector viewAngles;            // X-Y-Z fixed angles, degrees
    float panX = 0.0f, panY = 0.0f;  // view-space point at the window centre
    // The view rotation of the angles, rebuilt at the start of every frame;
    // its translation stays zero.
    Transform viewRotation;
    std::uint8_t autoScalePending = 1;

    float Zoom() const { return zoom_; }
    // Pixels per model unit; a value that is not a positive finite number is
    // refused (false, nothing changes).
    bool SetZoom(float zoom);

    // The window took the size cx × cy: the viewport and the right and top of
    // the orthographic window follow unless cy is 0; a fit is pending in any case.
    void OnSize(int cx, int cy);
    // Whether the frame uses the camera of ViewerGroup (it names a group).
    bool UsesCamera(int groupCount) const { return ViewerGroup >= 0 && ViewerGroup < groupCount; }
    // Group g was deleted and the later ones moved down by one.
    void OnGroupDeleted(int g);

    // view rotation := the fixed-angle rotation of the view angles.
    void UpdateViewRotation();
    // The orthographic window from client size, zoom and pan.
    void ComputeOrthoWindow();
    // The window pixel (y downwards) of a model point in the orthographic view
    // of the last frame. False when it has none (not a finite number).
    bool ProjectToWindow(const Vector& point, int& x, int& y) const;

    // Turns the view by the increment D about the pivot P (world): the new
    // rotation is D⁻¹·R and P keeps its place in the window.
    void RotateAboutPivot(const Vector& pivot, const Transform& increment);
    // The box of every vertex of every object, shown or hidden, in view space.
    void GetViewBounds(const std::vector<std::unique_ptr<Blob>>& objects, Vector& min, Vector& max) const;
    // Fits the model to the client area, using the fraction usageFactor of it,
    // and sets the depth planes around it; clears the pending fit.
    void AutoScale(const std::vector<std::unique_ptr<Blob>>& objects, float usageFactor);

    // The zoom box from the anchor to (x, y) fills the window: its centre moves
    // to the window centre and its larger relative side fills the window.
    ZoomBox ApplyZoomBox(int anchorX, int anchorY, int x, int y);
    // A Ctrl drag by dy pixels down: the picture shrinks, up it grows. The
    // factor stays at or above 0.05; a client area under 2 pixels high keeps
    // the zoom.
    void ZoomByDrag(int dy);
    // A Shift drag by (dx, dy) pixels: a tenth of a model unit per pixel.
    void PanByDrag(int dx, int dy);

    // The matrices of one frame.
    struct Frame {
        bool camera = false;  // perspective from the viewer group
        bool projectionValid = false;  // false leaves the projection the identity
        Matrix4 projection = Matrix4::Identity();
        Matrix4 modelView = Matrix4::Identity();
    };
    // The pick region of a picking frame: centre in window pixels (y
    // downwards), its width and height, and the viewport it lies in.
    struct PickRegion {
        int x = 0, y = 0, size = 5;
        int viewport[4] = {0, 0, 0, 0};
    };
    // Prepares a frame of doc at the given client size (at least 1 × 1): the
    // view rotation, the pending fit, and the projection (narrowed to the pick
    // region when one is given) and model-view matrices of the camera or the
    // orthographic view.
    Frame PrepareFrame(const CKovDoc& doc, int width, int height, const PickRegion* pick);

private:
    float zoom_ = 1.0f;
};
