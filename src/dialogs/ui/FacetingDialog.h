// The modal "Faceting Control" window on one model: Update applies the
// typed factor and stays open, OK keeps what was applied, Cancel (or closing
// the window) restores the faceting of the opening.
#pragma once

#include "dialogs/FacetingDialogCore.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class FacetingDialog : public QDialog, public FacetingDialogCore {
    Q_OBJECT
public:
    explicit FacetingDialog(CKovDoc& doc, QWidget* parent = nullptr);
    QLineEdit* FactorEdit() const { return edit_; }
    QPushButton* UpdateButton() const { return update_; }
    void reject() override;

private:
    QLineEdit* edit_ = nullptr;
    QPushButton* update_ = nullptr;
};
