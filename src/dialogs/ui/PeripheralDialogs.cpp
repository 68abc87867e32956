/*
 * Holds three windows over the document's peripheral devices: a modal device list, a modal binding
 * of one group, and a modeless input window for values. Each one passes user input to its core
 * object and redraws from the core's results. The device list and the input window share FillList,
 * and closing the device list refills an input window that is open. The input window lives in the
 * document's slot and can outlast its document briefly, so its handlers test Document() first.
 */
#include "dialogs/ui/PeripheralDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "dialogs/ui/SpinButton.h"

namespace {

// Rebuilds a list without emitting signals. Both clear() and setCurrentRow() would otherwise emit
// currentRowChanged, whose handlers call the core's Choose, and in the device list Show, which
// comes back here.
void FillList(QListWidget* list, const std::vector<std::string>& lines, int selected) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
    // An index outside the list leaves no row current: with 3 lines, 2 selects the last one, while
    // 3 or -1 selects nothing.
    if (selected >= 0 && selected < list->count()) list->setCurrentRow(selected);
}

}  // namespace

// ---------------------------------------------------------------- devices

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
    for (const char* caption : {"Add New Device", "Remove Device", "Apply", "Close"}) {
        auto* b = new QPushButton(caption, this);
        // Button() looks the button up by this name, so it has to equal the caption used in the
        // connects below.
        b->setObjectName(caption);
        // Buttons in a QDialog are auto-default, so Enter in a text field would press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) return;
        // Receives the texts typed so far together with the new row, before Show replaces them.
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
        // Takes no typed text, so anything unsaved in the fields is lost when Show runs.
        core_.Remove();
        Show();
    });
    connect(Button("Close"), &QPushButton::clicked, this, &QDialog::accept);
    // Must come before the window's Show, which reads the core's name, value text and lines.
    core_.Show();
    Show();
}

void PeripheralDevicesDialog::Run(CKovDoc& doc, QWidget* parent) {
    {
        PeripheralDevicesDialog dialog(doc, parent);
        dialog.exec();
    }
    // Done after the dialog is gone, and whichever way it was closed. The cast gives null for an
    // empty slot.
    if (auto* input = dynamic_cast<PeripheralInputDialog*>(doc.peripheralInputWindow)) input->Refill();
}

QPushButton* PeripheralDevicesDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }
std::string PeripheralDevicesDialog::TypedName() const { return name_->text().toStdString(); }
std::string PeripheralDevicesDialog::TypedValue() const { return value_->text().toStdString(); }

// The single path from core to widgets; the row is set with signals blocked, so redrawing never
// counts as a choice by the user.
void PeripheralDevicesDialog::Show() {
    name_->setText(QString::fromStdString(core_.name));
    value_->setText(QString::fromStdString(core_.valueText));
    FillList(list_, core_.Lines(), core_.CurrentIndex());
}

// ---------------------------------------------------------------- binding

PeripheralControlDialog::PeripheralControlDialog(CKovDoc& doc, int group, QWidget* parent)
    : QDialog(parent), core_(doc, group) {
    setWindowTitle("Peripheral Device Control");
    components_ = new QComboBox(this);
    components_->setObjectName("Parameter");
    // The row number is what the core exchanges, so the entries must stay in array order.
    for (const char* entry : PeripheralControlDialogCore::kComponents) components_->addItem(entry);
    components_->setCurrentIndex(core_.component);
    devices_ = new QComboBox(this);
    devices_->setObjectName("Controlled by:");
    for (const std::string& entry : core_.DeviceEntries()) devices_->addItem(QString::fromStdString(entry));
    // Needs the filled list: Qt ignores the order of intent and selects nothing for a row that
    // does not exist yet.
    devices_->setCurrentIndex(core_.channel);
    offset_ = new QLineEdit(QString::fromStdString(core_.offsetText), this);
    offset_->setObjectName("Offset");
    scale_ = new QLineEdit(QString::fromStdString(core_.scaleText), this);
    scale_->setObjectName("Scale");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Parameter", this), 0, 0);
    grid->addWidget(components_, 0, 1);
    grid->addWidget(new QLabel("Controlled by:", this), 1, 0);
    grid->addWidget(devices_, 1, 1);
    grid->addWidget(new QLabel("Offset", this), 2, 0);
    grid->addWidget(offset_, 2, 1);
    grid->addWidget(new QLabel("Scale", this), 3, 0);
    grid->addWidget(scale_, 3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// Reached from the OK button through the virtual call. Only a true result from the core closes the
// dialog; otherwise the user can correct the entries.
void PeripheralControlDialog::accept() {
    if (!core_.Ok(devices_->currentIndex(), components_->currentIndex(), offset_->text().toStdString(),
                  scale_->text().toStdString()))
        return;
    QDialog::accept();
}

// ---------------------------------------------------------------- input

void PeripheralInputDialog::Open(CKovDoc& doc, QWidget* parent) {
    // The constructor stores the new window in the slot, so the next call finds it and only brings
    // it to the front.
    ShowToolWindow(doc.peripheralInputWindow, [&doc, parent] { return new PeripheralInputDialog(doc, parent); });
}

// The base is given the address of the slot, not its content, so it can fill the slot now and
// empty it when the window unbinds.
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
        if (!Document() || row < 0) return;
        core_.Choose(row);
        ShowValue();
    });
    connect(spin_, &SpinButton::Spun, this, [this](int delta) {
        if (!Document()) return;
        // Only the step is passed, not the typed text, so an unapplied value is replaced by the
        // core's result.
        core_.Spin(delta);
        ShowValue();
    });
    Refill();
}

// Rereads the devices into the core before drawing. The value needs its own update because
// FillList blocks the signal that would otherwise trigger it.
void PeripheralInputDialog::Refill() {
    if (!Document()) return;
    core_.Refill();
    FillList(list_, core_.lines, core_.selected);
    ShowValue();
}

void PeripheralInputDialog::ShowValue() { value_->setText(QString::fromStdString(core_.valueText)); }

void PeripheralInputDialog::keyPressEvent(QKeyEvent* event) {
    // Covers the main and the keypad Enter. The event ends here, so QDialog does not look for a
    // default button to press; other keys, Escape among them, go on to the base.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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

// Detaches the core first, then lets the base unbind, hide and schedule the deletion. Events that
// arrive before the deletion find Document() null and do nothing to the core.
void PeripheralInputDialog::DestroyWindow() {
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
