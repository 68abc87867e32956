// Double-click picking and the Delete key of a model view.
#include <QKeyEvent>

#include "ViewTestScene.h"

namespace {

// Double-clicks window pixels over known boxes and checks the selection, the rotation pivot, the
// status text and the drawn colour, then sends Delete keys to the view. One box stands alone, two
// coincide and two overlap at different heights, so picking has both a tie and a depth order to
// decide. The tests name objects by index, which follows the order in which the boxes are added.
// The scene is drawn once before a test turns model points into pixels.
class ViewPick : public ViewTestScene {
protected:
    void SetUp() override {
        const int m = AddMaterial(0x00329664);
        AddBox(Vector(0, 0, 0), Vector(40, 40, 10), m);    // 0
        AddBox(Vector(60, 0, 0), Vector(40, 40, 10), m);   // 1
        AddBox(Vector(60, 0, 0), Vector(40, 40, 10), m);   // 2: the same place and depth as 1
        AddBox(Vector(0, 60, 0), Vector(40, 40, 5), m);    // 3
        AddBox(Vector(0, 60, 0), Vector(40, 40, 25), m);   // 4: above 3, nearer the viewer
        Show();
        Grab();
    }

    // The window pixel over the middle of the top of a box.
    QPoint Over(float x, float y, float z) { return WindowPoint(Vector(x, y, z)); }

    // Both events are delivered before sendEvent returns, so they can live on the stack and their
    // effect can be checked straight after the call.
    void SendKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(view.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(view.get(), &release);
    }
};

}  // namespace

TEST_F(ViewPick, DoubleClickSelectsThenDeselects) {
    const QPoint a = Over(20, 20, 10);
    DoubleClick(a);
    EXPECT_EQ(doc->selectedObject, 0);
    EXPECT_EQ(host.LastStatus(), "Object 0, Expressed in the WORLD frame.");
    const Vector& first = doc->objects[0]->vertices[0].worldPosition;
    EXPECT_EQ(doc->rotationPivot.x, first.x);
    EXPECT_EQ(doc->rotationPivot.y, first.y);
    EXPECT_EQ(doc->rotationPivot.z, first.z);
    EXPECT_TRUE(ColourIs(Presented().pixel(a), qRgb(255, 255, 255))) << "drawn in the contrast colour";

    // The same pixel again hits the object that is already selected, which clears the selection
    // but leaves the pivot where the first click put it.
    DoubleClick(a);
    EXPECT_EQ(doc->selectedObject, -1);
    EXPECT_EQ(host.LastStatus(), "Object 0, Expressed in the WORLD frame.") << "deselecting leaves the text";
    EXPECT_EQ(doc->rotationPivot.x, first.x);
    EXPECT_TRUE(ColourIs(Presented().pixel(a), qRgb(120, 180, 60)));
}

TEST_F(ViewPick, TheNearestHitWinsAndEqualDepthsTakeTheLowerIndex) {
    const struct {
        QPoint at;
        int selected;
    } cases[] = {{Over(80, 20, 10), 1}, {Over(20, 80, 25), 4}, {Over(20, 20, 10), 0}};
    for (const auto& tc : cases) {
        // Cleared so that a case does not depend on the one before, as a hit on the selected
        // object would deselect it.
        doc->selectedObject = -1;
        DoubleClick(tc.at);
        EXPECT_EQ(doc->selectedObject, tc.selected);
    }
    // Another object while one is selected: that one instead.
    DoubleClick(Over(80, 20, 10));
    EXPECT_EQ(doc->selectedObject, 1);
}

TEST_F(ViewPick, EmptySpaceAndHiddenObjectsChangeNothing) {
    // A selection and a pivot that no click here would produce make any change visible.
    doc->selectedObject = 3;
    doc->rotationPivot = Vector(1, 2, 3);
    host.statusTexts.clear();
    DoubleClick(QPoint(kWidth - 3, 3));
    EXPECT_EQ(doc->selectedObject, 3);
    doc->objects[0]->flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    // Box 0 stands alone, so once it is hidden nothing else lies under this pixel and the click
    // must count as a miss.
    DoubleClick(Over(20, 20, 10));
    EXPECT_EQ(doc->selectedObject, 3);
    EXPECT_EQ(doc->rotationPivot.x, 1.0f);
    EXPECT_TRUE(host.statusTexts.empty());
}

TEST_F(ViewPick, StatusNamesTheObjectsGroup) {
    const std::uint16_t g = doc->AddUserGroup(0);
    doc->groups[g]->name = "Fixture";
    // Membership is recorded on both sides: the object names its group and the group lists the
    // object.
    doc->objects[1]->parentGroup = g;
    doc->groups[g]->members.push_back(1);
    DoubleClick(Over(80, 20, 10));
    EXPECT_EQ(host.LastStatus(), "Object 1, Attached to Group 'Fixture'");
}

TEST_F(ViewPick, OnlyTheNavigationDeleteKeyAsksToDelete) {
    DoubleClick(Over(20, 20, 10));
    ASSERT_EQ(doc->selectedObject, 0);
    host.answers.push_back(platform::Answer::No);
    // The keypad key, an automatic repeat and a press with Alt are each ignored, so no question
    // may appear before the plain key is sent.
    SendKey(Qt::Key_Delete, Qt::KeypadModifier);
    SendKey(Qt::Key_Delete, Qt::NoModifier, true);
    SendKey(Qt::Key_Delete, Qt::AltModifier);
    EXPECT_TRUE(host.boxes.empty());
    SendKey(Qt::Key_Delete, Qt::NoModifier);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Are you sure you want to DELETE\nthe selected object?");
    // The answer No leaves all five boxes in place.
    EXPECT_EQ(doc->objects.size(), 5u);

    host.answers.push_back(platform::Answer::Yes);
    SendKey(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(doc->objects.size(), 4u);
    // After a deletion the later objects move down one index, so a selection kept at 0 would now
    // mean a different box.
    EXPECT_EQ(doc->selectedObject, -1);
    EXPECT_TRUE(ColourIs(Presented().pixel(Over(20, 20, 10)), qRgb(0, 0, 0)));
}
