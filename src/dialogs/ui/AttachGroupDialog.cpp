/*
 * Builds a small window that shows a group's name and a fixed text, and hands the press of its one
 * button to the core object. The window closes itself only when the core reports success.
 */
#include "dialogs/ui/AttachGroupDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AttachGroupDialog* AttachGroupDialog::Open(CKovDoc& doc, int group, QWidget* parent) {
    auto* window = new AttachGroupDialog(doc, group, parent);
    ShowInFront(window);
    return window;
}

AttachGroupDialog::AttachGroupDialog(CKovDoc& doc, int group, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc, group) {
    setWindowTitle("Attach Group Objects");
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QString::fromStdString(core_.GroupName()), this);
    name->setObjectName("groupName");
    layout->addWidget(name);
    for (const char* text : AttachGroupDialogCore::kTexts) layout->addWidget(new QLabel(text, this));
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "Attach"), &QPushButton::clicked, this, [this] { OnAttach(); });
    layout->addLayout(buttons);
}

void AttachGroupDialog::OnAttach() {
    // Without a document the button does nothing.
    if (!Document()) return;
    // On false the window stays open, so the user can change the selection and press again.
    if (core_.Attach()) close();
}

void AttachGroupDialog::DestroyWindow() {
    // The core is detached before the base class runs its own teardown.
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
