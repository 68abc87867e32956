// The model window's object, group, view and window commands, chosen from
// their menu entries on a small model the test builds; each test checks the
// model afterwards. Modal windows are answered by the driver; modeless ones
// are found among the top-level windows and worked with their buttons.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/DimensionsDialog.h"
#include "dialogs/ui/AttachGroupDialog.h"
#include "dialogs/ui/AttachObjectDialog.h"
#include "dialogs/ui/GroupDisplayDialog.h"
#include "dialogs/ui/LinkageDialog.h"
#include "dialogs/ui/ModifyGroupDialog.h"
#include "dialogs/ui/PeripheralControlDialog.h"
#include "dialogs/ui/PeripheralDevicesDialog.h"
#include "dialogs/ui/PeripheralInputDialog.h"
#include "dialogs/ui/PickGroupDialog.h"
#include "dialogs/ui/SpinButton.h"
#include "dialogs/ui/TrackGroupDialog.h"
#include "shapes/Frame.h"
#include "view/ObjectDelete.h"
#include "view/ui/ViewCommandTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

namespace {

using shelltest::ModelWindowTest;

// The open window of the kind, or null.
template <class Window>
Window* OpenWindow() {
    // Hidden windows are skipped, so one that is closed but not yet deleted does not count. The
    // first match wins; a test that needs a particular window closes earlier ones of the same
    // kind.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// findChild searches by object name, so the caption passed must also be the button's object name.
// The assertion leaves only this helper; the calling test goes on after a missing button.
void Click(QWidget* window, const char* caption) {
    auto* button = window->findChild<QPushButton*>(caption);
    ASSERT_NE(button, nullptr) << caption;
    button->click();
}

// Selecting everything first makes the keys replace the old text. Real key events are sent, so the
// field reports an edit by the user, which setText would not.
void Type(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A model of WORLD with a box (0), group 1 "Table" with its frame (1) and a
// box (2), and group 2 under it with its frame (3).
class ModelEditCommands : public ModelWindowTest {
protected:
    void SetUp() override {
        ModelWindowTest::SetUp();
        // A failed assertion in the base SetUp only returns from that function, so without this
        // check the model would be built on a document that may not exist.
        if (HasFatalFailure()) return;
        CKovDoc& doc = *Doc();
        // The order of these calls fixes the indices the tests use: each new group brings its
        // frame as an object, so the objects become box 0, frame 1, box 2 and frame 3, and the
        // groups table_ = 1 and child_ = 2.
        AddBox(Vector(), Vector(1, 1, 1));
        table_ = doc.AddUserGroup(0);
        doc.groups[table_]->name = "Table";
        AddBox(Vector(5, 0, 0), Vector(1, 1, 1), table_);
        child_ = doc.AddUserGroup(table_);
        doc.ResolveGroupTable();
        doc.PlaceObjects();
        // Building the model has modified it. The flag is cleared so that a later IsModified shows
        // the work of the tested command.
        doc.SetModifiedFlag(false);
    }

    std::uint16_t table_ = 0, child_ = 0;
};

TEST_F(ModelEditCommands, HideShowTransparentAndDisplayAll) {
    CKovDoc& doc = *Doc();
    doc.selectedObject = 2;
    Choose(cmd::kObjectHideShow);
    EXPECT_EQ(doc.objects[2]->flags & Blob::kVisible, 0);
    // Hiding drops the selection, which is why the object is selected again before the command
    // that shows it.
    EXPECT_EQ(doc.selectedObject, -1);
    doc.selectedObject = 2;
    Choose(cmd::kObjectHideShow);
    EXPECT_NE(doc.objects[2]->flags & Blob::kVisible, 0);

    // The bit is remembered instead of assumed, because the command toggles it from whatever state
    // the new box has.
    const std::uint8_t solid = doc.objects[0]->flags & Blob::kSolid;
    doc.selectedObject = 0;
    Choose(cmd::kObjectTransparent);
    EXPECT_NE(doc.objects[0]->flags & Blob::kSolid, solid);
    EXPECT_TRUE(doc.IsModified());

    // The complement is computed as an int and cast back to the width of the flags; only the
    // visible bit is cleared.
    for (auto& object : doc.objects) object->flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    Choose(cmd::kObjectDisplayAll);
    for (auto& object : doc.objects) EXPECT_NE(object->flags & Blob::kVisible, 0);

    // Without a selection the command says so and changes nothing.
    driver_.ExpectBox(QMessageBox::Ok);
    // The answer is queued before the command, because a modal box holds up Choose until it is
    // closed.
    Choose(cmd::kObjectHideShow);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.back(), QString(kNoSelectionText));
}

TEST_F(ModelEditCommands, BackgroundGraphicsModesAndViewerActOnTheActiveView) {
    CKovDoc& doc = *Doc();
    CKovView* first = View();
    // The new window shows the same document and becomes the active one, so View() now returns
    // another view. The first is kept to show what stays untouched.
    app_.MainFrame()->Action(cmd::kWindowNew)->trigger();
    CKovView* second = View();
    ASSERT_NE(first, second);

    const std::uint8_t white = doc.preferences.whiteBackground;
    Choose(cmd::kViewBackground);
    // The background is a preference of the document, whereas the render mode and the viewer group
    // checked below belong to each view.
    EXPECT_NE(doc.preferences.whiteBackground, white);

    Choose(cmd::kModeWireFrame);
    // Only the active view changes: it goes to 2 while the first stays at 4. The check marks in
    // the menu follow the active view as well.
    EXPECT_EQ(second->RenderMode, 2);
    EXPECT_EQ(first->RenderMode, 4);
    EXPECT_TRUE(IsChecked(cmd::kModeWireFrame));
    EXPECT_FALSE(IsChecked(cmd::kModeAdvanced));
    Choose(cmd::kModeFlat);
    EXPECT_EQ(second->RenderMode, 3);
    Choose(cmd::kModeAdvanced);
    EXPECT_EQ(second->RenderMode, 4);
    EXPECT_FALSE(IsEnabled(cmd::kModeNone));
    EXPECT_FALSE(IsEnabled(cmd::kModeFrames));

    doc.selectedObject = 2;
    Choose(cmd::kViewAttachViewer);
    // The viewer is attached to the group of the selected object, here the table. A value of -1
    // means attached to none.
    EXPECT_EQ(second->Camera().ViewerGroup, table_);
    EXPECT_EQ(first->Camera().ViewerGroup, -1);
    EXPECT_TRUE(IsChecked(cmd::kViewAttachViewer));
    Choose(cmd::kViewAttachViewer);  // back without a selection
    EXPECT_EQ(second->Camera().ViewerGroup, -1);
    EXPECT_FALSE(IsChecked(cmd::kViewAttachViewer));
}

TEST_F(ModelEditCommands, GroupAddModifyCopyAndDelete) {
    CKovDoc& doc = *Doc();
    doc.selectedObject = 2;
    Choose(cmd::kGroupAdd);
    ASSERT_EQ(doc.groups.size(), 4u);
    // The new group goes under the group of the selected object. WORLD, the table and its child
    // fill indices 0 to 2, so it is group 3, which also gives its default name.
    EXPECT_EQ(doc.groups[3]->parent, table_);
    auto* editor = OpenWindow<ModifyGroupDialog>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->NameField()->text(), QString("User Group 3"));
    EXPECT_EQ(editor->ParentField()->text(), QString("Table"));
    Type(editor->NameField(), "Clamp");
    // Return commits the name but leaves the editor open, so it is closed separately.
    QTest::keyClick(editor->NameField(), Qt::Key_Return);
    EXPECT_EQ(doc.groups[3]->name, "Clamp");
    editor->close();
    // A closed window may be deleted only later from the event queue. Flushing finishes that
    // before the next window of the same kind is looked up.
    shelltest::FlushDeletes();

    doc.selectedObject = 2;
    Choose(cmd::kGroupModify);
    editor = OpenWindow<ModifyGroupDialog>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->NameField()->text(), QString("Table"));
    // Its pose from the transform window's Update.
    Click(editor, "Transform");
    TransformDialog* pose = editor->TransformWindow();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->windowTitle(), QString("Group Relative To Parent"));
    // The table lies directly under WORLD, so the 4 typed relative to the parent turns up
    // unchanged in the world position.
    Type(pose->PositionField(0), "4");
    pose->OnUpdate();
    Vector origin;
    doc.groups[table_]->worldTransform.GetPosition(origin);
    EXPECT_FLOAT_EQ(origin.x, 4.0f);
    // Closing the editor closes its transform window too.
    QPointer<TransformDialog> poseAlive(pose);
    QTest::keyClick(editor, Qt::Key_Escape);
    shelltest::FlushDeletes();
    EXPECT_TRUE(poseAlive.isNull());
    EXPECT_EQ(OpenWindow<ModifyGroupDialog>(), nullptr);

    doc.selectedObject = 2;
    Choose(cmd::kGroupCopy);
    // Four groups become five: the copy takes the table's frame and box but not the groups beneath
    // it.
    ASSERT_EQ(doc.groups.size(), 5u);
    EXPECT_EQ(doc.groups[4]->name, "Table");
    EXPECT_EQ(doc.groups[4]->members.size(), 2u);
    ASSERT_NE(OpenWindow<ModifyGroupDialog>(), nullptr);
    OpenWindow<ModifyGroupDialog>()->close();

    // The copy has the same name as its source, so it is reached through one of its own members.
    // After the deletion four groups remain.
    doc.selectedObject = doc.groups[4]->members[1];
    driver_.ExpectBox(QMessageBox::Yes);
    Choose(cmd::kGroupDelete);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.back(), QString("Are you sure you want to DELETE\nthe selected group?"));
    EXPECT_EQ(doc.groups.size(), 4u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ModelEditCommands, AttachObjectAndGroupObjectsToTheSelectedGroup) {
    CKovDoc& doc = *Doc();
    doc.selectedObject = 0;
    // The window remembers object 0 as the one to attach and clears the selection, so that the
    // next object picked names the target group.
    Choose(cmd::kObjectAttach);
    auto* attach = OpenWindow<AttachObjectDialog>();
    ASSERT_NE(attach, nullptr);
    EXPECT_EQ(attach->ObjectField()->text(), QString("0"));
    EXPECT_EQ(doc.selectedObject, -1);
    doc.selectedObject = 2;  // the user picks an object of the table
    driver_.ExpectBox(QMessageBox::Yes);
    Click(attach, "Attach");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(doc.objects[0]->parentGroup, table_);
    shelltest::FlushDeletes();
    EXPECT_EQ(OpenWindow<AttachObjectDialog>(), nullptr);

    // Every object of the table but its frame into the child group.
    doc.selectedObject = 2;
    Choose(cmd::kGroupAttachObjects);
    auto* group = OpenWindow<AttachGroupDialog>();
    ASSERT_NE(group, nullptr);
    // The source group was taken when the window opened; the selection at the click gives the
    // target. The child's only member so far is its frame.
    doc.selectedObject = doc.groups[child_]->members[0];
    driver_.ExpectBox(QMessageBox::Yes);
    Click(group, "Attach");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.back(), QString("Detach all objects from 'Table'\nand Attach to 'User Group 2'\nAre you sure?"));
    // The table held its frame, box 2 and the newly attached box 0. Both boxes leave and the frame
    // stays, which makes one member.
    EXPECT_EQ(doc.groups[table_]->members.size(), 1u);
    EXPECT_EQ(doc.objects[0]->parentGroup, child_);
    EXPECT_EQ(doc.objects[2]->parentGroup, child_);

    // A group's frame keeps its attachment.
    doc.selectedObject = 1;
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kObjectAttach);
    ASSERT_TRUE(driver_.AllHandled());
    // The refusal comes before any window is opened.
    EXPECT_EQ(OpenWindow<AttachObjectDialog>(), nullptr);
}

TEST_F(ModelEditCommands, ShowAndHideBranchAndTheVisibilityList) {
    CKovDoc& doc = *Doc();
    doc.selectedObject = 2;
    Choose(cmd::kGroupHideBranch);
    // The branch covers the table's frame and box and the frame of the group under it. Box 0
    // belongs to WORLD and stays visible.
    for (int k : {1, 2, 3}) EXPECT_EQ(doc.objects[std::size_t(k)]->flags & Blob::kVisible, 0) << k;
    EXPECT_NE(doc.objects[0]->flags & Blob::kVisible, 0);
    Choose(cmd::kGroupShowBranch);
    for (int k : {1, 2, 3}) EXPECT_NE(doc.objects[std::size_t(k)]->flags & Blob::kVisible, 0) << k;

    // The list: hide WORLD and the table, then show the table again.
    driver_.Expect([](QWidget* w) {
        auto* display = dynamic_cast<GroupDisplayDialog*>(w);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->List()->item(1)->text(), QString("1  Table"));
        // The list allows several rows at once, so Hide works on WORLD and the table together.
        // WORLD is then deselected to let Show work on the table alone.
        display->List()->item(0)->setSelected(true);
        display->List()->item(1)->setSelected(true);
        display->Button("Hide")->click();
        display->List()->item(0)->setSelected(false);
        display->Button("Show")->click();
        display->Button("Done")->click();
    });
    Choose(cmd::kGroupVisibility);
    ASSERT_TRUE(driver_.AllHandled());
    // Hide took the table's frame as well as its box, but Show brings back only the box.
    EXPECT_EQ(doc.objects[0]->flags & Blob::kVisible, 0);
    EXPECT_EQ(doc.objects[1]->flags & Blob::kVisible, 0);  // the frame stays hidden
    EXPECT_NE(doc.objects[2]->flags & Blob::kVisible, 0);
}

TEST_F(ModelEditCommands, TrackFinishedKeepsThePathAndClearDeletesExactlyIt) {
    CKovDoc& doc = *Doc();
    // Moves the table as a motion would: write the transform, mark the group as changed, then let
    // UpdateRobot carry the change through. An open track window adds a point to its path on such
    // an update.
    auto moveTable = [&doc, this](float x) {
        doc.groups[table_]->relativeTransform.SetPosition(Vector(x, 0, 0));
        doc.groups[table_]->changed = 1;
        doc.UpdateRobot();
    };
    doc.selectedObject = 2;
    Choose(cmd::kGroupTrackOrigin);
    auto* track = OpenWindow<TrackGroupDialog>();
    ASSERT_NE(track, nullptr);
    // The path is an object of the model, appended behind the four existing ones at index 4.
    ASSERT_EQ(doc.objects.size(), 5u);
    const int path = 4;
    EXPECT_EQ(doc.trackGroupWindow, track);
    moveTable(1);
    moveTable(2);
    // The starting point and the two moves make three vertices.
    EXPECT_EQ(doc.objects[path]->vertices.size(), 3u);
    // The path cannot be deleted while it is tracked.
    doc.selectedObject = path;
    driver_.ExpectBox(QMessageBox::Ok);
    Choose(cmd::kObjectDelete);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.back(), QString(kTrackPathDeleteText));
    // Choosing the command again only brings the window up.
    Choose(cmd::kGroupTrackOrigin);
    // A second path would have made this six.
    EXPECT_EQ(doc.objects.size(), 5u);
    Click(track, "Finished");
    shelltest::FlushDeletes();
    EXPECT_EQ(doc.trackGroupWindow, nullptr);
    EXPECT_EQ(doc.objects.size(), 5u);
    moveTable(3);
    // After Finished the path is an ordinary object, so a further move adds no fourth vertex.
    EXPECT_EQ(doc.objects[path]->vertices.size(), 3u);

    // A second track; another object is deleted meanwhile; Clear takes only the path.
    doc.selectedObject = 2;
    Choose(cmd::kGroupTrackOrigin);
    track = OpenWindow<TrackGroupDialog>();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(doc.objects.size(), 6u);
    // Deleting object 0 moves every later index down by one: the first path goes from 4 to 3 and
    // the tracked one from 5 to 4. Clear must still find its own path and not rely on the index it
    // had at the start.
    doc.selectedObject = 0;
    driver_.ExpectBox(QMessageBox::Yes);
    Choose(cmd::kObjectDelete);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(doc.objects.size(), 5u);
    Click(track, "Clear");
    shelltest::FlushDeletes();
    ASSERT_EQ(doc.objects.size(), 4u);
    EXPECT_EQ(doc.objects[3]->GetRuntimeClass().name, "Custom");  // the first path stays
    // Three vertices identify the first path, since the table was not moved during the second
    // track.
    EXPECT_EQ(doc.objects[3]->vertices.size(), 3u);
    EXPECT_EQ(OpenWindow<TrackGroupDialog>(), nullptr);
}

TEST_F(ModelEditCommands, DimensionsBetweenTwoFrames) {
    CKovDoc& doc = *Doc();
    // Puts the child's frame 6 above the table's along z; the group table is resolved again so
    // that the world positions used for the measurement follow.
    doc.groups[child_]->relativeTransform.SetPosition(Vector(0, 0, 6));
    doc.groups[child_]->changed = 1;
    doc.ResolveGroupTable();
    Choose(cmd::kObjectDimension);
    auto* window = OpenWindow<DimensionsDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(doc.dimensionsWindow, window);
    Click(window, "Add Dimension");
    EXPECT_EQ(window->NameField()->text(), QString("New Dimension"));
    Type(window->NameField(), "Height");
    doc.selectedObject = 1;
    // Each button takes the object selected at the moment of the click, so the selection is set
    // before it.
    Click(window, "Set Frame A");
    doc.selectedObject = 3;
    Click(window, "Set Frame B");
    // The document's list is checked only after Apply has handed over the edited entry.
    Click(window, "Apply");
    ASSERT_EQ(doc.dimensions.size(), 1u);
    EXPECT_EQ(doc.dimensions[0]->name, "Height");
    EXPECT_EQ(doc.dimensions[0]->objectA, 1);
    EXPECT_EQ(doc.dimensions[0]->objectB, 3);
    ASSERT_EQ(window->List()->count(), 1);
    // The text gives the distance and then its components: frame 3 lies at (0, 0, 6) from frame 1,
    // so the length is 6.
    EXPECT_EQ(window->List()->item(0)->text(), QString("Height = 6.000000 (0.000000,0.000000,6.000000)"));
    // A box is no frame.
    doc.selectedObject = 2;
    driver_.ExpectBox(QMessageBox::Ok);
    Click(window, "Set Frame A");
    ASSERT_TRUE(driver_.AllHandled());
    // The refused box leaves the earlier choice in place.
    EXPECT_EQ(doc.dimensions[0]->objectA, 1);
    Click(window, "Cancel");
    shelltest::FlushDeletes();
    EXPECT_EQ(doc.dimensionsWindow, nullptr);
}

TEST_F(ModelEditCommands, LinkagesBetweenTwoGroups) {
    CKovDoc& doc = *Doc();
    Choose(cmd::kGroupLinkageDatabase);
    auto* window = OpenWindow<LinkageDialog>();
    ASSERT_NE(window, nullptr);
    Click(window, "Add Linkage");
    // An end takes the group of the selected object, not the object itself: object 2 gives group 1
    // and object 3 gives group 2. A new linkage starts with group 0, as the first message shows.
    doc.selectedObject = 2;
    driver_.ExpectBox(QMessageBox::Ok);
    Click(window, "Begin");
    doc.selectedObject = 3;
    driver_.ExpectBox(QMessageBox::Ok);
    Click(window, "End");
    // End = Begin is refused.
    doc.selectedObject = 2;
    driver_.ExpectBox(QMessageBox::Ok);
    Click(window, "End");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts[0], QString("Begin Group changed from 0 to 1"));
    // The boxes are recorded in order, so the third text belongs to the refused End, and groupB
    // below keeps the child group.
    EXPECT_EQ(driver_.boxTexts[2], QString(LinkageDialogCore::kSameEndsText));
    ASSERT_EQ(doc.linkages.size(), 1u);
    EXPECT_EQ(doc.linkages[0]->groupA, table_);
    EXPECT_EQ(doc.linkages[0]->groupB, child_);
    EXPECT_EQ(window->BeginText()->text(), QString("1"));
    EXPECT_EQ(window->List()->item(0)->text(), QString("New Linkage  Group 1 to 2"));
    driver_.ExpectBox(QMessageBox::Yes);
    Click(window, "Remove Linkage");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_TRUE(doc.linkages.empty());
    // With no linkage left the field shows a single space, not an empty text.
    EXPECT_EQ(window->BeginText()->text(), QString(" "));
}

TEST_F(ModelEditCommands, PeripheralDeviceTwoOnRzTurnsTheGroup) {
    CKovDoc& doc = *Doc();
    // Runs inside the modal window that the command opens. The name is typed after the device is
    // added, and adding the next device must keep the name typed for the one before.
    driver_.Expect([](QWidget* w) {
        auto* devices = dynamic_cast<PeripheralDevicesDialog*>(w);
        ASSERT_NE(devices, nullptr);
        EXPECT_EQ(devices->NameField()->text(), QString("No Devices Exist"));
        devices->Button("Add New Device")->click();
        devices->NameField()->setText("Conveyor");
        devices->Button("Add New Device")->click();
        devices->NameField()->setText("Turntable");
        devices->Button("Apply")->click();
        devices->Button("Close")->click();
    });
    Choose(cmd::kGroupPeripheralDevices);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(doc.peripherals.size(), 2u);
    EXPECT_EQ(doc.peripherals[0]->name, "Conveyor");
    EXPECT_EQ(doc.peripherals[1]->name, "Turntable");

    doc.selectedObject = 2;
    Choose(cmd::kGroupModify);
    auto* editor = OpenWindow<ModifyGroupDialog>();
    ASSERT_NE(editor, nullptr);
    driver_.Expect([](QWidget* w) {
        auto* binding = dynamic_cast<PeripheralControlDialog*>(w);
        ASSERT_NE(binding, nullptr);
        EXPECT_FALSE(binding->DeviceList()->isEditable());
        EXPECT_FALSE(binding->ComponentList()->isEditable());
        // The list has one entry more than there are devices, so index 2 is the second device,
        // "Turntable". The stored channel counts the same way: channel 2 reads peripherals[1].
        ASSERT_EQ(binding->DeviceList()->count(), 3);
        binding->DeviceList()->setCurrentIndex(2);
        // Index 5 is the rotation about z, which the angle checks below confirm.
        binding->ComponentList()->setCurrentIndex(5);
        binding->OffsetField()->setText("10");
        binding->ScaleField()->setText("2");
        binding->accept();
    });
    Click(editor, "Peripheral");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(doc.groups[table_]->peripheral.channel, 2);
    editor->close();

    PeripheralInputDialog::Open(doc, View());
    auto* input = OpenWindow<PeripheralInputDialog>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(doc.peripheralInputWindow, input);
    ASSERT_EQ(input->List()->count(), 2);
    // This list has only the devices, so the second one is row 1 here, unlike index 2 in the
    // binding window.
    input->List()->setCurrentRow(1);
    Type(input->ValueField(), "5");
    QTest::keyClick(input->ValueField(), Qt::Key_Return);
    Vector angles;
    doc.groups[table_]->relativeTransform.GetFixedAngles(angles);
    // The angle is the offset plus scale times value: 10 + 2 * 5 = 20 degrees.
    EXPECT_NEAR(angles.z, 20.0f, 1e-4f);
    // A spin step down with the default increment of 3 moves it at once.
    input->Spin()->DownButton()->click();
    // One step lowers the value from 5 to 2, so the angle becomes 10 + 2 * 2 = 14 without pressing
    // Return.
    EXPECT_FLOAT_EQ(doc.peripherals[1]->value, 2.0f);
    doc.groups[table_]->relativeTransform.GetFixedAngles(angles);
    EXPECT_NEAR(angles.z, 14.0f, 1e-4f);
    input->close();
}

TEST_F(ModelEditCommands, FourViewsAndTileVertically) {
    CKovDoc& doc = *Doc();
    Choose(cmd::kWindowFourViews);
    int views = 0;
    // A document can have views of other kinds, so only model views are counted. The window
    // already open is one of the four.
    for (DocumentView* view : doc.GetViews()) views += view->IsModelView() ? 1 : 0;
    EXPECT_EQ(views, 4);

    Choose(cmd::kWindowTileVert);
    QMdiArea* area = app_.MainFrame()->MdiArea();
    // Creation order does not change when a window is activated, so index i matches the column
    // from the left.
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(windows.size(), 4);
    // The division rounds down: a viewport 1002 wide gives columns at 0, 250, 500 and 750. The two
    // pixels left over are not checked.
    const int width = area->viewport()->width() / 4;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(windows[i]->geometry().x(), i * width);
        EXPECT_EQ(windows[i]->geometry().height(), area->viewport()->height());
    }
}

TEST_F(ModelEditCommands, PickGroupServiceRunsThePicker) {
    driver_.Expect([](QWidget* w) {
        auto* picker = dynamic_cast<PickGroupDialog*>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->List()->item(0)->text(), QString("(0) WORLD"));
        // The row is the group index, so choosing row 1 makes PickGroup return 1, the table.
        picker->List()->item(1)->setSelected(true);
        picker->accept();
    });
    EXPECT_EQ(Doc()->PickGroup(), 1);
    driver_.Expect([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(Doc()->PickGroup(), -1);  // OK without a choice
    ASSERT_TRUE(driver_.AllHandled());
}

TEST_F(ModelEditCommands, WindowsCloseWithTheirDocument) {
    CKovDoc& doc = *Doc();
    doc.selectedObject = 2;
    Choose(cmd::kGroupModify);
    doc.selectedObject = 2;
    Choose(cmd::kGroupTrackOrigin);
    Choose(cmd::kGroupLinkageDatabase);
    QPointer<QWidget> editor = OpenWindow<ModifyGroupDialog>();
    QPointer<QWidget> track = OpenWindow<TrackGroupDialog>();
    QPointer<QWidget> linkage = OpenWindow<LinkageDialog>();
    // All three must be open at this point, otherwise the null checks at the end would pass
    // without proving anything.
    ASSERT_TRUE(editor && track && linkage);
    // An unmodified document closes without asking to be saved; no answer to such a question is
    // queued here.
    doc.SetModifiedFlag(false);
    Choose(cmd::kFileClose);
    shelltest::FlushDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(track.isNull());
    EXPECT_TRUE(linkage.isNull());
}

// The commands of the Object, Group, View and Window menus with a model open
// and an object selected.
TEST_F(ModelEditCommands, MenuCommandsEnabledWithAnObjectSelected) {
    Doc()->selectedObject = 2;
    const int enabled[] = {
        cmd::kObjectAttach, cmd::kObjectDelete, cmd::kObjectHideShow, cmd::kObjectDisplayAll,
        cmd::kObjectTransparent, cmd::kObjectDimension, cmd::kObjectScaleModel,
        cmd::kGroupAdd, cmd::kGroupModify, cmd::kGroupCopy, cmd::kGroupDelete, cmd::kGroupAttachObjects,
        cmd::kGroupVisibility, cmd::kGroupShowBranch, cmd::kGroupHideBranch, cmd::kGroupTrackOrigin,
        cmd::kGroupPeripheralDevices, cmd::kGroupLinkageDatabase,
        cmd::kViewAutoscale, cmd::kViewBackground, cmd::kViewAttachViewer, cmd::kViewTop, cmd::kViewFront,
        cmd::kViewSide, cmd::kViewOblique, cmd::kModeWireFrame, cmd::kModeFlat, cmd::kModeAdvanced,
        cmd::kViewFacetResolution,
        cmd::kFloatViewOnTop,
        cmd::kWindowNew, cmd::kWindowFourViews, cmd::kWindowTileVert, cmd::kWindowTileHorz, cmd::kWindowCascade,
        cmd::kWindowArrange,
    };
    for (int id : enabled) EXPECT_TRUE(IsEnabled(id)) << "command " << id;
    // Modes 0 and 1 are chosen on the Display page only.
    EXPECT_FALSE(IsEnabled(cmd::kModeNone));
    EXPECT_FALSE(IsEnabled(cmd::kModeFrames));
    for (int id : {cmd::kObjectOptions, cmd::kViewPointOfView, cmd::kObjectModify, cmd::kObjectCopy})
        EXPECT_TRUE(IsEnabled(id)) << "command " << id;
}

}  // namespace
