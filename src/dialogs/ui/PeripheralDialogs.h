// The peripheral device windows: the modal device list and group binding,
// and the modeless input window that sets a device's value, kept in its
// document's slot. Their lists are not editable: only existing devices
// and components can be chosen.
#pragma once

#include <QCloseEvent>
#include <QDialog>

#include "dialogs/PeripheralDevicesDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpinButton;

// "Peripheral Devices".
class PeripheralDevicesDialog : public QDialog {
    Q_OBJECT
public:
    PeripheralDevicesDialog(CKovDoc& doc, QWidget* parent = nullptr);
    // Runs the window modally; an open input window then shows the new list.
    static void Run(CKovDoc& doc, QWidget* parent);

    QListWidget* List() const { return list_; }
    QLineEdit* NameField() const { return name_; }
    QLineEdit* ValueField() const { return value_; }
    QPushButton* Button(const char* caption) const;

private:
    void Show();
    std::string TypedName() const;
    std::string TypedValue() const;

    PeripheralDevicesDialogCore core_;
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* value_ = nullptr;
};

// "Peripheral Device Control": the binding of one group.
class PeripheralControlDialog : public QDialog {
    Q_OBJECT
public:
    PeripheralControlDialog(CKovDoc& doc, int group, QWidget* parent = nullptr);
    QComboBox* ComponentList() const { return components_; }
    QComboBox* DeviceList() const { return devices_; }
    QLineEdit* OffsetField() const { return offset_; }
    QLineEdit* ScaleField() const { return scale_; }
    void accept() override;

private:
    PeripheralControlDialogCore core_;
    QComboBox* components_ = nullptr;
    QComboBox* devices_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* scale_ = nullptr;
};

// "Peripheral Device Input": Enter applies the value, the spin steps it.
class PeripheralInputDialog : public ModelWindow<> {
public:
    // Activates the document's input window, or opens one.
    static void Open(CKovDoc& doc, QWidget* parent);
    PeripheralInputDialog(CKovDoc& doc, QWidget* parent);

    PeripheralInputDialogCore& Core() { return core_; }
    QListWidget* List() const { return list_; }
    QLineEdit* ValueField() const { return value_; }
    SpinButton* Spin() const { return spin_; }

    // The device list again from the document.
    void Refill();
    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowValue();

    PeripheralInputDialogCore core_;
    QListWidget* list_ = nullptr;
    QLineEdit* value_ = nullptr;
    SpinButton* spin_ = nullptr;
};
