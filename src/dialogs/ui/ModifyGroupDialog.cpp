/*
 * Edits one group of a document through core_: typed text goes into the core, and ShowFields
 * writes the core's name and parent name back into the fields. A child transform window edits the
 * same pose and reports through OnTransformNotify. Since the document can let go of this window
 * before it is deleted, the handlers test Document() before they use the core.
 */
#include "dialogs/ui/ModifyGroupDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ui/PeripheralControlDialog.h"

// No slot is passed on, so every call makes another editor. The window deletes itself on close, so
// the returned pointer is not the caller's to delete.
ModifyGroupDialog* ModifyGroupDialog::Open(CKovDoc& doc, int g, QWidget* parent) {
    auto* window = new ModifyGroupDialog(doc, g, parent);
    ShowInFront(window);
    return window;
}

ModifyGroupDialog::ModifyGroupDialog(CKovDoc& doc, int g, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc) {
    setWindowTitle("Modify Group");
    // The group must be loaded before ShowFields at the end, which only copies what the core
    // holds.
    core_.LoadGroup(g);
    auto* grid = new QGridLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName("Group");
    parent_ = new QLineEdit(this);
    parent_->setObjectName("Parent");
    parent_->setReadOnly(true);
    grid->addWidget(new QLabel("Group", this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(new QLabel("Parent", this), 1, 0);
    grid->addWidget(parent_, 1, 1);
    auto* row = new QHBoxLayout;
    connect(AddButton(this, row, "Select Parent"), &QPushButton::clicked, this, [this] { OnSelectParent(); });
    connect(AddButton(this, row, "Transform"), &QPushButton::clicked, this, [this] { OnTransform(); });
    connect(AddButton(this, row, "Peripheral"), &QPushButton::clicked, this, [this] { OnPeripheral(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);
    ShowFields();
}

// As a child widget the transform window would otherwise be deleted by the base destructor, after
// core_ and transform_ are gone.
ModifyGroupDialog::~ModifyGroupDialog() { CloseTransformWindow(); }

QPushButton* ModifyGroupDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

std::string ModifyGroupDialog::TypedName() const { return name_->text().toStdString(); }

void ModifyGroupDialog::ShowFields() {
    name_->setText(QString::fromStdString(core_.name));
    parent_->setText(QString::fromStdString(core_.parentName));
}

void ModifyGroupDialog::OnApply() {
    if (!Document()) return;
    core_.Apply(TypedName());
}

void ModifyGroupDialog::OnSelectParent() {
    if (!Document()) return;
    core_.SelectParent(TypedName());
    ShowFields();
    // An open transform window gets the core's pose again, so both agree after the parent choice.
    if (transform_) transform_->SetTransform(core_.pose);
}

void ModifyGroupDialog::OnTransform() {
    // The typed name is committed first; if the core refuses it, no transform window opens.
    if (!Document() || !core_.Rename(TypedName())) return;
    if (transform_) {
        transform_->show();
        transform_->raise();
        transform_->activateWindow();
        return;
    }
    transform_ = new TransformDialog(kNotifyToolTransform, this, this);
    Vector angles, position;
    core_.pose.GetFixedAngles(angles);
    core_.pose.GetPosition(position);
    transform_->SetAngles(angles);
    transform_->SetPosition(position);
    transform_->setWindowTitle(ModifyGroupDialogCore::kTransformTitle);
    transform_->show();
}

void ModifyGroupDialog::OnTransformNotify(std::uint32_t message, std::uint32_t wParam) {
    if (message != kNotifyToolTransform) return;
    // The pointer is dropped on the closing notice, because QPointer clears itself only at
    // deletion and OnTransform could otherwise raise a closing window.
    if (wParam == TransformDialogOwner::kWindowClosing) {
        transform_ = nullptr;
        return;
    }
    if (!transform_ || !Document()) return;
    Transform pose;
    transform_->GetTransform(pose);
    core_.TakePose(pose, TypedName());
}

void ModifyGroupDialog::OnPeripheral() {
    if (!Document() || !core_.Rename(TypedName())) return;
    const int g = core_.GroupIndex();
    if (g < 0) return;
    PeripheralControlDialog binding(*Document(), g, this);
    binding.exec();
    // Runs after Cancel as well as OK, since the result of exec() is not looked at.
    core_.AfterPeripheral();
}

void ModifyGroupDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnApply();
        event->accept();
        return;
    }
    ModelWindow<>::keyPressEvent(event);
}

void ModifyGroupDialog::CloseTransformWindow() {
    // The transform window goes first, without telling this window.
    if (transform_) transform_->DestroyWindow();
    transform_ = nullptr;
}

void ModifyGroupDialog::closeEvent(QCloseEvent* event) {
    // A name typed without Enter is still offered to the core. The result is ignored, so a refused
    // name does not keep the window open.
    if (Document()) core_.Rename(TypedName());
    CloseTransformWindow();
    // QDialog's own handler is not called: it would call reject(), which here calls close() again.
    event->accept();
}

// The core is detached before the base unbinds the document. The destructor runs later from the
// event loop and then finds transform_ already null.
void ModifyGroupDialog::DestroyWindow() {
    CloseTransformWindow();
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
