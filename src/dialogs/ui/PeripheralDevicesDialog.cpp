/*
 * Shows the document's devices in a modal list with a name and a value field. Each action passes
 * the typed text or the chosen row to the core, then Show redraws the fields and list from the
 * core's state, so the widgets hold no state of their own beyond unsaved typing.
 */
#include "dialogs/ui/PeripheralDevicesDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/ui/PeripheralInputDialog.h"
#include "document/CKovDoc.h"

PeripheralDevicesDialog::PeripheralDevicesDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), core_(doc) {
    setWindowTitle("Peripheral Devices");
    list_ = new QListWidget(this);
    list_->setObjectName("deviceList");
    name_ = new QLineEdit(this);
    name_->setObjectName("Name");
    value_ = new QLineEdit(this);
    value_->setObjectName("Value");
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Name:", this), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel("Value", this), 1, 0);
    fields->addWidget(value_, 1, 1);
    auto* buttons = new QHBoxLayout;
    // The buttons are created before the connects below, which find them through Button() by these
    // same captions. A caption changed in one place only would make the lookup return null.
    for (const char* caption : {"Add New Device", "Remove Device", "Apply", "Close"}) AddButton(this, buttons, caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when the list has no current item; there is no device to choose then.
        if (row < 0) return;
        // The typed texts go along with the new row, because Show then overwrites both fields.
        core_.Choose(row, TypedName(), TypedValue());
        Show();
    });
    connect(Button("Apply"), &QPushButton::clicked, this, [this] {
        core_.Apply(TypedName(), TypedValue());
        Show();
    });
    connect(Button("Add New Device"), &QPushButton::clicked, this, [this] {
        core_.Add(TypedName(), TypedValue());
        Show();
    });
    connect(Button("Remove Device"), &QPushButton::clicked, this, [this] {
        core_.Remove();
        Show();
    });
    connect(Button("Close"), &QPushButton::clicked, this, &QDialog::accept);
    // The core prepares its name and value text first; the window's own Show only copies them.
    core_.Show();
    Show();
}

// The inner block destroys the dialog before the input window is refilled. With no input window
// open the slot is null, the cast yields null and nothing is refilled.
void PeripheralDevicesDialog::Run(CKovDoc& doc, QWidget* parent) {
    {
        PeripheralDevicesDialog dialog(doc, parent);
        dialog.exec();
    }
    if (auto* input = dynamic_cast<PeripheralInputDialog*>(doc.peripheralInputWindow)) input->Refill();
}

QPushButton* PeripheralDevicesDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }
std::string PeripheralDevicesDialog::TypedName() const { return name_->text().toStdString(); }
std::string PeripheralDevicesDialog::TypedValue() const { return value_->text().toStdString(); }

// Replaces whatever is typed, so handlers must hand the text to the core before calling this.
void PeripheralDevicesDialog::Show() {
    name_->setText(QString::fromStdString(core_.name));
    value_->setText(QString::fromStdString(core_.valueText));
    FillList(list_, core_.Lines(), core_.CurrentIndex());
}
