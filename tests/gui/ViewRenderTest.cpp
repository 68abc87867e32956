// Frames of a model view read back pixel by pixel.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>

#include <functional>

#include "ViewTestScene.h"
#include "scene/Group.h"
#include "shapes/Frame.h"

namespace {

// The lit colour of a face turned to the single test light: (0.2 + 1.0) × c.
QRgb Lit(int r, int g, int b, float scale = 1.0f) {
    // Adding 0.5 before the cut rounds to the nearest value: 150 gives 180, and 250 gives 300,
    // which is held at 255. A scale of 0.5 turns 150 into 90.
    auto c = [scale](int v) { return std::min(255, static_cast<int>(v * scale * 1.2f + 0.5f)); };
    return qRgb(c(r), c(g), c(b));
}

// Whether a colour near c appears within radius pixels of p.
bool ColourNear(const QImage& image, QPoint p, QRgb c, int radius = 1) {
    // A radius of 1 searches nine pixels, which allows for a line being drawn a pixel away from
    // its computed place.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && NearColour(image.pixel(q), c)) return true;
        }
    return false;
}

// How many pixels of the rectangle show a colour near c.
int CountColour(const QImage& image, const QRect& rect, QRgb c, int tol = 3) {
    // The edges of a QRect are inclusive, hence the <= in both loops. Pixels outside the image are
    // skipped, so a rectangle may hang over its border.
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.rect().contains(x, y) && NearColour(image.pixel(x, y), c, tol)) ++n;
    return n;
}

// There is no common scene set-up, because some tests need an empty model or other objects. Tests
// build their scene, show the view and read pixels from the grabbed frame, mostly at places found
// by projecting model points into the window.
class ViewRender : public ViewTestScene {
protected:
    // A box 100 × 60 × 20 in a plain colour (100, 150, 50), seen from the top.
    void MakeBoxScene() {
        // The lowest byte is red: 0x64 is 100, 0x96 is 150 and 0x32 is 50.
        material = AddMaterial(0x00329664);
        box = AddBox(Vector(0, 0, 0), Vector(100, 60, 20), material);
    }

    int material = 0;
    int box = 0;
    const QRgb colour = qRgb(100, 150, 50);
};

}  // namespace

TEST_F(ViewRender, EmptyModelDrawsOnlyTheClearColour) {
    for (std::uint8_t white : {0, 1}) {
        doc->preferences.whiteBackground = white;
        Show();
        const QImage image = Grab();
        const QRgb expected = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        // With a tolerance of 0, a single stray pixel makes the count fall short of the whole
        // image.
        EXPECT_EQ(CountColour(image, image.rect(), expected, 0), kWidth * kHeight) << int(white);
    }
}

TEST_F(ViewRender, EachModeShowsTheMaterialLitOrAsEdges) {
    MakeBoxScene();
    const struct {
        int mode;
        bool facets;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}};
    Show();
    for (const auto& tc : cases) {
        // The mode is a plain field that takes effect with the next frame, so it is set before
        // Grab.
        view->RenderMode = static_cast<std::uint8_t>(tc.mode);
        const QImage image = Grab();
        const QPoint centre = WindowPoint(Vector(50, 30, 20));
        // Mode 2 fills no faces, so the background shows through in the middle of the top face,
        // where the other modes show the lit material.
        EXPECT_TRUE(ColourIs(image.pixel(centre), tc.facets ? Lit(100, 150, 50) : qRgb(0, 0, 0))) << tc.mode;
        // The outline carries the unlit colour in wireframe.
        if (!tc.facets) {
            EXPECT_TRUE(ColourNear(image, WindowPoint(Vector(0, 30, 20)), colour)) << tc.mode;
        }
        EXPECT_TRUE(ColourIs(image.pixel(5, 5), qRgb(0, 0, 0))) << tc.mode;
    }
}

TEST_F(ViewRender, ModesZeroOneThreeAreOneFrameAndFourDiffersOnSmoothFacets) {
    MakeBoxScene();
    // Seen at a slant, the box shows several faces with different light, so a difference between
    // the modes would have somewhere to appear.
    Show(Vector(-70, -45, -15));
    auto grabMode = [this](int mode) {
        view->RenderMode = static_cast<std::uint8_t>(mode);
        return Grab();
    };
    // Mode 3 serves as the reference. The images are compared as wholes, so one differing pixel is
    // enough to fail.
    const QImage flat = grabMode(3);
    EXPECT_EQ(grabMode(0), flat);
    EXPECT_EQ(grabMode(1), flat);
    EXPECT_EQ(grabMode(4), flat) << "a box has no smooth facets";

    auto cylinder = std::make_unique<Cylinder>();
    cylinder->diameter = 40;
    cylinder->length = 60;
    cylinder->facetCount = 16;
    cylinder->position = Vector(120, 0, 0);
    cylinder->material = static_cast<std::uint16_t>(material);
    // The mesh is built from the dimensions, so they must all be set before this call.
    cylinder->Regenerate();
    doc->objects.push_back(std::move(cylinder));
    doc->PlaceObjects();
    // The view was fitted to the box alone, and the cylinder stands beyond its end at x 120, so a
    // new fit brings it into the frame.
    view->OnViewAutoscale();
    const QImage flatWithCylinder = grabMode(3);
    // The curved side is where mode 4 departs from flat shading; mode 0 must still match mode 3
    // with the cylinder present.
    EXPECT_NE(grabMode(4), flatWithCylinder);
    EXPECT_EQ(grabMode(0), flatWithCylinder);
}

TEST_F(ViewRender, SelectionTakesTheContrastColour) {
    MakeBoxScene();
    doc->selectedObject = box;
    // The contrast colour is white on black and black on white. In mode 3 it covers the face
    // without shading, while in mode 2 the middle keeps the background and just the outline takes
    // it.
    const struct {
        std::uint8_t white;
        int mode;
        QRgb centre;
        QRgb outline;
        QRgb background;
    } cases[] = {
        {0, 3, qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {1, 3, qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {0, 2, qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {1, 2, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255)},
    };
    Show();
    for (const auto& tc : cases) {
        doc->preferences.whiteBackground = tc.white;
        view->RenderMode = static_cast<std::uint8_t>(tc.mode);
        const QImage image = Grab();
        EXPECT_TRUE(ColourIs(image.pixel(WindowPoint(Vector(50, 30, 20))), tc.centre)) << tc.mode << int(tc.white);
        EXPECT_TRUE(ColourNear(image, WindowPoint(Vector(0, 30, 20)), tc.outline)) << tc.mode << int(tc.white);
        EXPECT_TRUE(ColourIs(image.pixel(3, 3), tc.background)) << tc.mode << int(tc.white);
    }
    // With the selection gone the lit material must come back, here on the other background and in
    // mode 4, so nothing of the contrast colour may linger.
    doc->selectedObject = -1;
    doc->preferences.whiteBackground = 1;
    view->RenderMode = 4;
    EXPECT_TRUE(ColourIs(Grab().pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50)));
}

TEST_F(ViewRender, IntensityFactorScalesTheMaterialNotTheLights) {
    MakeBoxScene();
    doc->colourIntensity = 0.5f;
    Show();
    // Half intensity gives 100 × 0.5 × 1.2 = 60 for red, and likewise 90 for green and 30 for
    // blue.
    EXPECT_TRUE(ColourIs(Grab().pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50, 0.5f)));
}

TEST_F(ViewRender, HiddenObjectsAreNotDrawn) {
    MakeBoxScene();
    const int other = AddBox(Vector(200, 0, 0), Vector(50, 50, 50), material);
    Show();
    // Hidden after the view was shown with both boxes in the model. The pixel tested below is the
    // middle of this box's top, which would be lit if it were still drawn.
    doc->objects[static_cast<std::size_t>(other)]->flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    const QImage image = Grab();
    EXPECT_TRUE(ColourIs(image.pixel(WindowPoint(Vector(225, 25, 50))), qRgb(0, 0, 0)));
    EXPECT_TRUE(ColourIs(image.pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50)));
}

TEST_F(ViewRender, InterferenceSegmentsAreDrawnOverTheModel) {
    MakeBoxScene();
    // Below the top face, but drawn without depth test in the contrast colour.
    doc->interferenceLines = {Vector(-20, 30, 0), Vector(120, 30, 0), Vector(50, 0, 0)};
    Show();
    const QImage image = Grab();
    // The first two points make a segment along y 30, 20 units beneath the top face. With the
    // depth test on, the face would cover it at x 50.
    EXPECT_TRUE(ColourNear(image, WindowPoint(Vector(50, 30, 0)), qRgb(255, 255, 255)));
    // The odd last point draws nothing.
    EXPECT_TRUE(ColourIs(image.pixel(WindowPoint(Vector(50, 10, 20))), Lit(100, 150, 50)));
}

TEST_F(ViewRender, InterferenceBannerInTwoCorners) {
    MakeBoxScene();
    Show();
    const QRgb red = qRgb(255, 0, 0);
    const QRect topLeft(0, 0, 320, 60);
    // In a window of 640 by 480 this is the area of the same size at the opposite corner: 640 -
    // 320 = 320 and 480 - 60 = 420.
    const QRect bottomRight(320, 420, 320, 60);
    EXPECT_EQ(CountColour(Grab(), topLeft, red, 40), 0);
    doc->interferenceChecking = 1;
    doc->lastInterference = 1;
    const QImage image = Grab();
    // The wide tolerance also counts reds that are not quite pure, and more than 20 such pixels
    // prove that a banner is there without fixing its exact shape.
    EXPECT_GT(CountColour(image, topLeft, red, 40), 20);
    EXPECT_GT(CountColour(image, bottomRight, red, 40), 20);
    // The last result still says interference, so this shows that the result alone does not bring
    // up the banner.
    doc->interferenceChecking = 0;
    EXPECT_EQ(CountColour(Grab(), topLeft, red, 40), 0) << "only while checking is enabled";
}

TEST_F(ViewRender, AxisLabelsAtTheEndsOfFrames) {
    auto frame = std::make_unique<Frame>();
    frame->axisLengths = Vector(60, 40, 20);
    frame->material = static_cast<std::uint16_t>(AddMaterial(0x0000FF00));  // green lines
    frame->Regenerate();
    doc->objects.push_back(std::move(frame));
    doc->PlaceObjects();
    Show(Vector(-70, -45, -15));
    // The axis lines are green, so they cannot be mistaken for the white labels.
    const QRgb white = qRgb(255, 255, 255);
    auto labelArea = [this](const Vector& p) {
        const QPoint q = WindowPoint(p);
        // The area runs from 16 pixels above the axis end to one below it, and 8 pixels to its
        // left.
        return QRect(q.x() - 8, q.y() - 16, 16, 18);
    };
    const Vector ends[3] = {Vector(60, 0, 0), Vector(0, 40, 0), Vector(0, 0, 20)};
    QImage image = Grab();
    // Without labels no white may be found here, which makes sure that the later counts come from
    // the labels alone.
    for (const Vector& end : ends) EXPECT_EQ(CountColour(image, labelArea(end), white, 60), 0);
    view->labelAxes = 1;
    image = Grab();
    for (const Vector& end : ends) EXPECT_GT(CountColour(image, labelArea(end), white, 60), 3) << end.x;
}

TEST_F(ViewRender, CameraOnAGroupLooksAlongItsZAxisAndDropsTheLabels) {
    MakeBoxScene();
    doc->groups.push_back(std::make_unique<Group>());
    // The pushed group must get index 1, since the camera and the deletion below use that number.
    // The reference stays good until the group is deleted, because the list holds a pointer to it.
    Transform& eye = doc->groups[1]->worldTransform;
    eye.SetFixedAngles(Vector(180, 0, 0));  // looking down −z, y axis along −y
    // 90 above the top face: within the far plane the fit to the model set.
    eye.SetPosition(Vector(50, 30, 110));
    Show();
    // Switched on first, so that the check after the frame can tell that the group camera has
    // turned the labels off.
    view->labelAxes = 1;
    view->Camera().ViewerGroup = 1;
    const QImage image = Grab();
    EXPECT_EQ(view->labelAxes, 0);
    // The eye stands over the middle of the box at (50, 30), so the centre of the window looks
    // straight at the top face.
    EXPECT_TRUE(ColourIs(image.pixel(320, 240), Lit(100, 150, 50)));
    // 40° vertically: at 90 units from the top face half the height spans
    // tan 20° × 90 ≈ 32.8 units, so the box's 60 units fill about 440 of the 480 rows.
    int rows = 0;
    // Column 320 crosses the box along its y side, so the lit rows measure the 60 units as the
    // perspective shows them.
    for (int y = 0; y < kHeight; ++y)
        if (NearColour(image.pixel(320, y), Lit(100, 150, 50))) ++rows;
    EXPECT_NEAR(rows, 240.0 * 60.0 / (90.0 * std::tan(20.0 * std::acos(-1.0) / 180.0)), 3.0);
    // A camera group that goes away gives the orthographic view again.
    doc->DeleteGroup(1);
    // The view is told once the group is gone. Its camera must fall back to -1, meaning no group,
    // or the next frame would look for a viewer that no longer exists.
    view->OnGroupDeleted(1);
    EXPECT_EQ(view->Camera().ViewerGroup, -1);
    EXPECT_TRUE(ColourIs(Grab().pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50)));
}

TEST_F(ViewRender, OtherViewsDrawOnWhenOneCloses) {
    MakeBoxScene();
    Show();
    auto second = std::make_unique<CKovView>(doc.get());
    second->OnInitialUpdate();
    second->SetViewAngles(Vector(0, 0, 0));
    // This window is half as wide and half as high as the first, so its centre is at (160, 120).
    second->resize(320, 240);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
    EXPECT_EQ(doc->GetViews().size(), 2u);
    // Closing the first view must take it off the document's list, since Redraw would otherwise
    // reach a destroyed view. The second must also be able to draw without anything the first one
    // owned.
    view.reset();
    EXPECT_EQ(doc->GetViews().size(), 1u);
    doc->Redraw();
    // Reads what the redraw left on show, so it tests that the document's call reached the
    // remaining view.
    const QImage image = PresentedImage(*second);
    EXPECT_TRUE(ColourIs(image.pixel(160, 120), Lit(100, 150, 50)));
}

TEST_F(ViewRender, ViewMovedIntoAnotherWindowDrawsOn) {
    MakeBoxScene();
    Show();
    // A parent deletes its children, and the fixture owns the view too. The view must therefore
    // leave this widget again before the widget goes out of scope.
    QWidget first;
    first.resize(kWidth, kHeight);
    view->setParent(&first);
    first.show();
    // Changing the parent hides a widget, so the view has to be shown again after each move.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    EXPECT_TRUE(ColourIs(Grab().pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50)));
    // Into a window of its own again: a new context.
    view->setParent(nullptr);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // What the view had set up in its former context is of no use in a new one, so it has to set
    // itself up again without an error.
    EXPECT_FALSE(view->GLFailed());
    EXPECT_TRUE(ColourIs(Grab().pixel(WindowPoint(Vector(50, 30, 20))), Lit(100, 150, 50)));
}

// The view keeps each object's corners between frames: after every kind of
// change its frame is the very frame of a new view that keeps nothing yet.
TEST_F(ViewRender, KeptCornersFollowEveryChangeOfTheModel) {
    MakeBoxScene();
    auto cylinder = std::make_unique<Cylinder>();
    cylinder->diameter = 30;
    cylinder->length = 40;
    cylinder->facetCount = 24;
    cylinder->position = Vector(-40, 10, 0);
    cylinder->Regenerate();
    doc->objects.push_back(std::move(cylinder));
    // A group of its own for the box, so that it can move without changing its mesh.
    auto group = std::make_unique<Group>();
    group->parent = 0;
    // The group is linked by hand from both sides: it names its parent, the parent lists it as a
    // child, and the box and the group refer to each other.
    doc->groups.push_back(std::move(group));
    const auto g = static_cast<std::uint16_t>(doc->groups.size() - 1);
    doc->groups[0]->children.push_back(g);
    doc->groups[g]->members.push_back(static_cast<std::uint16_t>(box));
    doc->objects[box]->parentGroup = g;
    // Groups are resolved before objects are placed, because an object's world position depends on
    // its group's transform.
    doc->ResolveGroupTable();
    doc->PlaceObjects();
    Show(Vector(30, -20, 10));
    // This frame fills the view with kept corners. Without it the first change would have nothing
    // outdated to reveal.
    Grab();

    // The pointer is good until the box is replaced further down, so the changes that use it must
    // stay ahead of that step.
    Blob* boxObject = doc->objects[box].get();
    // The changes run in this order and build on one another: the box stays enlarged and the group
    // stays turned while the later ones are applied.
    const struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"the box is rebuilt larger",
         [&] {
             dynamic_cast<Box&>(*doc->objects[box]).size = Vector(120, 60, 35);
             doc->objects[box]->Regenerate();
         }},
        {"its group moves and turns",
         [&] {
             // The mesh is not rebuilt here, so a view that watched the mesh alone would keep
             // drawing the box in its old place.
             Transform moved(0, 0, 25);
             moved.SetPosition(Vector(15, -10, 5));
             doc->groups[g]->relativeTransform = moved;
             doc->groups[g]->changed = 1;
             doc->ResolveGroupTable();
         }},
        {"its solid bit is cleared", [&] { boxObject->flags &= static_cast<std::uint8_t>(~Blob::kSolid); }},
        {"its solid bit is set again", [&] { boxObject->flags |= Blob::kSolid; }},
        {"wire frame", [&] { view->RenderMode = SceneDrawList::kWireframe; }},
        {"flat shading", [&] { view->RenderMode = 3; }},
        {"advanced shading", [&] { view->RenderMode = SceneDrawList::kAdvancedShading; }},
        {"the cylinder is hidden", [&] { doc->objects[1]->flags &= static_cast<std::uint8_t>(~Blob::kVisible); }},
        {"the cylinder is shown again", [&] { doc->objects[1]->flags |= Blob::kVisible; }},
        {"the cylinder is selected", [&] { doc->selectedObject = 1; }},
        {"another box takes the first one's place",
         [&] {
             // The new box takes the same index and may even be given the memory just freed, so
             // neither the index nor the address shows that the object is another one.
             doc->objects.erase(doc->objects.begin() + box);
             auto other = std::make_unique<Box>();
             other->size = Vector(40, 90, 10);
             other->material = static_cast<std::uint16_t>(material);
             other->Regenerate();
             doc->objects.insert(doc->objects.begin() + box, std::move(other));
             doc->objects[box]->parentGroup = 0;
             // The new box belongs to group 0, so the old group must no longer list this index as
             // its member.
             doc->groups[g]->members.clear();
             doc->selectedObject = -1;
         }},
        {"the model is emptied", [&] { doc->objects.clear(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        doc->PlaceObjects();
        const QImage kept = Grab();
        // Something is drawn while the model has objects.
        const int background = CountColour(kept, kept.rect(), qRgb(0, 0, 0), 0);
        // A count below the full 640 × 480 means that something was drawn. It guards against two
        // blank frames passing as equal, and the emptied model must give background alone.
        EXPECT_EQ(background < kWidth * kHeight, !doc->objects.empty());

        // A new view is made for each change and closed at the end of the pass, so it has nothing
        // kept from an earlier state of the model.
        CKovView fresh(doc.get());
        fresh.SetViewAngles(view->Camera().viewAngles);
        fresh.RenderMode = view->RenderMode;
        fresh.resize(kWidth, kHeight);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        // Set up and shown: now the same camera as the first view.
        fresh.Camera() = view->Camera();
        // The frame drawn on showing used the view's own camera, so another is needed after the
        // camera has been copied.
        fresh.Repaint();
        // No tolerance is allowed: both frames come from the same model, camera, mode and size, so
        // any difference points to outdated corners.
        EXPECT_TRUE(kept == PresentedImage(fresh));
    }
}

TEST(ViewActive, ActiveModelViewIsTheViewOfTheCurrentChild) {
    // The document is declared before the window, so it is destroyed after it and outlives the
    // view that draws it.
    CKovDoc doc;
    doc.OnNewDocument();
    QMainWindow frame;
    auto* area = new QMdiArea;
    frame.setCentralWidget(area);
    // No child window exists yet, so there is no view to return.
    EXPECT_EQ(GetActiveModelView(), nullptr);
    // Plain new is right here, because the subwindow takes over the view and deletes it along with
    // itself.
    auto* view = new CKovView(&doc);
    QMdiSubWindow* modelChild = area->addSubWindow(view);
    QMdiSubWindow* textChild = area->addSubWindow(new QWidget);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    area->setActiveSubWindow(modelChild);
    EXPECT_EQ(GetActiveModelView(), view);
    area->setActiveSubWindow(textChild);
    // The model view is still open, but the current child holds a plain widget, so no other view
    // may be offered in its place.
    EXPECT_EQ(GetActiveModelView(), nullptr);
    delete modelChild;
}
