// "Peripheral Devices": the modal list that adds, removes and renames the
// document's devices and stores their values.
#pragma once

#include <QDialog>

#include "dialogs/PeripheralDevicesDialogCore.h"

class CKovDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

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
