// Preset views, auto-scale and mouse navigation of a model view.
#include "ViewTestScene.h"
#include "support/RobotGeneratorServices.h"
#include "document/DocumentServices.h"

namespace {

// The smallest rectangle holding every pixel that is not the background.
QRect ModelBounds(const QImage& image, QRgb background) {
    // Uniting a null rectangle with another gives the other, so the first hit starts the bounds
    // and an image of pure background returns a null rectangle, which ExpectFitted checks for.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!NearColour(image.pixel(x, y), background, 0)) r |= QRect(x, y, 1, 1);
    return r;
}

// The scene is one box of 100 by 50 by 20 units, drawn once before a test starts, so the zoom, pan
// and window points a test reads first belong to a finished frame.
class ViewNavigation : public ViewTestScene {
protected:
    void SetUp() override {
        AddBox(Vector(0, 0, 0), Vector(100, 50, 20), AddMaterial(0x00329664));
        Show();
        Grab();
    }

    // The model fills the usage factor of the window along one side and is centred.
    void ExpectFitted(const char* what) {
        const QRect r = ModelBounds(Grab(), qRgb(0, 0, 0));
        ASSERT_FALSE(r.isNull()) << what;
        const double k = doc->preferences.windowUsageFactor;
        // The fit stops at whichever side of the window is reached first, so one side must match
        // and neither may go beyond it. With a factor of 0.8 in a window of 640 by 480, a model
        // 510 pixels wide passes on its width (0.8 × 640 = 512), provided its height is at most
        // 387.
        const bool fillsWidth = std::abs(r.width() - k * kWidth) <= 3;
        const bool fillsHeight = std::abs(r.height() - k * kHeight) <= 3;
        EXPECT_TRUE(fillsWidth || fillsHeight) << what << ": " << r.width() << " x " << r.height();
        EXPECT_LE(r.width(), k * kWidth + 3) << what;
        EXPECT_LE(r.height(), k * kHeight + 3) << what;
        EXPECT_NEAR(r.center().x(), kWidth / 2.0, 2.0) << what;
        EXPECT_NEAR(r.center().y(), kHeight / 2.0, 2.0) << what;
    }

    // A move has no button of its own and reports the held one in the button state; a release
    // names its button but no longer counts it as held. With release false the drag stays open, so
    // a test can look at the view in the middle of it.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool release = true) {
        SendMouse(QEvent::MouseButtonPress, from, button, button, modifiers);
        SendMouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
        if (release) SendMouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
    }
};


}  // namespace

TEST_F(ViewNavigation, PresetViewsTakeTheirAnglesAndFitTheModel) {
    doc->preferences.presetOblique = Vector(-65, -35, -15);
    const struct {
        void (CKovView::*command)();
        Vector UserDefaultParameters::*preset;
        const char* status;
    } cases[] = {
        {&CKovView::OnViewTop, &UserDefaultParameters::presetTop, "Top view"},
        {&CKovView::OnViewFront, &UserDefaultParameters::presetFront, "Front view"},
        {&CKovView::OnViewSide, &UserDefaultParameters::presetSide, "Side view"},
        {&CKovView::OnViewOblique, &UserDefaultParameters::presetOblique, "Isometric view"},
    };
    for (const auto& tc : cases) {
        // Zoom and pan are spoilt before each command, so a fit left over from the previous case
        // cannot pass for a new one.
        view->Camera().SetZoom(0.3f);
        view->Camera().panX = 500;
        (view.get()->*tc.command)();
        const Vector& angles = doc->preferences.*tc.preset;
        EXPECT_EQ(view->Camera().viewAngles.x, angles.x) << tc.status;
        EXPECT_EQ(view->Camera().viewAngles.y, angles.y) << tc.status;
        EXPECT_EQ(view->Camera().viewAngles.z, angles.z) << tc.status;
        EXPECT_EQ(host.LastStatus(), tc.status);
        ExpectFitted(tc.status);
    }
    view->Camera().SetZoom(7.0f);
    view->OnViewAutoscale();
    ExpectFitted("Autoscale");
}

TEST_F(ViewNavigation, NewViewStartsObliqueAndFitted) {
    // The preset is set before the view is built, because a new view takes its starting angles
    // from it.
    doc->preferences.presetOblique = Vector(-65, -35, -15);
    // The new view is constructed before the assignment destroys the old one, so for a moment both
    // are open on the document.
    view = std::make_unique<CKovView>(doc.get());
    view->OnInitialUpdate();
    view->resize(kWidth, kHeight);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->Camera().viewAngles.x, -65.0f);
    EXPECT_EQ(view->Camera().viewAngles.y, -35.0f);
    ExpectFitted("new view");
}

TEST_F(ViewNavigation, RightDragTurnsAboutThePivot) {
    // The pivot is a corner of the box and not its middle, so a turn about some other point would
    // show as a shift of this corner on the screen.
    doc->rotationPivot = doc->objects[0]->vertices[0].worldPosition;
    for (std::uint8_t refit : {0, 1}) {
        doc->preferences.autoScaleOnRotation = refit;
        // Going back to the preset gives both passes the same start, since the first one leaves
        // the view turned.
        view->OnViewOblique();
        const QPoint before = WindowPoint(doc->rotationPivot);
        const float zoom = view->Camera().Zoom();
        Drag(QPoint(300, 200), QPoint(340, 180), Qt::RightButton, Qt::NoModifier);
        EXPECT_EQ(host.LastStatus(), "Drag while holding Right button to Rotate.");
        Grab();
        // Without refitting, the zoom must stay exactly as it was and the pivot may wander by two
        // pixels at most. With refitting, zoom and pan follow the turned model, so the fit is
        // tested and not the pivot.
        if (refit == 0) {
            EXPECT_EQ(view->Camera().Zoom(), zoom);
            const QPoint after = WindowPoint(doc->rotationPivot);
            EXPECT_LE((after - before).manhattanLength(), 2) << "the pivot stays in place";
        } else {
            ExpectFitted("refit on rotation");
        }
        EXPECT_NE(view->Camera().viewAngles.y, doc->preferences.presetOblique.y);
    }
}

TEST_F(ViewNavigation, ZoomBoxIsDrawnOverTheLastImageAndZoomsOnRelease) {
    // The cross is set for the class before the drag, so the cursor checks can tell zooming from
    // the ordinary state.
    CKovView::SetZoomCursor(QCursor(Qt::CrossCursor));
    const float zoom = view->Camera().Zoom();
    const QPoint centre = WindowPoint(Vector(50, 25, 20));
    // A change the last image does not show yet: the box must not draw the scene anew.
    doc->materials[doc->objects[0]->material]->colour = 0x000000FF;

    Drag(QPoint(100, 100), QPoint(300, 200), Qt::LeftButton, Qt::NoModifier, false);
    EXPECT_EQ(view->Mouse().rubberBandShown, 1);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    const QImage boxed = Presented();
    const QRgb white = qRgb(255, 255, 255);
    // These are the midpoints of the four sides of the box from (100, 100) to (300, 200).
    for (const QPoint p : {QPoint(200, 100), QPoint(300, 150), QPoint(200, 200), QPoint(100, 150)})
        EXPECT_TRUE(ColourIs(boxed.pixel(p), white)) << p.x() << "," << p.y();
    // The old material is red 100, green 150, blue 50, which the light raises by 1.2 to 120, 180,
    // 60. A freshly drawn scene would show the new red here.
    EXPECT_TRUE(ColourIs(boxed.pixel(centre), qRgb(120, 180, 60)));

    SendMouse(QEvent::MouseButtonRelease, QPoint(300, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->Mouse().rubberBandShown, 0);
    EXPECT_NE(view->cursor().shape(), Qt::CrossCursor);
    // The box is 200 by 100 pixels, so the ratios are 3.2 and 4.8. The smaller one is taken, which
    // keeps the whole box inside the window.
    EXPECT_FLOAT_EQ(view->Camera().Zoom(), zoom * std::min(640.0f / 200.0f, 480.0f / 100.0f));
    EXPECT_EQ(host.LastStatus(), "");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ViewNavigation, FlatZoomBoxIsRefused) {
    const float zoom = view->Camera().Zoom();
    // Both ends have y 100, so the box has no height and the ratio 480 / 0 gives no usable zoom.
    // The view must report this and keep its zoom.
    Drag(QPoint(100, 100), QPoint(300, 100), Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Sorry! I cannot zoom that far.");
    EXPECT_EQ(host.boxes[0].caption, "Zoom Error");
    EXPECT_EQ(view->Camera().Zoom(), zoom);
}

TEST_F(ViewNavigation, ShiftPansAndCtrlZooms) {
    const float zoom = view->Camera().Zoom();
    const float panX = view->Camera().panX;
    Drag(QPoint(100, 100), QPoint(110, 100), Qt::LeftButton, Qt::ShiftModifier);
    // Ten pixels to the right lower panX by 1, a tenth for each pixel.
    EXPECT_FLOAT_EQ(view->Camera().panX, panX - 1.0f);
    Drag(QPoint(100, 240), QPoint(100, 180), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view->Camera().Zoom(), zoom * 1.5f);
    // The last drag gained a half in 60 pixels. At that rate 300 pixels down would give 1 - 2.5 =
    // -1.5, and a negative factor would turn the zoom over, so the limit takes its place. It
    // multiplies the 1.5 already reached.
    Drag(QPoint(100, 100), QPoint(100, 400), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(view->Camera().Zoom(), zoom * 1.5f * 0.05f) << "the drag factor stops at 0.05";
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(ViewNavigation, ToolDragDoesNotReenterWhileTheRedrawPumps) {
    RobotGeneratorServices services{3};  // a three-joint arm turning about z
    // Declared after the services, so it goes out of scope while they still exist. It has to be in
    // place before the robot is generated.
    ScopedDocumentServices scopedServices(services);
    doc->RobotGenerator();
    ASSERT_EQ(doc->robot.LinkCount(), 3);
    view->OnViewTop();
    // The redraw lets queued events run, as the desktop's pump does.
    host.onPump = [](int) { QCoreApplication::processEvents(); };
    Vector before;
    doc->robot.GetToolWorld().GetPosition(before);
    const float zoom = view->Camera().Zoom();

    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // The events are sent one by one and not through Drag, because a second move has to be queued
    // between the press and the first move.
    SendMouse(QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton, both);
    // Queued behind the first move; it arrives while that move's redraw pumps.
    QCoreApplication::postEvent(view.get(), new QMouseEvent(QEvent::MouseMove, QPointF(285, 200),
                                                             view->mapToGlobal(QPointF(285, 200)), Qt::NoButton,
                                                             Qt::LeftButton, both));
    // Leftwards: the arm stretched out further would leave its reach.
    SendMouse(QEvent::MouseMove, QPoint(295, 200), Qt::NoButton, Qt::LeftButton, both);
    host.onPump = nullptr;
    Vector after;
    doc->robot.GetToolWorld().GetPosition(after);
    // The first move covers 5 pixels to the left, which is 5 / zoom in model units. If the queued
    // move to 285 were also carried out, the tool would have gone 15 / zoom.
    EXPECT_NEAR(after.x - before.x, -5.0f / zoom, 0.02f);
    EXPECT_NEAR(after.y - before.y, 0.0f, 0.02f);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(host.boxes.empty());
}
