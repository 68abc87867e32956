/*
 * Drives the mouse handling without a window: presses, moves and releases go in as pixel
 * positions, and the returned action, the camera and the recorded messages are checked. A press
 * sets the point the moves are measured from, and the keys held during a move choose between zoom
 * box, pan, zoom, rotation and moving the robot. The robot's own motion is a separate call,
 * MasterSlaveMove, which takes a displacement and the view's rotation and repeats a warning only
 * after a new left press.
 */
#include "view/ViewMouse.h"
#include "support/RobotGeneratorServices.h"

#include <gtest/gtest.h>

#include "ViewTestModel.h"
#include "document/DocumentServices.h"
#include "platform/RecordingHost.h"
#include "view/ViewCamera.h"

namespace {

using Keys = ViewMouse::Keys;
using Action = ViewMouse::Action;

// The fields run left button, right button, shift, ctrl.
constexpr Keys kLeft{true, false, false, false};
constexpr Keys kRight{false, true, false, false};
constexpr Keys kShiftLeft{true, false, true, false};
constexpr Keys kCtrlLeft{true, false, false, true};
constexpr Keys kCtrlShiftLeft{true, false, true, true};
constexpr Keys kShift{false, false, true, false};

class ViewMouseTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so the recording host is in place
    // before the document is made.
    ViewMouseTest() : scoped_(host_), doc_(NewTestDocument()) {
        camera_.clientWidth = 400;
        camera_.clientHeight = 400;
        camera_.autoScalePending = 0;
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_;
    std::unique_ptr<CKovDoc> doc_;
    ViewCamera camera_;
    ViewMouse mouse_;
};


}  // namespace

// A box is drawn once either side reaches 10 pixels, in either direction. The new zoom follows the
// tighter side: in the 400 by 400 window a box of 200 by 100 allows 2 across and 4 down, so 2 is
// taken. A box with a side of 0 is refused and leaves the zoom at 1.
TEST_F(ViewMouseTest, ZoomBoxByItsSize) {
    const struct {
        const char* what;
        int dx, dy;
        bool boxShown;
        float zoom;
        bool zoomError;
    } cases[] = {
        {"9 by 9 does nothing", 9, 9, false, 1.0f, false},
        {"10 wide and 0 high is refused", 10, 0, true, 1.0f, true},
        {"0 wide and 12 high is refused", 0, -12, true, 1.0f, true},
        {"200 by 100 doubles the zoom", 200, 100, true, 2.0f, false},
        {"leftwards and up the same", -200, -100, true, 2.0f, false},
    };
    for (const auto& tc : cases) {
        ViewMouse mouse;
        // Each row works on a copy, so the zoom of one box does not carry over to the next.
        ViewCamera camera = camera_;
        host_.boxes.clear();
        host_.statusTexts.clear();
        mouse.OnLButtonDown(100, 150);
        const ViewMouse::Result move = mouse.OnMouseMove(kLeft, 100 + tc.dx, 150 + tc.dy, camera, *doc_);
        EXPECT_EQ(move.action, tc.boxShown ? Action::ZoomBox : Action::None) << tc.what;
        EXPECT_EQ(mouse.rubberBandShown, tc.boxShown ? 1 : 0) << tc.what;
        EXPECT_EQ(mouse.lastX, 100) << "the anchor stays while the box is dragged";
        const Action up = mouse.OnLButtonUp(100 + tc.dx, 150 + tc.dy, camera);
        EXPECT_EQ(up, tc.boxShown ? Action::Repaint : Action::None) << tc.what;
        EXPECT_EQ(mouse.rubberBandShown, 0);
        EXPECT_EQ(mouse.leftButtonDown, 0);
        EXPECT_FLOAT_EQ(camera.Zoom(), tc.zoom) << tc.what;
        if (tc.zoomError) {
            ASSERT_EQ(host_.boxes.size(), 1u) << tc.what;
            EXPECT_EQ(host_.boxes[0].text, "Sorry! I cannot zoom that far.");
            EXPECT_EQ(host_.boxes[0].caption, "Zoom Error");
            EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Warning);
        } else {
            EXPECT_TRUE(host_.boxes.empty()) << tc.what;
        }
        if (tc.boxShown && !tc.zoomError) {
            EXPECT_EQ(host_.LastStatus(), "") << tc.what;
        }
    }
}

TEST_F(ViewMouseTest, OtherDragsCancelTheZoomBoxButCtrlDoesNot) {
    const struct {
        const char* what;
        Keys keys;
        bool cancels;
    } cases[] = {
        {"right drag", kRight, true},
        {"shift drag", kShiftLeft, true},
        {"ctrl+shift drag", kCtrlShiftLeft, true},
        {"ctrl drag", kCtrlLeft, false},
        {"shift alone", kShift, false},
    };
    for (const auto& tc : cases) {
        ViewMouse mouse;
        ViewCamera camera = camera_;
        mouse.OnLButtonDown(10, 10);
        ASSERT_EQ(mouse.OnMouseMove(kLeft, 60, 60, camera, *doc_).action, Action::ZoomBox);
        // One pixel is enough to cancel. Shift without a button is not a drag, so the box stays.
        mouse.OnMouseMove(tc.keys, 61, 61, camera, *doc_);
        EXPECT_EQ(mouse.rubberBandShown, tc.cancels ? 0 : 1) << tc.what;
    }
    // A right press cancels it too and says how to rotate.
    mouse_.OnLButtonDown(10, 10);
    mouse_.OnMouseMove(kLeft, 60, 60, camera_, *doc_);
    mouse_.OnRButtonDown(60, 60);
    EXPECT_EQ(mouse_.rubberBandShown, 0);
    EXPECT_EQ(mouse_.leftButtonDown, 0);
    EXPECT_EQ(host_.LastStatus(), "Drag while holding Right button to Rotate.");
    // The right press has cleared leftButtonDown, so the left release that still follows has no
    // box to zoom to.
    EXPECT_EQ(mouse_.OnLButtonUp(60, 60, camera_), Action::None);
}

TEST_F(ViewMouseTest, RightDragTurnsAQuarterDegreePerPixelAboutThePivot) {
    doc_->rotationPivot = Vector(20, 30, 40);
    for (std::uint8_t autoScale : {0, 1}) {
        doc_->preferences.autoScaleOnRotation = autoScale;
        ViewCamera camera = camera_;
        camera.autoScalePending = 0;
        const float zoom = camera.Zoom();
        mouse_.OnRButtonDown(100, 100);
        const ViewMouse::Result r = mouse_.OnMouseMove(kRight, 140, 100, camera, *doc_);
        EXPECT_EQ(r.action, Action::Repaint);
        // Turned by Ry(10°)⁻¹ from the identity.
        EXPECT_NEAR(camera.viewAngles.x, 0.0f, 1e-4);
        EXPECT_NEAR(camera.viewAngles.y, -10.0f, 1e-4);
        EXPECT_NEAR(camera.viewAngles.z, 0.0f, 1e-4);
        // The preference only marks the scaling as pending; the drag itself leaves the zoom alone
        // either way.
        EXPECT_EQ(camera.autoScalePending, autoScale);
        EXPECT_EQ(camera.Zoom(), zoom);
        // Unlike the zoom box's anchor, the start point follows the move, so the next step turns
        // by its own pixels only.
        EXPECT_EQ(mouse_.lastX, 140);
        // The pivot keeps its place in the window.
        Vector q;
        // Before the drag the pivot showed at (20, 30). The turn is about y, so its rotated y
        // stays 30 and panY stays 0, while panX takes up the whole shift in x.
        camera.viewRotation.RotateVector(doc_->rotationPivot, q);
        EXPECT_NEAR(q.x - camera.panX, 20.0f, 1e-3);
        EXPECT_NEAR(q.y - camera.panY, 30.0f, 1e-3);
    }
}

TEST_F(ViewMouseTest, ShiftDragPansAndCtrlDragZooms) {
    camera_.SetZoom(4.0f);
    mouse_.OnLButtonDown(100, 100);
    EXPECT_EQ(mouse_.OnMouseMove(kShiftLeft, 110, 100, camera_, *doc_).action, Action::Repaint);
    EXPECT_FLOAT_EQ(camera_.panX, -1.0f);
    // A pan step counts from the last move: x stays at 110 here, so panX keeps its -1 and only
    // panY changes.
    EXPECT_EQ(mouse_.OnMouseMove(kShiftLeft, 110, 90, camera_, *doc_).action, Action::Repaint);
    EXPECT_FLOAT_EQ(camera_.panY, -1.0f);
    // Without a button the move does not shift the start point either, which stays at y = 90 for
    // the zoom below.
    EXPECT_EQ(mouse_.OnMouseMove(kShift, 200, 200, camera_, *doc_).action, Action::None);
    EXPECT_FLOAT_EQ(camera_.panX, -1.0f);
    // Up by 50 of the half height 200: × 1.5.
    EXPECT_EQ(mouse_.OnMouseMove(kCtrlLeft, 110, 40, camera_, *doc_).action, Action::Repaint);
    EXPECT_FLOAT_EQ(camera_.Zoom(), 6.0f);
    EXPECT_EQ(mouse_.lastY, 40);
}

TEST_F(ViewMouseTest, CtrlShiftDragGivesTheScreenDisplacementInModelUnits) {
    camera_.SetZoom(2.0f);
    mouse_.OnLButtonDown(100, 100);
    const ViewMouse::Result r = mouse_.OnMouseMove(kCtrlShiftLeft, 110, 80, camera_, *doc_);
    EXPECT_EQ(r.action, Action::MasterSlaveMove);
    // Ten pixels right and twenty up at zoom 2 are 5 and 10 units; y changes sign because window
    // rows count downwards.
    EXPECT_FLOAT_EQ(r.displacement.x, 5.0f);
    EXPECT_FLOAT_EQ(r.displacement.y, 10.0f);
    EXPECT_FLOAT_EQ(r.displacement.z, 0.0f);
}

TEST_F(ViewMouseTest, MasterSlaveWithoutRobotWarnsOncePerDrag) {
    for (int drag = 0; drag < 2; ++drag) {
        // The press rearms the warning: three steps without a robot add one box, and the second
        // drag adds the second.
        mouse_.OnLButtonDown(0, 0);
        for (int step = 0; step < 3; ++step) mouse_.MasterSlaveMove(*doc_, camera_.viewRotation, Vector(1, 0, 0));
        ASSERT_EQ(host_.boxes.size(), static_cast<std::size_t>(drag + 1));
        EXPECT_EQ(host_.boxes.back().text, "The Master Slave mode needs a robot!");
        EXPECT_EQ(host_.boxes.back().caption, platform::kAppTitle);
    }
    EXPECT_FALSE(doc_->IsModified());
}

TEST_F(ViewMouseTest, MasterSlaveMovesTheToolInTheScreenPlane) {
    RobotGeneratorServices services{3};  // three joints turning about z
    ScopedDocumentServices scopedServices(services);
    // The services have to be in place before this call. The modified flag is cleared after it, so
    // that the later check sees only the move of the tool.
    doc_->RobotGenerator();
    ASSERT_EQ(doc_->robot.LinkCount(), 3);
    doc_->SetModifiedFlag(false);
    Vector before;
    doc_->robot.GetToolWorld().GetPosition(before);

    // The arm moves in the world's x-y plane, which the top view shows.
    camera_.viewAngles = Vector(0, 0, 0);
    camera_.UpdateViewRotation();
    mouse_.OnLButtonDown(0, 0);
    // With all view angles 0 the screen axes are the world's x and y, so the tool should move by
    // the same displacement, up to the small error the tolerance allows.
    mouse_.MasterSlaveMove(*doc_, camera_.viewRotation, Vector(-1.0f, 0.5f, 0.0f));
    Vector after;
    doc_->robot.GetToolWorld().GetPosition(after);
    EXPECT_NEAR(after.x - before.x, -1.0f, 0.02f);
    EXPECT_NEAR(after.y - before.y, 0.5f, 0.02f);
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_TRUE(host_.boxes.empty());

    // Far out of reach: one warning for the whole drag.
    for (int step = 0; step < 3; ++step) mouse_.MasterSlaveMove(*doc_, camera_.viewRotation, Vector(500, 0, 0));
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, "Destination either not in workspace,\nor solver parameters need adjusting.\n");
    EXPECT_EQ(host_.boxes[0].caption, "Inverse Solver Error");
    EXPECT_EQ(host_.boxes[0].icon, platform::Icon::Warning);
}
