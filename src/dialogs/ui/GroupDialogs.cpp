/*
 * Forms for picking, showing, editing and attaching groups, with the model work left to the core
 * classes. The picker and the display list are plain dialogs that turn selected list rows into
 * core calls. The editor and the attachment windows derive from ModelWindow, are created by their
 * Open functions, check Document() before acting, and detach their core before the base destroys
 * the window. The editor can also own one transform window, which reports back through
 * OnTransformNotify and has to go before the editor does.
 */
#include "dialogs/ui/GroupDialogs.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/GroupDisplayDialogCore.h"
#include "dialogs/PickGroupDialogCore.h"
#include "dialogs/ui/PeripheralDialogs.h"
#include "dialogs/ui/TransformDialog.h"

namespace {

// The caption doubles as the object name, which is what the Button() lookups search for.
// Auto-default is off because QDialog would otherwise let Enter press a button; in the group
// editor Enter has to mean apply.
QPushButton* AddButton(QWidget* owner, QBoxLayout* row, const char* caption) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(caption);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

void FillList(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

// Returns the window with its own type, so each Open can create, show and return it in one
// expression.
template <class Window>
Window* ShowNew(Window* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

// ---------------------------------------------------------------- picker

PickGroupDialog::PickGroupDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("PickGroup");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("groupList");
    FillList(list_, PickGroupDialogCore::Lines(doc));
    // Nothing is preselected, so pressing OK straight away gives -1 rather than the first group.
    list_->setCurrentRow(-1);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// A list row is not taken as the group itself: Picked translates it, on the same document the
// lines came from. The result is stored before the base call ends the modal loop, so Run can read
// it afterwards.
void PickGroupDialog::accept() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    selected_ = chosen.isEmpty() ? -1 : PickGroupDialogCore::Picked(doc_, list_->row(chosen.front()));
    QDialog::accept();
}

int PickGroupDialog::Run(CKovDoc& doc, QWidget* parent) {
    PickGroupDialog dialog(doc, parent);
    // The dialog lives only for this call, so the choice is copied out before it is destroyed.
    return dialog.exec() == QDialog::Accepted ? dialog.Selected() : -1;
}

// ---------------------------------------------------------------- display

GroupDisplayDialog::GroupDisplayDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("Group Display");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("groupList");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    FillList(list_, GroupDisplayDialogCore::Lines(doc));
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    // Show and Hide leave the dialog open, so several selections can be handled in turn; Done
    // changes nothing further.
    connect(AddButton(this, row, "Show"), &QPushButton::clicked, this, [this] { Apply(true); });
    connect(AddButton(this, row, "Hide"), &QPushButton::clicked, this, [this] { Apply(false); });
    connect(AddButton(this, row, "Done"), &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(row);
}

QPushButton* GroupDisplayDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

// Passes on the rows as positions in the list filled from Lines. With nothing selected the core
// gets an empty list.
void GroupDisplayDialog::Apply(bool show) {
    std::vector<int> rows;
    for (QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
    GroupDisplayDialogCore::Apply(doc_, rows, show);
}

// ---------------------------------------------------------------- group editor

ModifyGroupDialog* ModifyGroupDialog::Open(CKovDoc& doc, int g, QWidget* parent) {
    return ShowNew(new ModifyGroupDialog(doc, g, parent));
}

ModifyGroupDialog::ModifyGroupDialog(CKovDoc& doc, int g, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc) {
    setWindowTitle("Modify Group");
    // Has to come before ShowFields at the end, which copies the core's name and parent name into
    // the edits.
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

// The transform window holds this object as its owner and parent. Closing it here, while the
// members still exist, keeps it from outliving them until the base destructor deletes the
// children.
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

// The typed name goes along because ShowFields then overwrites the name field with the core's
// value. An open transform window is given the core's pose too, so it does not go on showing an
// earlier one.
void ModifyGroupDialog::OnSelectParent() {
    if (!Document()) return;
    core_.SelectParent(TypedName());
    ShowFields();
    if (transform_) transform_->SetTransform(core_.pose);
}

void ModifyGroupDialog::OnTransform() {
    // The typed name is settled first; if the core turns it down, no transform window opens.
    if (!Document() || !core_.Rename(TypedName())) return;
    // At most one transform window exists per editor: a second press brings the open one forward
    // and leaves its values alone.
    if (transform_) {
        transform_->show();
        transform_->raise();
        transform_->activateWindow();
        return;
    }
    // The message code passed here is the one OnTransformNotify tests for. The window is filled
    // from the core's pose before it is shown.
    transform_ = new TransformDialog(kNotifyToolTransform, this, this);
    Vector angles, position;
    core_.pose.GetFixedAngles(angles);
    core_.pose.GetPosition(position);
    transform_->SetAngles(angles);
    transform_->SetPosition(position);
    transform_->setWindowTitle(ModifyGroupDialogCore::kTransformTitle);
    transform_->show();
}

// Called by the transform window. Other message codes are ignored, and the closing notice only
// drops the pointer, so the next press of Transform makes a new window. For the rest, the whole
// pose is read from the window and handed to the core with the typed name.
void ModifyGroupDialog::OnTransformNotify(std::uint32_t message, std::uint32_t wParam) {
    if (message != kNotifyToolTransform) return;
    if (wParam == TransformDialogOwner::kWindowClosing) {
        transform_ = nullptr;
        return;
    }
    // A notice can also arrive while transform_ is not set, or when the document is no longer
    // there; neither leaves a pose to take.
    if (!transform_ || !Document()) return;
    Transform pose;
    transform_->GetTransform(pose);
    core_.TakePose(pose, TypedName());
}

void ModifyGroupDialog::OnPeripheral() {
    if (!Document() || !core_.Rename(TypedName())) return;
    // Asked for after Rename, so the index is the one valid now; a negative one means there is no
    // group to edit.
    const int g = core_.GroupIndex();
    if (g < 0) return;
    PeripheralControlDialog binding(*Document(), g, this);
    // Blocks until the dialog closes. Its result is not looked at, so AfterPeripheral runs after a
    // cancel too.
    binding.exec();
    core_.AfterPeripheral();
}

// Both Enter keys are consumed here and never reach the base. All other keys, Escape among them,
// keep the base behaviour.
void ModifyGroupDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnApply();
        event->accept();
        return;
    }
    ModelWindow<>::keyPressEvent(event);
}

// Can be called repeatedly: closeEvent, DestroyWindow and the destructor all come through here,
// and the pointer is null after the first. Being a QPointer, it also turns null by itself if the
// window was deleted elsewhere.
void ModifyGroupDialog::CloseTransformWindow() {
    // The transform window goes first, without telling this window.
    if (transform_) transform_->DestroyWindow();
    transform_ = nullptr;
}

// Closing keeps a name that was typed but not confirmed with Enter. The result of Rename is
// ignored, so a refused name does not hold the window open.
void ModifyGroupDialog::closeEvent(QCloseEvent* event) {
    if (Document()) core_.Rename(TypedName());
    CloseTransformWindow();
    event->accept();
}

// Unlike closeEvent this does not store the typed name. The order matters: first the dependent
// window, then the core's tie to the document, and the base call last, after which members should
// not be touched.
void ModifyGroupDialog::DestroyWindow() {
    CloseTransformWindow();
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}

// ---------------------------------------------------------------- attach object

AttachObjectDialog* AttachObjectDialog::Open(CKovDoc& doc, int object, QWidget* parent) {
    return ShowNew(new AttachObjectDialog(doc, object, parent));
}

AttachObjectDialog::AttachObjectDialog(CKovDoc& doc, int object, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc, object) {
    setWindowTitle("Attach Object");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    object_ = new QLineEdit(QString::number(object), this);
    object_->setObjectName("Object");
    object_->setReadOnly(true);
    row->addWidget(new QLabel("Object", this));
    row->addWidget(object_);
    layout->addLayout(row);
    layout->addWidget(new QLabel(AttachObjectDialogCore::kPromptText, this));
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "Attach"), &QPushButton::clicked, this, [this] { OnAttach(); });
    layout->addLayout(buttons);
}

// Success closes the window. Otherwise it stays open for another try, and the object number is
// shown afresh from the core, which may hold a different index than at opening.
void AttachObjectDialog::OnAttach() {
    if (!Document()) return;
    if (core_.Attach()) {
        close();
        return;
    }
    object_->setText(QString::number(core_.ObjectIndex()));
}

void AttachObjectDialog::DestroyWindow() {
    // The core lets go of the document before the base takes the window down.
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}

// ---------------------------------------------------------------- attach group objects

AttachGroupDialog* AttachGroupDialog::Open(CKovDoc& doc, int group, QWidget* parent) {
    return ShowNew(new AttachGroupDialog(doc, group, parent));
}

AttachGroupDialog::AttachGroupDialog(CKovDoc& doc, int group, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc, group) {
    setWindowTitle("Attach Group Objects");
    auto* layout = new QVBoxLayout(this);
    // The group name is read once, at opening; no later step refreshes this label.
    auto* name = new QLabel(QString::fromStdString(core_.GroupName()), this);
    name->setObjectName("groupName");
    layout->addWidget(name);
    for (const char* text : AttachGroupDialogCore::kTexts) layout->addWidget(new QLabel(text, this));
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "Attach"), &QPushButton::clicked, this, [this] { OnAttach(); });
    layout->addLayout(buttons);
}

void AttachGroupDialog::OnAttach() {
    if (!Document()) return;
    // Stays open when the core reports failure, so Attach can be pressed again.
    if (core_.Attach()) close();
}

// Same order as in the other attachment window: core first, base last.
void AttachGroupDialog::DestroyWindow() {
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
