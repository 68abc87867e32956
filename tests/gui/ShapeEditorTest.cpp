// The shape editors in the real application: every New entry places its
// shape and opens its editor, whose fields, spins, Material and Transform
// buttons, file buttons and imports reach the shape of its own model.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/ResidualsDialog.h"
#include "dialogs/ui/SpinButton.h"
#include "dialogs/ui/TransformDialog.h"
#include "iges/IgesFile.h"
#include "shapes/Custom.h"
#include "shapes/Extrusion.h"
#include "shapes/Rotation.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeEditorDescriptor.h"
#include "dialogs/ui/ShapeEditor.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

using shelltest::ModelWindowTest;

// What a mesh looks like, enough to tell that it changed.
struct MeshSignature {
    std::size_t vertices = 0, facets = 0;
    double sum = 0;
    explicit MeshSignature(const Blob& b) : vertices(b.vertices.size()), facets(b.facets.size()) {
        for (const Bpoint& v : b.vertices) {
            const Vector& p = v.position;
            // The weights 1, 2 and 3 tell the axes apart: a point at (1,0,0) adds 1+1=2, one at
            // (0,1,0) adds 2+1=3. The squared length catches growth about the origin, where the
            // weighted part cancels: points at x=-1 and x=1 add 2 in all, at x=-2 and x=2 they add
            // 8.
            sum += p.x + 2.0 * p.y + 3.0 * p.z + static_cast<double>(p.Dot(p));
        }
    }
    bool operator==(const MeshSignature& o) const {
        // Exact comparison of doubles is intended here, since both sums come from the same
        // arithmetic in the same vertex order. A tolerance could hide a small edit.
        return vertices == o.vertices && facets == o.facets && sum == o.sum;
    }
};

// The enclosed volume of a closed mesh, each facet fanned from its first
// vertex: positive when its facets face outward.
double EnclosedVolume(const Blob& shape) {
    double sum = 0;
    for (const auto& facet : shape.facets) {
        // The first index is read before the size is looked at, so a facet must hold at least one
        // vertex.
        const Vector& a = shape.vertices[facet[0]].position;
        // A quad gives the triangles (0,1,2) and (0,2,3), and a facet of fewer than three vertices
        // gives none. Writing k + 1 < size avoids subtracting from an unsigned size.
        for (std::size_t k = 1; k + 1 < facet.size(); ++k) {
            Vector bc;
            bc.Cross(shape.vertices[facet[k]].position, shape.vertices[facet[k + 1]].position);
            // a · (b × c) is six times the signed volume of one tetrahedron, and the division by 6
            // comes once at the end. Because the parts are signed, a facet with a reflex corner is
            // measured correctly too: the fan triangle that falls outside it counts as negative.
            sum += static_cast<double>(a.Dot(bc));
        }
    }
    return sum / 6;
}

class ShapeEditors : public ModelWindowTest {
protected:
    // Null when the object has no editor open or its dialog is of another class, so tests can
    // check for both with one comparison. The index must be that of an existing object.
    ShapeEditor* EditorOf(int k) const {
        return dynamic_cast<ShapeEditor*>(Doc()->objects[static_cast<std::size_t>(k)]->editDialog);
    }
    // Index of the newest object, -1 in an empty document. Commands that create objects append
    // them, so this must be read after the command and before the next one.
    int Last() const { return static_cast<int>(Doc()->objects.size()) - 1; }
    QString Status() const { return app_.MainFrame()->statusBar()->currentMessage(); }

    // Answers the next window with the file dialog: checks its first filter
    // and chooses the path.
    void ExpectOpenFile(const std::filesystem::path& path, const QString& filter) {
        // The path and filter are captured by value because the answer runs later, when the dialog
        // opens, and by then this function has returned.
        driver_.Expect([path, filter](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // A failed ASSERT leaves only this lambda, so a wrong window stays unanswered by it.
            ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << w->windowTitle().toStdString();
            EXPECT_EQ(dialog->nameFilters().value(0), filter);
            EXPECT_EQ(dialog->nameFilters().value(1), QString("All Files (*)"));
            dialog->selectFile(QString::fromStdString(path.string()));
            // QFileDialog::accept() is protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    // Must be called before the action that raises the box, as the box waits inside that action
    // for its answer.
    void ExpectBoxWithCaption(const QString& caption) {
        driver_.Expect([this, caption](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), caption);
            // Recorded in the same list as the boxes answered through ExpectBox, so a test reads
            // texts from one place whichever way the box was answered.
            driver_.boxTexts.push_back(box->text());
            box->button(QMessageBox::Ok)->click();
        });
    }
    // Changes the text of the edit line alone; the tests press Update, or an axis button, to bring
    // it into the shape.
    void Type(ShapeEditor& e, std::size_t field, const char* text) { e.Field(field)->setText(text); }
    void Click(ShapeEditor& e, const char* button) {
        QPushButton* b = e.Button(button);
        // Ends this helper, not the calling test, when no button has that caption.
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // A New entry with nothing selected: the attachment message, then the editor.
    ShapeEditor* NewShape(int command) {
        // Clearing the selection is what brings up the attachment message, so the answer queued
        // next would go unused if an object were still selected.
        Doc()->selectedObject = -1;
        ExpectBoxWithCaption("Object Attachment");
        Choose(command);
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(driver_.AllHandled());
        return EditorOf(Last());
    }
};

// One row for each New entry. The field numbers index both the editor's edit lines and the fields
// of its descriptor, which lets the test write through the window and read back from the shape.
struct NewRow {
    int command;
    const char* className;
    int field;  // changed by the test; -1: the window has no fields
    const char* text;
    int badField;
    const char* badText;
    const char* prompt;
    int floorField;  // a facet field with a spin floor, or -1
    bool outline;    // given an outline first, so that it has a mesh
};

TEST_F(ShapeEditors, EveryNewEntryPlacesItsShapeAndItsEditorEditsIt) {
    // The bad values mostly sit just past a limit: 2 where the least is 3, 361 where the most is
    // 360, 4 where the least is 5. Others are no number at all, such as "x" or the empty text. The
    // good value has to differ from the shape's default, or the mesh would not change.
    const NewRow rows[] = {
        {cmd::kNewCylinder, "Cylinder", 2, "12", 2, "2", "Please enter an integer between 3 and 1000.", 2, false},
        {cmd::kNewCylinderSlice, "CylinderSlice", 3, "10", 3, "1000000", "Please enter an integer between 3 and 1000.",
         3, false},
        {cmd::kNewPieWedge, "PieWedge", 3, "10", 2, "361", "Please enter a number between 0 and 360.", 3, false},
        {cmd::kNewPipe, "Pipe", 4, "10", 3, "4", "Please enter a number between 5 and 360.", 4, false},
        {cmd::kNewTaperedPipe, "TapPipe", 5, "10", 4, "400", "Please enter a number between 5 and 360.", 5, false},
        {cmd::kNewBox, "Box", 0, "9", 1, "x", "Please enter a number.", -1, false},
        {cmd::kNewTaperedBox, "TapBox", 2, "4", 4, "", "Please enter a number.", -1, false},
        {cmd::kNewRoundedBox, "RoundBox", 2, "7", 0, "-1", "Please enter a number between 0 and 100000.", 2, false},
        {cmd::kNewArchedBox, "ArchedBox", 2, "7", 2, "0", "Please enter an integer between 1 and 10000.", 2, false},
        {cmd::kNewRoundedPlate, "RoundPlate", 4, "6", 4, "2", "Please enter an integer between 3 and 10000.", 4, false},
        {cmd::kNewBoxHole, "BoxHole", 3, "90", 3, "0", "Please enter a number between 5 and 360.", 4, false},
        {cmd::kNewBall, "Ball", 2, "12", 2, "400", "Please enter an integer between 3 and 360.", -1, false},
        {cmd::kNewSphere, "Sphere", 3, "7", 2, "5", "Please enter a number between 10 and 360.", 3, false},
        {cmd::kNewExtrusion, "Extrusion", 3, "3", 3, "abc", "Please enter a number.", -1, true},
        {cmd::kNewRotation, "Rotation", 1, "8", 0, "400", "Please enter a number between 0 and 360.", -1, true},
        {cmd::kNewCustom, "Custom", -1, "", -1, "", "", -1, false},
        {cmd::kNewElbow, "Elbow", 4, "6", 2, "4", "Please enter a number between 5 and 360.", 4, false},
        {cmd::kNewPyramid, "Pyramid", 2, "20", 0, "a", "Please enter a number.", -1, false},
        {cmd::kNewFrame, "Frame", 0, "3", 2, "z", "Please enter a number.", -1, false},
    };
    // The draw tool bar's buttons are these entries, enabled in a model window.
    auto* draw = app_.MainFrame()->findChild<QToolBar*>("DrawToolBar");
    // The tool bar is looked up by its object name, so renaming it there ends the test here.
    ASSERT_NE(draw, nullptr);
    for (int id : {cmd::kNewBox, cmd::kNewTaperedBox, cmd::kNewRoundedBox, cmd::kNewCylinder, cmd::kNewPipe,
                   cmd::kNewTaperedPipe, cmd::kNewCylinderSlice, cmd::kNewPieWedge, cmd::kObjectModify,
                   cmd::kObjectCopy}) {
        EXPECT_TRUE(draw->actions().contains(Entry(id))) << id;
        EXPECT_TRUE(IsEnabled(id)) << id;
    }
    CKovDoc& doc = *Doc();
    // The group is made once and shared by the rows. Its first member is kept as the object to
    // select when a new shape should join the group.
    const int g = doc.AddUserGroup(0);
    doc.ResolveGroupTable();
    const int frameOfGroup = doc.groups[static_cast<std::size_t>(g)]->members[0];
    // The rows work on one document, which grows by two objects a row: one placed in WORLD and one
    // in the group. Nothing may therefore rely on fixed object numbers.
    for (const NewRow& r : rows) {
        SCOPED_TRACE(r.className);
        // Emptied for each row so that the count of one below covers just this row's attachment
        // message.
        driver_.boxTexts.clear();
        // Nothing selected: the object stays in WORLD, and its editor opens.
        ShapeEditor* editor = NewShape(r.command);
        ASSERT_EQ(driver_.boxTexts.size(), 1u);
        EXPECT_EQ(driver_.boxTexts[0], QString("No Group is selected.\nObject Placed in WORLD frame."));
        const int k = Last();
        // The document holds its objects through pointers, so this reference stays good when the
        // second object of the row is appended.
        Blob& shape = *doc.objects[static_cast<std::size_t>(k)];
        EXPECT_EQ(shape.GetRuntimeClass().name, r.className);
        // Group 0 is the WORLD frame named in the message.
        EXPECT_EQ(shape.parentGroup, 0);
        EXPECT_EQ(Status(), QString("New Object, %1").arg(k));
        // Placing a shape does not select it, so the next command would again find nothing
        // selected.
        EXPECT_EQ(doc.selectedObject, -1);
        EXPECT_TRUE(doc.IsModified());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        // The expected caption comes from the catalogue entry found by class name, which ties the
        // window to its entry without repeating the captions here.
        EXPECT_EQ(editor->windowTitle().toStdString(), FindShapeEntry(r.className)->editCaption);

        // The Custom row has no fields, so it goes straight on to the group part.
        if (r.field >= 0) {
            const ShapeEditorDescriptor& d = editor->Core().Descriptor();
            const std::size_t f = static_cast<std::size_t>(r.field);
            // The outline is written directly into the shape, going round the editor, so the mesh
            // must be rebuilt by hand. Without it the signature taken next would be of an empty
            // mesh, and a change from nothing to something would prove little about the edited
            // field.
            if (r.outline) {
                // A unit square with x from 0 to 1 and y from 1 to 2. The outline owns its points
                // through unique pointers and is moved into the shape; a row's shape matches at
                // most one of the two casts, so it is moved once.
                Outline square;
                for (const auto& [x, y] : {std::pair{0, 1}, {1, 1}, {1, 2}, {0, 2}})
                    square.push_back(std::make_unique<Vector2D>(float(x), float(y)));
                if (auto* e = dynamic_cast<Extrusion*>(&shape)) e->outline = std::move(square);
                if (auto* rot = dynamic_cast<Rotation*>(&shape)) rot->outline = std::move(square);
                shape.Regenerate();
            }
            // One field changed and Update: the record and the mesh follow.
            const MeshSignature before(shape);
            Type(*editor, f, r.text);
            Click(*editor, "Update");
            // Exact equality holds because the texts used are whole numbers, which a
            // floating-point field stores without rounding.
            EXPECT_EQ(d.fields[f].get(shape), QString(r.text).toDouble());
            EXPECT_FALSE(MeshSignature(shape) == before);

            // A value that fails: the framework's prompt, nothing applied.
            const std::size_t bad = static_cast<std::size_t>(r.badField);
            // Read after the good edit, so for a row such as Cylinder, where both edits use field
            // 2, the value to be kept is the 12 just applied.
            const double kept = d.fields[bad].get(shape);
            // Queued before the Update press, which does not return until the prompt is answered.
            driver_.ExpectBox(QMessageBox::Ok);
            Type(*editor, bad, r.badText);
            Click(*editor, "Update");
            ASSERT_TRUE(driver_.AllHandled());
            EXPECT_EQ(driver_.boxTexts.back().toStdString(), r.prompt);
            EXPECT_EQ(d.fields[bad].get(shape), kept);
            // The refused text is still in the edit line, and Update looks at the other fields
            // too. Left there, the 361 of the PieWedge row would make the next Update fail
            // although that one is about field 3.
            Type(*editor, bad, editor->Core().FieldText(bad).c_str());

            // A spin at its floor stays there.
            if (r.floorField >= 0) {
                const std::size_t ff = static_cast<std::size_t>(r.floorField);
                const QString floor = QString::number(d.fields[ff].floor);
                // The floor is typed and applied first, so that the down button starts exactly at
                // the limit.
                Type(*editor, ff, floor.toLatin1().constData());
                Click(*editor, "Update");
                editor->Spin(ff)->DownButton()->click();
                EXPECT_EQ(editor->Field(ff)->text(), floor);
                // Both the text and the shape are compared, since a spin could leave one of them
                // alone and still step the other.
                EXPECT_EQ(d.fields[ff].get(shape), d.fields[ff].floor);
            }
        }

        // An object of a group selected: the new object joins that group.
        doc.selectedObject = frameOfGroup;
        // Choose is called directly because no attachment message is due here, and NewShape would
        // clear the selection just made.
        Choose(r.command);
        const int joined = Last();
        EXPECT_EQ(doc.objects[static_cast<std::size_t>(joined)]->parentGroup, g);
        // The new object goes to the end of the member list, which leaves the group's first member
        // in place for the next row.
        EXPECT_EQ(doc.groups[static_cast<std::size_t>(g)]->members.back(), joined);
        EXPECT_EQ(Status(), QString("New Object, %1, Attached to Group '%2'")
                                .arg(joined)
                                .arg(QString::fromStdString(doc.groups[static_cast<std::size_t>(g)]->name)));
        EXPECT_NE(EditorOf(joined), nullptr);
    }
}

TEST_F(ShapeEditors, ModifyActivatesTheOpenEditorAndClosingItClosesItsTransformWindow) {
    CKovDoc& doc = *Doc();
    const int k = AddBox(Vector(), Vector(1, 1, 1));
    doc.selectedObject = k;
    Choose(cmd::kObjectModify);
    ShapeEditor* editor = EditorOf(k);
    ASSERT_NE(editor, nullptr);
    // Modify drops the selection once the editor is open, which is why the box has to be selected
    // again before the second Modify.
    EXPECT_EQ(doc.selectedObject, -1);
    doc.selectedObject = k;
    Choose(cmd::kObjectModify);
    EXPECT_EQ(EditorOf(k), editor);
    // Comparing the pointer alone would miss a second window opened beside the first, so the
    // editors are counted as well.
    EXPECT_EQ(app_.MainFrame()->findChildren<ShapeEditor*>().size(), 1);

    Click(*editor, "Transform");
    // A QPointer turns null when its window is destroyed, so it can be checked after the close,
    // where a plain pointer would dangle.
    QPointer<TransformDialog> transform = editor->Transform();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->windowTitle(), QString("Box Position"));
    Click(*editor, "Transform");
    // A second press gives back the window already open.
    EXPECT_EQ(editor->Transform(), transform.data());
    // Closed on its own, the transform window is forgotten; the next opens anew.
    transform->close();
    // A closed window is destroyed by a deferred delete, so the pending deletes are run before the
    // editor is asked again.
    shelltest::FlushDeletes();
    EXPECT_EQ(editor->Transform(), nullptr);
    Click(*editor, "Transform");
    transform = editor->Transform();
    ASSERT_NE(transform, nullptr);

    // From here on the editor is followed through this pointer; after the close the plain one must
    // not be used.
    QPointer<ShapeEditor> watched(editor);
    editor->close();
    shelltest::FlushDeletes();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(transform.isNull());
    // The object's link to its editor is cleared, which lets a later Modify open a new one.
    EXPECT_EQ(doc.objects[static_cast<std::size_t>(k)]->editDialog, nullptr);

    // Copy opens the copy's editor; deleting a shape closes its editor.
    doc.selectedObject = k;
    Choose(cmd::kObjectCopy);
    const int copy = Last();
    // The copy is appended at the end, and the box was the last object, hence k + 1.
    EXPECT_EQ(copy, k + 1);
    watched = EditorOf(copy);
    ASSERT_FALSE(watched.isNull());
    doc.selectedObject = copy;
    // Deleting asks for confirmation, and Yes is needed for the shape and its editor to go.
    driver_.ExpectBox(QMessageBox::Yes);
    Choose(cmd::kObjectDelete);
    shelltest::FlushDeletes();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(ShapeEditors, MaterialAndTransformReachTheShape) {
    CKovDoc& doc = *Doc();
    ShapeEditor* editor = NewShape(cmd::kNewBox);
    ASSERT_NE(editor, nullptr);
    Blob& box = *doc.objects[static_cast<std::size_t>(Last())];
    // Creating the box marked the document as modified. Cleared here, the flag can be set again
    // only by what follows.
    doc.SetModifiedFlag(false);

    // The dialog is answered from within the Material press, so everything captured is still alive
    // when this runs.
    driver_.Expect([&doc](QWidget* w) {
        auto* dialog = dynamic_cast<MaterialDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->document, &doc);
        EXPECT_EQ(dialog->List()->count(), static_cast<int>(doc.materials.size()));
        // The row number in the list is the material number stored in the shape, so row 3 gives
        // material 3.
        dialog->List()->setCurrentRow(3);
        dialog->OkButton()->click();
    });
    Click(*editor, "Material");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(box.material, 3);
    EXPECT_TRUE(doc.IsModified());

    Click(*editor, "Transform");
    TransformDialog* transform = editor->Transform();
    ASSERT_NE(transform, nullptr);
    transform->PositionField(0)->setText("5");
    // A turn about z leaves a corner at the shape's own origin where it is, so after the move that
    // corner's x is just the 5 typed above.
    transform->OrientationField(2)->setText("90");
    // The window is driven directly and not through the driver, because it stays open beside the
    // editor and does not hold up the test.
    transform->OnUpdate();
    EXPECT_FLOAT_EQ(box.position.x, 5);
    EXPECT_FLOAT_EQ(box.orientation.z, 90);
    // The corner at the shape's origin moved with it.
    EXPECT_NEAR(box.vertices[7].position.x, 5, 1e-4);
}

TEST_F(ShapeEditors, AnEditorActsOnItsOwnModelWhenAnotherIsActive) {
    CKovDoc& a = *Doc();
    const int k = AddBox(Vector(), Vector(1, 1, 1));
    a.selectedObject = k;
    Choose(cmd::kObjectModify);
    ShapeEditor* editor = EditorOf(k);
    ASSERT_NE(editor, nullptr);

    // Queues the answer to the kind question of File New, where row 0 is a model. The new model
    // then becomes the active one, and Doc() gives it from here on.
    ChooseNewKind(0);
    app_.OnFileNew();
    CKovDoc& b = *Doc();
    ASSERT_NE(&a, &b);
    // The second model gets a shorter material list, so the count in the dialog shows whose list
    // it is. Row 5, chosen below, does not exist in a list of two.
    b.materials.resize(2);
    // Both flags are cleared after the setup, so that a change landing in the wrong model would
    // show.
    a.SetModifiedFlag(false);
    b.SetModifiedFlag(false);

    Type(*editor, 0, "4");
    Click(*editor, "Update");
    EXPECT_FLOAT_EQ(static_cast<Box&>(*a.objects[static_cast<std::size_t>(k)]).size.x, 4);
    EXPECT_TRUE(a.IsModified());
    // The editor belongs to the first model even though the second is active, so the second stays
    // untouched.
    EXPECT_FALSE(b.IsModified());

    driver_.Expect([&a](QWidget* w) {
        auto* dialog = dynamic_cast<MaterialDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->document, &a);
        EXPECT_EQ(dialog->List()->count(), static_cast<int>(a.materials.size()));
        dialog->List()->setCurrentRow(5);
        dialog->OkButton()->click();
    });
    Click(*editor, "Material");
    EXPECT_EQ(a.objects[static_cast<std::size_t>(k)]->material, 5);
    EXPECT_FALSE(b.IsModified());
}

TEST_F(ShapeEditors, TheCustomWindowImportsUsrStlAndIgesFiles) {
    CKovDoc& doc = *Doc();
    ShapeEditor* editor = NewShape(cmd::kNewCustom);
    ASSERT_NE(editor, nullptr);
    auto& custom = static_cast<Custom&>(*doc.objects[static_cast<std::size_t>(Last())]);

    const auto usr = folder_ / "triangle.usr";
    // Three points, each with a number and x y z, then three lines and one facet given by point
    // numbers. The numbers 1, 2 and 5 have a gap, so the import has to look points up by number
    // and cannot take them as positions.
    shelltest::WriteFile(usr, "3\n1 0 0 0\n2 1 0 0\n5 0 1 0\n3\n1 2\n2 5\n5 1\n1\n3 1 2 5\n");
    ExpectOpenFile(usr, "User Object Files (*.usr)");
    Click(*editor, ".usr ASCII File Format");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(custom.points.size(), 3u);
    EXPECT_EQ(custom.edges.size(), 3u);
    EXPECT_EQ(custom.facets.size(), 1u);
    EXPECT_TRUE(custom.flags & Blob::kSolid);
    EXPECT_EQ(Status(), QString("Loaded a Custom Object with 3 Points, 3 Lines, and 1 Facets."));

    // A damaged file: its message, and the mesh stays as it was.
    const auto damaged = folder_ / "damaged.usr";
    // Three points are promised, but the second breaks off at a letter. The message counts from
    // zero, so it names point 1.
    shelltest::WriteFile(damaged, "3\n1 0 0 0\n2 1 x\n");
    doc.SetModifiedFlag(false);
    ExpectOpenFile(damaged, "User Object Files (*.usr)");
    driver_.ExpectBox(QMessageBox::Ok);
    Click(*editor, ".usr ASCII File Format");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.back(), QString("Error loading point 1"));
    // The first point was readable, yet the earlier mesh is whole: a failed import leaves neither
    // a part of the new points nor an emptied shape.
    EXPECT_EQ(custom.points.size(), 3u);
    EXPECT_EQ(custom.facets.size(), 1u);
    EXPECT_FALSE(doc.IsModified());

    const auto stl = folder_ / "part.stl";
    // Taken in file order, the vertices turn counterclockwise seen from +z, which would give the
    // normal (0,0,1). The file states (0,0,-1), so the import has to reverse them.
    shelltest::WriteFile(stl, "solid p\n facet normal 0 0 -1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                              "   vertex 0 1 0\n  endloop\n endfacet\nendsolid p\n");
    ExpectOpenFile(stl, "STL Files (*.stl)");
    Click(*editor, "Corel STL File");
    ASSERT_TRUE(driver_.AllHandled());
    // An import adds to the mesh and does not replace it: three points from the first file and
    // three from this one. The new ones have indices 3 to 5.
    EXPECT_EQ(custom.points.size(), 6u);
    ASSERT_EQ(custom.facets.size(), 2u);
    EXPECT_EQ(custom.facets[1], (std::vector<std::uint16_t>{5, 4, 3}));  // turned to its normal
    EXPECT_TRUE(doc.IsModified());

    const auto igs = folder_ / "lines.igs";
    IgesFile out;
    out.path = igs.string();
    out.AddLine(0, 0, 0, 1, 2, 3);
    out.AddLine(1, 2, 3, 4, 5, 6);
    // Write returns 1 on success, and without the file the import steps below would have nothing
    // to read.
    ASSERT_EQ(out.Write(), 1);
    // The results list first: Cancel imports nothing, Accept imports.
    const auto answerResults = [this](bool accept) {
        // The flag is captured by value because the lambda outlives this call; it runs when the
        // results list opens during the import.
        driver_.Expect([accept](QWidget* w) {
            auto* results = dynamic_cast<ResidualsDialog*>(w);
            ASSERT_NE(results, nullptr) << "expected the results list, got " << w->windowTitle().toStdString();
            EXPECT_EQ(results->Caption(), "IGES Import Results:");
            EXPECT_GT(results->List()->count(), 0);
            if (accept)
                results->accept();
            else
                results->reject();
        });
    };
    ExpectOpenFile(igs, "IGES Files (*.igs)");
    // Answers are used in the order they are queued: the file dialog opens first, the results list
    // second.
    answerResults(false);
    Click(*editor, "IGES File");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(custom.points.size(), 6u);
    ExpectOpenFile(igs, "IGES Files (*.igs)");
    answerResults(true);
    Click(*editor, "IGES File");
    ASSERT_TRUE(driver_.AllHandled());
    // Two lines bring four points, 6 + 4 = 10. The point (1,2,3), where they meet, is stored twice
    // and not merged.
    EXPECT_EQ(custom.points.size(), 10u);
    // Three lines from the first file, three from the triangle and two from this one.
    EXPECT_EQ(custom.edges.size(), 8u);
    // The last point is the end of the second line, (4,5,6).
    EXPECT_FLOAT_EQ(custom.points[9].z, 6);

    // Cancelling the file dialog changes nothing.
    driver_.Expect([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    Click(*editor, "Corel STL File");
    EXPECT_EQ(custom.points.size(), 10u);
}

TEST_F(ShapeEditors, LoadShapeOfAReflexOutlineBuildsOutwardFacets) {
    CKovDoc& doc = *Doc();
    ShapeEditor* editor = NewShape(cmd::kNewExtrusion);
    ASSERT_NE(editor, nullptr);
    Blob& extrusion = *doc.objects[static_cast<std::size_t>(Last())];
    // A new extrusion has no outline and so no facets; what is counted below comes from the loaded
    // file alone.
    EXPECT_TRUE(extrusion.facets.empty());

    // A square notched in its top side, its second point the reflex corner.
    const auto sha = folder_ / "notched.sha";
    // The points run counterclockwise. The full square has area 4 and the notch cuts out a
    // triangle 2 wide and 0.5 deep, area 0.5, which leaves 3.5.
    shelltest::WriteFile(sha, "5\n2 2\n1 1.5\n0 2\n0 0\n2 0\n");
    ExpectOpenFile(sha, "Shape Files (*.sha)");
    Click(*editor, "Load Shape");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(Status(), QString("Loaded 5 2D shape points."));
    // Five outline points at each end of the sweep.
    EXPECT_EQ(extrusion.vertices.size(), 10u);
    // One facet for each of the five sides and one cap at each end. Facets facing inward would
    // give -24.5 below in place of 24.5.
    EXPECT_EQ(extrusion.facets.size(), 7u);
    // The notched square is 3.5 in area, swept 7 units: facing outward.
    EXPECT_NEAR(EnclosedVolume(extrusion), 3.5 * 7, 1e-3);

    // The solid of revolution: Load Shape, then the axis buttons apply at once.
    ShapeEditor* rotation = NewShape(cmd::kNewRotation);
    ASSERT_NE(rotation, nullptr);
    Blob& solid = *doc.objects[static_cast<std::size_t>(Last())];
    const auto square = folder_ / "square.sha";
    shelltest::WriteFile(square, "4\n1 0\n2 0\n2 1\n1 1\n");
    ExpectOpenFile(square, "Shape Files (*.sha)");
    Click(*rotation, "Load Shape");
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(static_cast<Rotation&>(solid).axis, 0);
    rotation->AxisButton(1)->click();
    // No Update was pressed: the axis button applies the change by itself.
    EXPECT_EQ(static_cast<Rotation&>(solid).axis, 1);
    EXPECT_GT(EnclosedVolume(solid), 0.0);
    // A span out of range: the prompt, and the axis stays.
    Type(*rotation, 0, "400");
    driver_.ExpectBox(QMessageBox::Ok);
    // The button applies the whole window, so the 400 left in the span field is refused and the
    // new axis goes with it.
    rotation->AxisButton(0)->click();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(static_cast<Rotation&>(solid).axis, 1);
}

}  // namespace
