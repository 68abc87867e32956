/*
 * Checks the view mathematics without a window or an OpenGL context. A model point is rotated by
 * the view angles, shifted by the pan and scaled by the zoom to reach a pixel, and fitting, zoom
 * boxes, drags and pivot rotation each change part of that state. The visible rectangle is derived
 * from zoom, pan and client size, so it must be recomputed after they change. PrepareFrame brings
 * this together into the matrices for a normal, camera or pick frame, doing a pending fit first.
 */
#include "view/ViewCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ViewTestModel.h"

namespace {

// A camera as a frame of a W × H window leaves it.
ViewCamera CameraOf(int W, int H, float zoom, float panX, float panY, const Vector& angles = Vector()) {
    ViewCamera c;
    c.clientWidth = W;
    c.clientHeight = H;
    c.SetZoom(zoom);
    c.panX = panX;
    c.panY = panY;
    c.viewAngles = angles;
    // The rotation and the visible rectangle are derived values, so they are computed after the
    // angles, zoom and pan they depend on.
    c.UpdateViewRotation();
    c.ComputeOrthoWindow();
    return c;
}

// Window position of p as a float (no truncation).
void WindowOf(const ViewCamera& c, const Vector& p, float& x, float& y) {
    Vector q;
    c.viewRotation.RotateVector(p, q);
    // The pan is subtracted after the rotation because it is measured in view axes. The next line
    // turns y round, since window y runs downwards.
    x = (q.x - c.panX) * c.Zoom() + c.clientWidth * 0.5f;
    y = c.clientHeight * 0.5f - (q.y - c.panY) * c.Zoom();
}

}  // namespace

TEST(ViewCamera, OrthoWindowIsCentredOnThePan) {
    const ViewCamera c = CameraOf(400, 200, 2.0f, 10.0f, -5.0f);
    // At zoom 2 the 400 x 200 window shows 200 x 100 units, so the edges lie at 10 ± 100 and -5 ±
    // 50.
    EXPECT_FLOAT_EQ(c.orthoLeft, -90.0f);
    EXPECT_FLOAT_EQ(c.orthoRight, 110.0f);
    EXPECT_FLOAT_EQ(c.orthoBottom, -55.0f);
    EXPECT_FLOAT_EQ(c.orthoTop, 45.0f);
}

TEST(ViewCamera, ProjectToWindowTruncatesTowardZero) {
    const ViewCamera c = CameraOf(400, 200, 2.0f, 0.0f, 0.0f);
    // At zoom 2 a point maps to x = 200 + 2 * px and y = 100 - 2 * py. The third case gives 220.6
    // and 140.4, cut to 220 and 140.
    const struct {
        Vector p;
        int x, y;
    } cases[] = {
        {Vector(0, 0, 0), 200, 100},        // window centre
        {Vector(-100, 50, 7), 0, 0},        // top-left corner, depth ignored
        {Vector(10.3f, -20.2f, 0), 220, 140},
        {Vector(-100.4f, 0, 0), 0, 100},    // −0.8 px truncates to 0
        {Vector(-101, 0, 0), -2, 100},
    };
    for (const auto& tc : cases) {
        int x = 0, y = 0;
        ASSERT_TRUE(c.ProjectToWindow(tc.p, x, y));
        EXPECT_EQ(x, tc.x) << tc.p.x;
        EXPECT_EQ(y, tc.y) << tc.p.y;
    }
    int x = 0, y = 0;
    // NaN has no pixel at all and is reported as a failure, unlike a point that is merely far
    // away.
    EXPECT_FALSE(c.ProjectToWindow(Vector(std::numeric_limits<float>::quiet_NaN(), 0, 0), x, y));
    ASSERT_TRUE(c.ProjectToWindow(Vector(1e30f, -1e30f, 0), x, y));  // far outside: saturates
    EXPECT_EQ(x, std::numeric_limits<int>::max());
    // The model y is hugely negative, which is far down the window, so y saturates at the maximum
    // too.
    EXPECT_EQ(y, std::numeric_limits<int>::max());
}

TEST(ViewCamera, RotateAboutPivotKeepsThePivotInPlace) {
    const struct {
        Vector angles;
        float panX, panY;
        Vector pivot;
        Vector increment;
    } cases[] = {
        {Vector(0, 0, 0), 0, 0, Vector(0, 0, 0), Vector(5, 0, 0)},
        {Vector(-70, -45, -15), 12, -4, Vector(30, 40, 50), Vector(0.25f, 0.5f, 0)},
        {Vector(-90, -90, 0), 100, 100, Vector(-20, 5, 300), Vector(-10, 25, 0)},
        {Vector(10, 20, 30), -3, 7, Vector(1, 2, 3), Vector(0, 0, 45)},
    };
    for (const auto& tc : cases) {
        ViewCamera c = CameraOf(640, 480, 1.5f, tc.panX, tc.panY, tc.angles);
        float x0, y0;
        WindowOf(c, tc.pivot, x0, y0);
        // A copy is needed: the call below overwrites the camera's rotation, and the expected
        // value is built from the old one.
        const Transform R = c.viewRotation;
        const Transform D(tc.increment.x, tc.increment.y, tc.increment.z);
        const float zoom = c.Zoom(), nearPlane = c.nearPlane, farPlane = c.farPlane;

        c.RotateAboutPivot(tc.pivot, D);

        float x1, y1;
        WindowOf(c, tc.pivot, x1, y1);
        EXPECT_NEAR(x1, x0, 1e-3) << tc.pivot.x;
        EXPECT_NEAR(y1, y0, 1e-3) << tc.pivot.y;
        // The new rotation is D⁻¹·R, and it follows from the new angles.
        Transform Dinv, expected;
        D.Inverse(Dinv);
        expected.RotationProduct(Dinv, R);
        Transform fromAngles;
        // The angles must describe the same rotation as the matrix; otherwise the next
        // UpdateViewRotation would make the view jump.
        fromAngles.SetFixedAngles(c.viewAngles);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(c.viewRotation.m[i][j], expected.m[i][j], 1e-5);
                EXPECT_NEAR(fromAngles.m[i][j], expected.m[i][j], 1e-5);
            }
        // Only the rotation, its angles and the pan may change, so these are compared exactly.
        EXPECT_EQ(c.Zoom(), zoom);
        EXPECT_EQ(c.nearPlane, nearPlane);
        EXPECT_EQ(c.farPlane, farPlane);
    }
}

TEST(ViewCamera, AutoScaleFitsTheModelAndItsDepth) {
    auto doc = NewTestDocument();
    AddTestBox(*doc, Vector(-10, 0, 0), Vector(40, 20, 10));
    // Hidden objects count too.
    const int hidden = AddTestBox(*doc, Vector(0, 0, 0), Vector(5, 60, 5));
    doc->objects[hidden]->flags &= static_cast<std::uint8_t>(~Blob::kVisible);

    ViewCamera c = CameraOf(400, 300, 1.0f, 0, 0);
    // With all angles zero the view axes are the world axes, so the bounds can be read off the
    // boxes: x from -10 to 30, y from 0 to 60.
    Vector min, max;
    c.GetViewBounds(doc->objects, min, max);
    EXPECT_FLOAT_EQ(min.x, -10);
    EXPECT_FLOAT_EQ(max.x, 30);
    EXPECT_FLOAT_EQ(min.y, 0);
    EXPECT_FLOAT_EQ(max.y, 60);
    EXPECT_FLOAT_EQ(max.z, 10);

    c.AutoScale(doc->objects, 0.9f);
    EXPECT_EQ(c.autoScalePending, 0);
    // The width would allow 360 / 40 = 9 and the height 270 / 60 = 4.5; the smaller is used so
    // that both fit. The pan becomes the centre of the bounds, (10, 30).
    EXPECT_FLOAT_EQ(c.Zoom(), std::min(400 * 0.9f / 40, 300 * 0.9f / 60));
    EXPECT_FLOAT_EQ(c.panX, 10);
    EXPECT_FLOAT_EQ(c.panY, 30);
    // The depth is the length of the maximum corner (30, 60, 10) plus that of the minimum corner
    // (-10, 0, 0), about 67.8 + 10, and is used both in front and behind.
    const float L = std::sqrt(30.0f * 30 + 60 * 60 + 10 * 10) + 10.0f;
    EXPECT_NEAR(c.farPlane, L, 1e-4);
    EXPECT_NEAR(c.nearPlane, -L, 1e-4);
}

TEST(ViewCamera, AutoScaleOfDegenerateModels) {
    // All points on one vertical line: the zero width counts as 50.
    auto line = NewTestDocument();
    AddTestBox(*line, Vector(5, 0, 0), Vector(0, 80, 0));
    ViewCamera c = CameraOf(400, 400, 1.0f, 0, 0);
    c.AutoScale(line->objects, 1.0f);
    // The width allows 400 / 50 = 8 and the height 400 / 80 = 5, so the zoom is 5 and no division
    // by zero occurs.
    EXPECT_FLOAT_EQ(c.Zoom(), std::min(400.0f / 50.0f, 400.0f / 80.0f));
    c.AutoScale(line->objects, 0.1f);
    EXPECT_FLOAT_EQ(c.Zoom(), 400 * 0.1f / 80.0f);

    // No vertex at all: the starting bounds.
    auto empty = NewTestDocument();
    ViewCamera e = CameraOf(400, 400, 1.0f, 3, 3);
    e.AutoScale(empty->objects, 0.9f);
    // The bounds start at ±1e6 on each axis, a width of 2e6 centred on the origin, which also
    // explains the pan going from 3 to 0.
    EXPECT_FLOAT_EQ(e.Zoom(), 400 * 0.9f / 2e6f);
    EXPECT_FLOAT_EQ(e.panX, 0);
    EXPECT_FLOAT_EQ(e.panY, 0);
    EXPECT_NEAR(e.farPlane, 2 * std::sqrt(3.0) * 1e6, 1.0);
    EXPECT_NEAR(e.nearPlane, -2 * std::sqrt(3.0) * 1e6, 1.0);

    // A usage factor of 0 would give zoom 0, which is refused; the rest still fits.
    ViewCamera z = CameraOf(400, 400, 2.5f, 0, 0);
    z.AutoScale(line->objects, 0.0f);
    EXPECT_FLOAT_EQ(z.Zoom(), 2.5f);
    // The pan moves to the line at x = 5 even though the zoom was refused.
    EXPECT_FLOAT_EQ(z.panX, 5);
}

TEST(ViewCamera, ZoomBoxCentresTheBoxAndFillsTheWindow) {
    ViewCamera c = CameraOf(400, 400, 1.0f, 0, 0);
    // 200 × 100 pixels, centred on (150, 250).
    EXPECT_EQ(c.ApplyZoomBox(50, 200, 250, 300), ViewCamera::ZoomBox::Zoomed);
    // The box allows 400 / 200 = 2 across and 400 / 100 = 4 down, and the smaller keeps all of it
    // visible. Its centre is 50 pixels left of and 50 below the window's centre, hence both pans
    // of -50 at the old zoom of 1.
    EXPECT_FLOAT_EQ(c.Zoom(), 2.0f);
    EXPECT_FLOAT_EQ(c.panX, -50.0f);
    EXPECT_FLOAT_EQ(c.panY, -50.0f);
    // The box's centre is now the window's centre.
    c.ComputeOrthoWindow();
    int x, y;
    ASSERT_TRUE(c.ProjectToWindow(Vector(-50, -50, 0), x, y));
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 200);

    ViewCamera flat = CameraOf(400, 400, 1.0f, 0, 0);
    // A box with no height or no width is enough to be rejected, in either direction of the drag.
    EXPECT_EQ(flat.ApplyZoomBox(10, 10, 30, 10), ViewCamera::ZoomBox::ZeroSize);
    EXPECT_EQ(flat.ApplyZoomBox(10, 10, 10, 30), ViewCamera::ZoomBox::ZeroSize);
    EXPECT_FLOAT_EQ(flat.Zoom(), 1.0f);
    EXPECT_FLOAT_EQ(flat.panX, 0.0f);

    // A zoom that overflows is refused and leaves the pan too.
    ViewCamera huge = CameraOf(400, 400, 3e38f, 0, 0);
    // A 10 pixel box in a 400 pixel window asks for 40 times 3e38, beyond the largest float. The
    // pan must not be changed before the zoom is accepted.
    EXPECT_EQ(huge.ApplyZoomBox(0, 0, 10, 10), ViewCamera::ZoomBox::Refused);
    EXPECT_FLOAT_EQ(huge.Zoom(), 3e38f);
    EXPECT_FLOAT_EQ(huge.panX, 0.0f);
}

TEST(ViewCamera, DragZoomAndPan) {
    // The factor is 1 - 2 * dy / h, where h is half the height rounded down: with h = 200, dy =
    // -100 gives 2 and dy = 50 gives 0.5. Results below 0.05 are raised to it, since zero or a
    // negative zoom would be refused.
    const struct {
        int height, dy;
        float zoom;
    } zooms[] = {
        {400, -100, 2.0f},  // up by half the half height: × 2
        {400, 50, 0.5f},    // down: × 0.5
        {400, 200, 0.05f},  // × −1 stops at × 0.05
        {401, 100, 0.0f},   // ⌊200.5⌋ = 200: × 0, stops at × 0.05
        {1, 5, 1.0f},       // half height 0: the zoom stays
    };
    for (const auto& tc : zooms) {
        ViewCamera c = CameraOf(400, tc.height, 1.0f, 0, 0);
        c.ZoomByDrag(tc.dy);
        // A zoom of 0 in the table stands for the lower limit of 0.05.
        EXPECT_FLOAT_EQ(c.Zoom(), tc.zoom == 0.0f ? 0.05f : tc.zoom) << tc.height << " " << tc.dy;
    }
    for (float zoom : {0.01f, 1.0f, 50.0f}) {
        ViewCamera c = CameraOf(400, 400, zoom, 0, 0);
        c.PanByDrag(10, 0);
        // A pixel of drag moves the pan by 0.1 at any zoom, against the drag in x: 10 pixels right
        // give -1. Because window y runs downwards, 20 pixels up give -2.
        EXPECT_FLOAT_EQ(c.panX, -1.0f);
        c.PanByDrag(0, -20);
        EXPECT_FLOAT_EQ(c.panY, -2.0f);
    }
}

TEST(ViewCamera, SetZoomRefusesWhatIsNotAPositiveFiniteNumber) {
    ViewCamera c;
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(c.SetZoom(bad));
        // The starting zoom of 1 survives each refusal. There is no lower limit besides zero, as
        // 1e-20 below shows.
        EXPECT_EQ(c.Zoom(), 1.0f);
    }
    EXPECT_TRUE(c.SetZoom(1e-20f));
    EXPECT_EQ(c.Zoom(), 1e-20f);
}

TEST(ViewCamera, ResizeSetsViewportUnlessTheHeightIsZero) {
    ViewCamera c;
    c.autoScalePending = 0;
    c.OnSize(640, 480);
    EXPECT_EQ(c.viewport[2], 640);
    EXPECT_EQ(c.viewport[3], 480);
    EXPECT_EQ(c.orthoRight, 640.0f);
    EXPECT_EQ(c.orthoTop, 480.0f);
    EXPECT_EQ(c.autoScalePending, 1);
    // Cleared by hand so that the second resize has to raise it again: a zero height keeps the old
    // viewport but still asks for a fit.
    c.autoScalePending = 0;
    c.OnSize(300, 0);
    EXPECT_EQ(c.viewport[2], 640);
    EXPECT_EQ(c.viewport[3], 480);
    EXPECT_EQ(c.orthoRight, 640.0f);
    EXPECT_EQ(c.autoScalePending, 1);
}

TEST(ViewCamera, CameraGroupFollowsGroupDeletions) {
    // Groups are held by index, so deleting a lower one shifts the camera's index down by one and
    // a higher one leaves it alone. Deleting the camera's own group gives -1, the value for no
    // camera group.
    const struct {
        int viewer, deleted, after;
    } cases[] = {{3, 3, -1}, {3, 2, 2}, {3, 1, 2}, {3, 4, 3}, {-1, 1, -1}, {0, 1, 0}};
    for (const auto& tc : cases) {
        ViewCamera c;
        c.ViewerGroup = tc.viewer;
        c.OnGroupDeleted(tc.deleted);
        EXPECT_EQ(c.ViewerGroup, tc.after) << tc.viewer << " " << tc.deleted;
    }
}

TEST(ViewCamera, OrthographicFrameShowsTheWindowAndFitsFirst) {
    auto doc = NewTestDocument();
    AddTestBox(*doc, Vector(0, 0, 0), Vector(100, 50, 20));
    ViewCamera c;
    // The resize leaves a fit pending, which PrepareFrame carries out before it builds the
    // matrices.
    c.OnSize(400, 200);
    c.viewAngles = Vector(0, 0, 0);
    const ViewCamera::Frame frame = c.PrepareFrame(*doc, 400, 200, nullptr);
    ASSERT_TRUE(frame.projectionValid);
    EXPECT_FALSE(frame.camera);
    EXPECT_EQ(c.autoScalePending, 0);
    EXPECT_EQ(c.clientWidth, 400);
    // The fit: zoom min(400·0.9/100, 200·0.9/50) = 3.6; the box's centre in the middle.
    EXPECT_FLOAT_EQ(c.Zoom(), 3.6f);
    // The projection is applied after the model view, so this product takes model points straight
    // to clip coordinates.
    const Matrix4 M = frame.projection * frame.modelView;
    double out[4];
    M.Apply(50, 25, 10, 1, out);
    EXPECT_NEAR(out[0], 0.0, 1e-6);
    EXPECT_NEAR(out[1], 0.0, 1e-6);
    // The view is unrotated, so the upper right corner of the visible rectangle is also a model
    // point, and it must land on the corner (1, 1).
    M.Apply(c.orthoRight, c.orthoTop, 0, 1, out);
    EXPECT_NEAR(out[0], 1.0, 1e-6);
    EXPECT_NEAR(out[1], 1.0, 1e-6);
}

TEST(ViewCamera, CameraFrameLooksAlongTheGroupsZAxis) {
    auto doc = NewTestDocument();
    doc->groups.push_back(std::make_unique<Group>());
    Transform& T = doc->groups[1]->worldTransform;
    // Turning by 90 degrees about y carries the z axis onto world +x.
    T.SetFixedAngles(Vector(0, 90, 0));  // the camera looks along world +x
    T.SetPosition(Vector(-100, 0, 0));
    doc->fieldOfView = 40.0f;

    ViewCamera c;
    c.OnSize(400, 200);
    // No fit is wanted here, as the picture is to come from the group's transform.
    c.autoScalePending = 0;
    c.ViewerGroup = 1;
    const ViewCamera::Frame frame = c.PrepareFrame(*doc, 400, 200, nullptr);
    ASSERT_TRUE(frame.camera);
    ASSERT_TRUE(frame.projectionValid);
    const Matrix4 M = frame.projection * frame.modelView;
    double out[4];
    // A point ahead of the eye along the camera's z axis lands in the centre.
    M.Apply(0, 0, 0, 1, out);
    EXPECT_NEAR(out[0] / out[3], 0.0, 1e-6);
    EXPECT_NEAR(out[1] / out[3], 0.0, 1e-6);
    EXPECT_GT(out[3], 0.0);
    // The camera's y axis (world +y) points up the picture.
    M.Apply(0, 10, 0, 1, out);
    EXPECT_GT(out[1] / out[3], 0.1);
    // A group that no longer exists gives the orthographic view.
    c.ViewerGroup = 2;
    EXPECT_FALSE(c.PrepareFrame(*doc, 400, 200, nullptr).camera);
}

TEST(ViewCamera, PickFrameNarrowsTheProjectionToThePickRegion) {
    auto doc = NewTestDocument();
    ViewCamera c;
    c.OnSize(400, 200);
    // A pending fit would replace the zoom of 1 that the expected model points are worked out
    // with.
    c.autoScalePending = 0;
    c.SetZoom(1.0f);
    ViewCamera::PickRegion pick;
    pick.x = 300;
    pick.y = 50;  // window y downwards: 150 from the bottom
    pick.size = 5;
    // The region carries the viewport it was measured in, here the one OnSize has just set.
    std::copy(c.viewport, c.viewport + 4, pick.viewport);
    const ViewCamera::Frame frame = c.PrepareFrame(*doc, 400, 200, &pick);
    // The model point under pixel (300, 50) is (100, 50) with pan 0 and zoom 1.
    double out[4];
    (frame.projection * frame.modelView).Apply(100, 50, 0, 1, out);
    // Pixel 300 is 100 right of the centre at 200, and pixel 50 is 50 above the centre at 100. The
    // narrowed projection must put that point in the middle.
    EXPECT_NEAR(out[0], 0.0, 1e-6);
    EXPECT_NEAR(out[1], 0.0, 1e-6);
    (frame.projection * frame.modelView).Apply(102.5, 52.5, 0, 1, out);
    // A region of 5 pixels reaches 2.5 units from its centre at zoom 1, so (102.5, 52.5) is
    // exactly its upper right corner.
    EXPECT_NEAR(out[0], 1.0, 1e-6);
    EXPECT_NEAR(out[1], 1.0, 1e-6);
}
