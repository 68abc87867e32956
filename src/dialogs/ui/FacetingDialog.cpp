/*
 * A thin form over FacetingDialogCore, which does the work: Update passes it the typed text, OK
 * only closes, and every way of rejecting goes through its Cancel first.
 */
#include "dialogs/ui/FacetingDialog.h"

#include "dialogs/FieldExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FacetingDialog::FacetingDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), FacetingDialogCore(doc) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The core is a base class and so is already constructed here, which makes its factor ready to
    // show.
    edit_ = new QLineEdit(QString::fromStdString(FieldExchange::FloatText(factor)), this);
    edit_->setObjectName("factor");
    form->addRow(kFactorLabel, edit_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    update_ = new QPushButton("Update", this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    // Enter in the field therefore applies the factor and leaves the window open, instead of
    // pressing OK.
    update_->setDefault(true);
    row->addWidget(update_);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(update_, &QPushButton::clicked, this, [this] { Update(edit_->text().toStdString()); });
    // A factor typed but not applied with Update is not applied.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &FacetingDialog::reject);
}

// QDialog sends Escape and the close box here as well, so they undo just like the Cancel button.
// The undo runs before the dialog ends.
void FacetingDialog::reject() {
    Cancel();
    QDialog::reject();
}
