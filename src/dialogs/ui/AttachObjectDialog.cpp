/*
 * Builds a window that shows an object's number and passes the press of "Attach" to the core
 * object, which decides whether the window may close. Open creates the window on the heap and
 * brings it to the front.
 */
#include "dialogs/ui/AttachObjectDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AttachObjectDialog* AttachObjectDialog::Open(CKovDoc& doc, int object, QWidget* parent) {
    auto* window = new AttachObjectDialog(doc, object, parent);
    ShowInFront(window);
    return window;
}

AttachObjectDialog::AttachObjectDialog(CKovDoc& doc, int object, QWidget* parent)
    : ModelWindow<>(doc, nullptr, parent), core_(doc, object) {
    setWindowTitle("Attach Object");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    object_ = new QLineEdit(QString::number(object), this);
    object_->setObjectName("Object");
    // The number is for display only; the object is fixed by the caller of the constructor.
    object_->setReadOnly(true);
    row->addWidget(new QLabel("Object", this));
    row->addWidget(object_);
    layout->addLayout(row);
    layout->addWidget(new QLabel(AttachObjectDialogCore::kPromptText, this));
    auto* buttons = new QHBoxLayout;
    connect(AddButton(this, buttons, "Attach"), &QPushButton::clicked, this, [this] { OnAttach(); });
    layout->addLayout(buttons);
}

void AttachObjectDialog::OnAttach() {
    if (!Document()) return;
    if (core_.Attach()) {
        close();
        return;
    }
    // After a failed attempt the window stays, and the field is rewritten from the core so that
    // both show the same index.
    object_->setText(QString::number(core_.ObjectIndex()));
}

// The core is detached first, then the base class does its part.
void AttachObjectDialog::DestroyWindow() {
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
