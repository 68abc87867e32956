// The modal "Scale Model" window: one factor, read when OK is pressed.
#pragma once

#include "dialogs/ScaleModelDialogCore.h"

#include <QDialog>

class QLineEdit;

class ScaleModelDialog : public QDialog, public ScaleModelDialogCore {
    Q_OBJECT
public:
    explicit ScaleModelDialog(float initialFactor, QWidget* parent = nullptr);
    QLineEdit* FactorEdit() const { return edit_; }
    void accept() override;

private:
    QLineEdit* edit_ = nullptr;
};
