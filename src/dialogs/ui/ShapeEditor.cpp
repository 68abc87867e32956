/*
 * One form serves every shape class: the constructor lays out widgets from a descriptor, and each
 * handler passes typed texts or a chosen path to ShapeEditorCore. The core holds the values, the
 * shape and the document; a null shape there means the editor is finished, which Alive tests.
 * Modal dialogs run their own event loop, so handlers check again afterwards that both window and
 * shape still exist. DestroyWindow is the common way out and unhooks the transform window, the
 * shape and the document in that order. The functions at the end register the editor as the opener
 * for the catalogue's classes.
 */
#include "dialogs/ui/ShapeEditor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string_view>
#include <utility>

#include "dialogs/ui/FileDialogs.h"
#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/ResidualsDialog.h"
#include "dialogs/ui/SpinButton.h"
#include "dialogs/ui/TransformDialog.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeFamily.h"

namespace {

// These filters use the classic form: a description and a pattern separated by bars, with a double
// bar at the end.
constexpr const char* kUsrFilter = "User Object Files (*.usr) | *.usr | All Files (*.*) | *.* ||";
constexpr const char* kStlFilter = "STL Files (*.stl) | *.stl | All Files (*.*) | *.* ||";
constexpr const char* kIgesFilter = "IGES Files (*.igs) | *.igs | All Files (*.*) | *.* ||";
constexpr const char* kShapeFilter = "Shape Files (*.sha) | *.sha | All Files (*.*) | *.* ||";
constexpr const char* kIgesResultsCaption = "IGES Import Results:";

}  // namespace

// The window is given no document slot, so a document can have several shape editors open at once.
ShapeEditor::ShapeEditor(const ShapeEditorDescriptor& descriptor, Blob& shape, CKovDoc& doc, QWidget* parent)
    : ModelWindow<ToolWindow>(doc, nullptr, parent), core_(descriptor, &doc) {
    setObjectName(QString::fromLatin1(descriptor.className) + "Dialog");
    setWindowTitle(QString::fromStdString(core_.Caption()));
    // The values are loaded before any widget exists, because the ShowFields call that ends the
    // constructor takes its texts from the core.
    core_.LoadFromShape(shape);

    auto* outer = new QVBoxLayout(this);
    // Consecutive fields of one group box share it; the others stand in
    // plain grids between the boxes.
    QGridLayout* grid = nullptr;
    std::string_view currentGroup;
    int row = 0;
    for (std::size_t i = 0; i < descriptor.fields.size(); ++i) {
        const ShapeField& f = descriptor.fields[i];
        const std::string_view group = f.group ? f.group : "";
        // Fields in groups A, A, none, B give box A with two rows, a plain grid, then box B. The
        // null test covers a first field without a group, whose name equals the initial empty one.
        // A group that returns after another one gets a second box.
        if (!grid || group != currentGroup) {
            if (group.empty()) {
                grid = new QGridLayout();
                outer->addLayout(grid);
            } else {
                auto* box = new QGroupBox(QString::fromLatin1(f.group), this);
                grid = new QGridLayout(box);
                outer->addWidget(box);
            }
            currentGroup = group;
            row = 0;
        }
        auto* edit = new QLineEdit(this);
        auto* label = new QLabel(QString::fromLatin1(f.label), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        fields_.push_back(edit);
        SpinButton* spin = nullptr;
        if (f.spin) {
            spin = new SpinButton(this);
            grid->addWidget(spin, row, 2);
            // The index is captured by value; it names the field both in fields_ and in the core.
            connect(spin, &SpinButton::Spun, this, [this, i](int delta) { OnSpin(i, delta); });
        }
        // A null entry is stored for a field without a spin, so spins_ keeps the same indices as
        // fields_.
        spins_.push_back(spin);
        ++row;
    }

    if (descriptor.axisChoice) {
        auto* axes = new QHBoxLayout();
        aboutX_ = new QRadioButton("About X", this);
        aboutY_ = new QRadioButton("About Y", this);
        axes->addWidget(aboutX_);
        axes->addWidget(aboutY_);
        outer->addLayout(axes);
        connect(aboutX_, &QRadioButton::clicked, this, [this] { OnAxis(0); });
        connect(aboutY_, &QRadioButton::clicked, this, [this] { OnAxis(1); });
    }
    if (descriptor.importButtons) {
        auto* box = new QGroupBox("Import", this);
        auto* column = new QVBoxLayout(box);
        const std::pair<const char*, void (ShapeEditor::*)()> imports[] = {
            {"Corel STL File", &ShapeEditor::OnImportStl},
            {"IGES File", &ShapeEditor::OnImportIges},
            {".usr ASCII File Format", &ShapeEditor::OnImportUsr},
        };
        for (const auto& [text, handler] : imports) {
            auto* button = new QPushButton(text, box);
            // Without this, a focused import button would take the Enter key from Update.
            button->setAutoDefault(false);
            column->addWidget(button);
            connect(button, &QPushButton::clicked, this, handler);
        }
        outer->addWidget(box);
    }

    auto* buttons = new QHBoxLayout();
    auto addButton = [this, buttons](const char* text, void (ShapeEditor::*handler)(), bool isDefault) {
        auto* button = new QPushButton(text, this);
        // Just one button is added with isDefault true, so Enter applies the fields whichever
        // button has the focus.
        button->setAutoDefault(isDefault);
        button->setDefault(isDefault);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    };
    if (descriptor.loadShape) addButton("Load Shape", &ShapeEditor::OnLoadShape, false);
    addButton("Update", &ShapeEditor::OnUpdate, true);
    addButton("Transform", &ShapeEditor::OnTransform, false);
    addButton("Material", &ShapeEditor::OnMaterial, false);
    outer->addLayout(buttons);

    ShowFields();
}

ShapeEditor::~ShapeEditor() {
    // Deleted without DestroyWindow (its parent went first): let go all the same.
    if (!destroyed_) {
        destroyed_ = true;
        if (transform_) transform_->DestroyWindow();
        // The shape's link is cleared only if it still points to this editor; a link to another
        // window is left alone.
        if (Blob* shape = core_.Shape(); shape && shape->editDialog == static_cast<Blob::EditDialog*>(this))
            shape->editDialog = nullptr;
    }
}

QPushButton* ShapeEditor::Button(const QString& text) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

void ShapeEditor::Activate() {
    show();
    raise();
    activateWindow();
}

void ShapeEditor::DestroyWindow() {
    if (destroyed_) return;
    // Set before anything is taken down, so a close event or second call arriving during the
    // teardown returns at once.
    destroyed_ = true;
    if (TransformDialog* t = transform_.data()) {
        // The member is emptied first, so nothing reached from the call below can use the
        // transform window through it. That window drops its owner in its own DestroyWindow and
        // sends no closing notice.
        transform_ = nullptr;
        t->DestroyWindow();
    }
    if (Blob* shape = core_.Shape(); shape && shape->editDialog == static_cast<Blob::EditDialog*>(this))
        shape->editDialog = nullptr;
    // The shape is forgotten only after its link has been cleared above, since that step still
    // needs the pointer.
    core_.ForgetShape();
    core_.ForgetDocument();
    ModelWindow<ToolWindow>::DestroyWindow();
}

void ShapeEditor::closeEvent(QCloseEvent* event) {
    // Closing by the window frame takes the same path as reject; after an earlier DestroyWindow
    // this call does nothing.
    DestroyWindow();
    event->accept();
}

std::vector<std::string> ShapeEditor::TypedTexts() const {
    std::vector<std::string> texts;
    for (QLineEdit* edit : fields_) texts.push_back(edit->text().toStdString());
    return texts;
}

void ShapeEditor::ShowFields() {
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(QString::fromStdString(core_.FieldText(i)));
    if (aboutX_) {
        // Axis 0 is X and any other value is Y. setChecked does not emit clicked, so showing the
        // axis does not call OnAxis again.
        aboutX_->setChecked(core_.axis == 0);
        aboutY_->setChecked(core_.axis != 0);
    }
}

void ShapeEditor::FocusField(int field) {
    // A negative index means there is no field to focus. It is tested before the cast, which would
    // turn it into a huge unsigned number.
    if (field < 0 || static_cast<std::size_t>(field) >= fields_.size()) return;
    fields_[static_cast<std::size_t>(field)]->setFocus();
    fields_[static_cast<std::size_t>(field)]->selectAll();
}

void ShapeEditor::OnUpdate() {
    if (!Alive()) return;
    // The core answers with the index of the field to focus, or a negative number for none, which
    // FocusField ignores.
    FocusField(core_.OnUpdate(TypedTexts()));
}

void ShapeEditor::OnAxis(int axis) {
    if (!Alive()) return;
    // The typed texts go along with the axis, so unapplied edits are read in the same step.
    const int failed = core_.OnAxis(axis, TypedTexts());
    if (failed >= 0) {
        ShowFields();  // the radio buttons go back to the shape's axis
        FocusField(failed);
    }
}

void ShapeEditor::OnSpin(std::size_t field, int delta) {
    if (!Alive()) return;
    core_.OnSpin(field, delta);
    // The shape is tested again after the core call. The step is given no typed texts, so the
    // refresh replaces unapplied text in every field with the core's values.
    if (Alive()) ShowFields();
}

void ShapeEditor::OnMaterial() {
    Blob* shape = core_.Shape();
    CKovDoc* doc = core_.Document();
    // A shape and a document are both needed: one gives the current material, the other is what
    // the dialog works on.
    if (!shape || !doc) return;
    MaterialDialog dialog(this);
    dialog.document = doc;
    dialog.selectedIndex = shape->material;
    QPointer<ShapeEditor> self(this);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The guard pointer is tested first, because Alive reads members and may not be called on a
    // deleted window.
    if (!self || !Alive() || !chosen) return;
    core_.SetMaterial(dialog.selectedIndex);
}

void ShapeEditor::OnTransform() {
    Blob* shape = core_.Shape();
    if (!shape) return;
    // One transform window per editor: a second press brings the open one to the front with its
    // fields untouched.
    if (transform_) {
        transform_->show();
        transform_->raise();
        transform_->activateWindow();
        return;
    }
    auto* t = new TransformDialog(kNotifyObjectTransform, this, this);
    // Angles and position are set before show, because the transform window copies its values into
    // the controls on its show event.
    t->SetAngles(shape->orientation);
    t->SetPosition(shape->position);
    t->setWindowTitle(QString::fromStdString(core_.TransformTitle()));
    transform_ = t;
    t->show();
}

void ShapeEditor::OnTransformNotify(std::uint32_t message, std::uint32_t wParam) {
    (void)message;
    // The window is going away, so the pointer is dropped; the next press of Transform then
    // creates a new one.
    if (wParam == TransformDialogOwner::kWindowClosing) {
        transform_ = nullptr;
        return;
    }
    // A notice that comes after the transform window or the shape has been let go is ignored.
    if (!transform_ || !Alive()) return;
    Vector position;
    Vector angles;
    transform_->GetPosition(position);
    transform_->GetAngles(angles);
    core_.ApplyPose(position, angles);
}

std::string ShapeEditor::AskOpenFile(const char* classicFilter, const QString& suffix, const QString& initialName) {
    QPointer<ShapeEditor> self(this);
    const QString chosen = AskOpenFileName(this, "Open", classicFilter, suffix, initialName);
    // Cancelling and losing the shape give the same empty result, so callers need one test before
    // they use the core.
    if (!self || !Alive() || chosen.isEmpty()) return std::string();
    return chosen.toStdString();
}

void ShapeEditor::OnLoadShape() {
    const bool rotation = core_.Descriptor().axisChoice;
    // Shapes with an axis choice open the file dialog with an empty name, the others with the
    // pattern as the initial name.
    const std::string path = AskOpenFile(kShapeFilter, "sha", rotation ? QString() : QString("*.sha"));
    if (path.empty()) return;
    core_.LoadOutline(path);
}

void ShapeEditor::OnImportUsr() {
    const std::string path = AskOpenFile(kUsrFilter, "usr", "*.usr");
    if (!path.empty()) core_.ImportUsr(path);
}

void ShapeEditor::OnImportStl() {
    const std::string path = AskOpenFile(kStlFilter, "stl", "*.stl");
    if (!path.empty()) core_.ImportStl(path);
}

void ShapeEditor::OnImportIges() {
    const std::string path = AskOpenFile(kIgesFilter, "igs", "*.igs");
    if (path.empty()) return;
    QPointer<ShapeEditor> self(this);
    // The core hands its result lines to this callback and gets true only if they were accepted
    // and the editor still has its shape. The guard is copied into the lambda, so it can be tested
    // after the modal list closes.
    core_.ImportIges(path, [this, self](const std::vector<std::string>& lines) {
        ResidualsDialog results(lines, kIgesResultsCaption, this);
        const bool accepted = results.exec() == QDialog::Accepted;
        // The list is modal: the shape may have gone while it was open.
        return accepted && self && Alive();
    });
}

// ---------------------------------------------------------------- registration

void InstallShapeEditors(std::function<CKovDoc*(Blob& shape)> findDocument, std::function<QWidget*()> parent) {
    for (const ShapeCatalogueEntry& entry : ShapeCatalogue()) {
        const ShapeEditorDescriptor* descriptor = FindShapeEditor(entry.ClassName());
        // Catalogue classes without an editor descriptor are skipped and get no opener here.
        if (!descriptor) continue;
        // The opener outlives this call, so it holds its own copies of both functions. They are
        // called at each opening, which gives the document and parent of that moment.
        SetEditDialogOpener(entry.classInfo(), [descriptor, findDocument, parent](Blob& shape) -> Blob::EditDialog* {
            CKovDoc* doc = findDocument ? findDocument(shape) : nullptr;
            if (!doc) return nullptr;
            auto* editor = new ShapeEditor(*descriptor, shape, *doc, parent ? parent() : nullptr);
            editor->show();
            editor->raise();
            editor->activateWindow();
            return editor;
        });
    }
}

void RemoveShapeEditors() {
    // Clears the opener of each catalogue class, including those that had no descriptor and were
    // never given one.
    for (const ShapeCatalogueEntry& entry : ShapeCatalogue()) SetEditDialogOpener(entry.classInfo(), nullptr);
}
