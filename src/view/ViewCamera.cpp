/*
 * Keeps the state of one view and turns it into the matrices of a frame. PrepareFrame is the entry
 * for each frame: it rebuilds the rotation from the angles, takes the client size, runs a pending
 * AutoScale, which reads both, and then builds either the perspective of the viewer group or the
 * orthographic window. The zoom, pan and turn methods change just the stored state, which the next
 * PrepareFrame picks up. ProjectToWindow relies on the rotation and window already computed, so it
 * is meaningful after an orthographic frame.
 */
#include "view/ViewCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/CKovDoc.h"
#include "scene/Blob.h"
#include "scene/Group.h"

namespace {

constexpr float kMinDragFactor = 0.05f;

// Truncation toward zero into an int; false for a value that is not finite.
bool TruncateToInt(double v, int& out) {
    // Converting a NaN or an out-of-range double to int is undefined, hence this test and the
    // clamp below; 1e12 comes out as the largest int.
    if (!std::isfinite(v)) return false;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    out = static_cast<int>(std::clamp(std::trunc(v), lo, hi));
    return true;
}

}  // namespace

bool ViewCamera::SetZoom(float zoom) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(zoom > 0.0f) || !std::isfinite(zoom)) return false;
    zoom_ = zoom;
    return true;
}

void ViewCamera::OnSize(int cx, int cy) {
    if (cy > 0) {
        viewport[0] = 0;
        viewport[1] = 0;
        viewport[2] = cx;
        viewport[3] = cy;
        orthoRight = static_cast<float>(cx);
        orthoTop = static_cast<float>(cy);
    }
    autoScalePending = 1;
}

void ViewCamera::OnGroupDeleted(int g) {
    // g is the index the group had before its removal. With ViewerGroup 5, deleting 3 gives 4,
    // deleting 5 gives -1, and deleting 7 changes nothing.
    if (ViewerGroup < 0 || g < 0) return;
    if (ViewerGroup == g)
        ViewerGroup = -1;
    else if (ViewerGroup > g)
        --ViewerGroup;
}

void ViewCamera::UpdateViewRotation() { viewRotation.SetFixedAngles(viewAngles); }

void ViewCamera::ComputeOrthoWindow() {
    const float w = static_cast<float>(clientWidth) / zoom_;
    const float h = static_cast<float>(clientHeight) / zoom_;
    // The pan is the window's centre: 800 pixels at zoom 4 span 200 units, so a panX of 10 gives
    // -90 to 110.
    orthoLeft = panX - w * 0.5f;
    orthoBottom = panY - h * 0.5f;
    orthoRight = orthoLeft + w;
    orthoTop = orthoBottom + h;
}

bool ViewCamera::ProjectToWindow(const Vector& point, int& x, int& y) const {
    Vector p;
    viewRotation.TransformPoint(point, p);
    const float px = (p.x - orthoLeft) * zoom_;
    // Model y grows upwards and window y downwards, hence the subtraction from the height.
    const float py = static_cast<float>(clientHeight) - (p.y - orthoBottom) * zoom_;
    return TruncateToInt(px, x) && TruncateToInt(py, y);
}

void ViewCamera::RotateAboutPivot(const Vector& pivot, const Transform& increment) {
    // The rotation of the current angles, also when no frame was drawn since
    // they last changed.
    UpdateViewRotation();
    Vector q;
    viewRotation.RotateVector(pivot, q);
    // The pivot's offset from the window centre, taken before the turn so that it can be restored
    // afterwards.
    const float cx = q.x - panX;
    const float cy = q.y - panY;

    Transform T;
    viewRotation.Inverse(T);
    // With minus the pivot as its position, the inverse taken below carries the pivot's new place
    // in view space as its own position.
    T.SetPosition(Vector(-pivot.x, -pivot.y, -pivot.z));
    Transform TD;
    TD.Product(T, increment);
    Transform N;
    TD.Inverse(N);
    N.GetFixedAngles(viewAngles);
    Vector n;
    N.GetPosition(n);
    // Puts the pivot back at its old offset: with cx 3 and n.x 9, panX becomes 6.
    panX = n.x - cx;
    panY = n.y - cy;
    UpdateViewRotation();
}

void ViewCamera::GetViewBounds(const std::vector<std::unique_ptr<Blob>>& objects, Vector& min,
                               Vector& max) const {
    // Starts inside out so that the first vertex replaces both corners; with no vertices the box
    // stays inverted.
    min = Vector(1e6f, 1e6f, 1e6f);
    max = Vector(-1e6f, -1e6f, -1e6f);
    for (const auto& object : objects) {
        for (const Bpoint& v : object->vertices) {
            Vector p;
            viewRotation.RotateVector(v.worldPosition, p);
            min.x = std::min(min.x, p.x);
            min.y = std::min(min.y, p.y);
            min.z = std::min(min.z, p.z);
            max.x = std::max(max.x, p.x);
            max.y = std::max(max.y, p.y);
            max.z = std::max(max.z, p.z);
        }
    }
}

void ViewCamera::AutoScale(const std::vector<std::unique_ptr<Blob>>& objects, float usageFactor) {
    autoScalePending = 0;
    Vector min, max;
    GetViewBounds(objects, min, max);
    float dx = max.x - min.x;
    float dy = max.y - min.y;
    // A flat extent is given 50 units so that the divisions below have a usable size.
    if (dx == 0.0f) dx = 50.0f;
    if (dy == 0.0f) dy = 50.0f;
    // An inverted box from a model without vertices has an extent of -2000000; fabs keeps the zoom
    // positive, as SetZoom demands.
    const float zx = std::fabs(static_cast<float>(clientWidth) * usageFactor / dx);
    const float zy = std::fabs(static_cast<float>(clientHeight) * usageFactor / dy);
    // The smaller zoom lets both extents fit. A client side of 0 gives a zoom of 0, which SetZoom
    // refuses, leaving the old one.
    SetZoom(std::min(zx, zy));
    panX = (max.x + min.x) * 0.5f;
    panY = (max.y + min.y) * 0.5f;
    // No box point lies farther from the view origin in depth than the longer of the two corner
    // vectors allows, so -L to L encloses the model at the current rotation.
    const float L = max.Length() + min.Length();
    nearPlane = -L;
    farPlane = L;
}

ViewCamera::ZoomBox ViewCamera::ApplyZoomBox(int anchorX, int anchorY, int x, int y) {
    const float sizeX = static_cast<float>(std::abs(x - anchorX));
    const float sizeY = static_cast<float>(std::abs(y - anchorY));
    if (sizeX < 0.0001f || sizeY < 0.0001f) return ZoomBox::ZeroSize;
    const float W = static_cast<float>(clientWidth);
    const float H = static_cast<float>(clientHeight);
    // For an 800 x 600 client a 200 x 100 box allows factors 4 and 6; the smaller keeps the whole
    // box in sight.
    const float newZoom = zoom_ * std::min(W / sizeX, H / sizeY);
    // Checked before the pan is touched, so a refusal changes nothing.
    if (!(newZoom > 0.0f) || !std::isfinite(newZoom)) return ZoomBox::Refused;
    const float sumX = static_cast<float>(x + anchorX);
    const float sumY = static_cast<float>(y + anchorY);
    // Pixels become model units at the old zoom, so zoom_ must be assigned last: a box centred on
    // pixel 500 of 800 at zoom 2 moves panX by 50.
    panX += (sumX * 0.5f - W * 0.5f) / zoom_;
    panY -= (sumY * 0.5f - H * 0.5f) / zoom_;
    zoom_ = newZoom;
    return ZoomBox::Zoomed;
}

void ViewCamera::ZoomByDrag(int dy) {
    const int half = static_cast<int>(static_cast<float>(clientHeight) * 0.5f);
    if (half == 0) return;
    // At a height of 600, 75 pixels down halve the zoom and 150 up double it; 150 down would reach
    // 0, where the minimum takes over.
    const float factor = 1.0f - 2.0f * static_cast<float>(dy) / static_cast<float>(half);
    SetZoom(zoom_ * std::max(factor, kMinDragFactor));
}

void ViewCamera::PanByDrag(int dx, int dy) {
    // Moving the window against the drag makes the picture follow the pointer; the step does not
    // depend on the zoom.
    panX -= 0.1f * static_cast<float>(dx);
    panY += 0.1f * static_cast<float>(dy);
}

ViewCamera::Frame ViewCamera::PrepareFrame(const CKovDoc& doc, int width, int height, const PickRegion* pick) {
    UpdateViewRotation();
    clientWidth = width;
    clientHeight = height;
    if (autoScalePending != 0) AutoScale(doc.objects, doc.preferences.windowUsageFactor);

    Frame frame;
    Matrix4 pickMatrix = Matrix4::Identity();
    if (pick != nullptr) {
        // The region's y is turned over because OpenGL counts window rows from the bottom.
        PickMatrix(pick->x, pick->viewport[3] - pick->y, pick->size, pick->size, pick->viewport, pickMatrix);
    }
    Matrix4 projection = Matrix4::Identity();
    if (UsesCamera(doc.GroupCount())) {
        const Transform& T = doc.groups[static_cast<std::size_t>(ViewerGroup)]->worldTransform;
        Vector eye, xAxis, yAxis, zAxis;
        T.GetPosition(eye);
        T.GetAxes(xAxis, yAxis, zAxis);
        // The camera looks along the group's z axis with its y axis up; the distance of 10 merely
        // sets a point on that line.
        const Vector centre(eye.x + 10.0f * zAxis.x, eye.y + 10.0f * zAxis.y, eye.z + 10.0f * zAxis.z);
        frame.camera = true;
        frame.projectionValid = PerspectiveMatrix(doc.fieldOfView, double(clientWidth) / double(clientHeight),
                                                  0.01, farPlane, projection);
        frame.modelView = LookAtMatrix(eye, centre, yAxis);
    } else {
        ComputeOrthoWindow();
        frame.projectionValid =
            OrthoMatrix(orthoLeft, orthoRight, orthoBottom, orthoTop, nearPlane, farPlane, projection);
        frame.modelView = TransformMatrix(viewRotation);
    }
    // The pick matrix stands on the left so that it acts after the projection, spreading the small
    // region over the whole clip volume.
    frame.projection = pickMatrix * projection;
    return frame;
}
