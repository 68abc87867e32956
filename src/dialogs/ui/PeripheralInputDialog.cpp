/*
 * Lets the user pick a device and set its value by typing or by spinning, in a modeless window
 * kept in the document's slot. List, spin and Enter each call the core, and Refill brings the list
 * and value up to date at construction and on each activation.
 */
#include "dialogs/ui/PeripheralInputDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/ui/SpinButton.h"

// At most one input window exists per slot: the factory runs only when the slot is empty.
void PeripheralInputDialog::Open(CKovDoc& doc, QWidget* parent) {
    ShowToolWindow(doc.peripheralInputWindow, [&doc, parent] { return new PeripheralInputDialog(doc, parent); });
}

PeripheralInputDialog::PeripheralInputDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<>(doc, &doc.peripheralInputWindow, parent), core_(doc) {
    setWindowTitle("Peripheral Device Input");
    list_ = new QListWidget(this);
    list_->setObjectName("deviceList");
    value_ = new QLineEdit(this);
    value_->setObjectName("Value:");
    spin_ = new SpinButton(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Value:", this));
    row->addWidget(value_);
    row->addWidget(spin_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(row);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The document test matters because the window still exists for a while after
        // DestroyWindow, until the event loop deletes it.
        if (!Document() || row < 0) return;
        core_.Choose(row);
        ShowValue();
    });
    connect(spin_, &SpinButton::Spun, this, [this](int delta) {
        if (!Document()) return;
        core_.Spin(delta);
        ShowValue();
    });
    // Comes last, since it writes to the list and the value field created above.
    Refill();
}

void PeripheralInputDialog::Refill() {
    if (!Document()) return;
    core_.Refill();
    // The lines and the selected row are read only after the core's own Refill, so both describe
    // the same state of the document.
    FillList(list_, core_.lines, core_.selected);
    ShowValue();
}

void PeripheralInputDialog::ShowValue() { value_->setText(QString::fromStdString(core_.valueText)); }

void PeripheralInputDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The text is applied only on Enter; once the document is gone the key is still consumed
        // but has no effect.
        if (Document()) core_.Apply(value_->text().toStdString());
        event->accept();
        return;
    }
    ModelWindow<>::keyPressEvent(event);
}

bool PeripheralInputDialog::event(QEvent* event) {
    // Devices may have come or gone (a merge, a program) while the window
    // was in the background.
    if (event->type() == QEvent::WindowActivate) Refill();
    return ModelWindow<>::event(event);
}

void PeripheralInputDialog::DestroyWindow() {
    // Must precede the base call, which drops the document pointer and may be followed by other
    // work before the window is deleted.
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
