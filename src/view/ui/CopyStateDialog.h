// "Copy State to Clipboard": the form over CopyStateDialogCore. The robot's
// boxes are disabled without links, the peripheral box without devices, and
// a state name the program could not read back keeps the dialog open.
#pragma once

#include <QDialog>

#include "view/CopyState.h"

class QCheckBox;
class QLineEdit;

class CopyStateDialog : public QDialog {
    Q_OBJECT
public:
    CopyStateDialog(CopyStateDialogCore& core, QWidget* parent = nullptr);

    QCheckBox* Box(const char* caption) const;
    QLineEdit* NameField() const { return name_; }

    void accept() override;

private:
    CopyStateDialogCore& core_;
    QCheckBox* joints_ = nullptr;
    QCheckBox* base_ = nullptr;
    QCheckBox* view_ = nullptr;
    QCheckBox* peripherals_ = nullptr;
    QCheckBox* tool_ = nullptr;
    QLineEdit* name_ = nullptr;
};
