/*
 * Builds the link dialog's controls in code and moves two values through them: showing copies the
 * public fields into the controls, and OK copies the controls back before the dialog closes.
 */
#include "dialogs/ui/TransformLinkDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/FieldExchange.h"

TransformLinkDialog::TransformLinkDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Transform Socket Connection");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    // The position in this list is the mode value, so "Send" is mode 2; reordering the labels
    // would change what callers read.
    const char* const labels[3] = {"No Connection", "Receive", "Send"};
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new QRadioButton(labels[i], this);
        group->addButton(modes_[i], i);
        layout->addWidget(modes_[i]);
    }
    auto* form = new QFormLayout;
    rateField_ = new QLineEdit(this);
    form->addRow("Update Rate (sec)", rateField_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TransformLinkDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Filling waits until the show because callers set the fields after construction.
void TransformLinkDialog::showEvent(QShowEvent* event) {
    for (int i = 0; i < 3; ++i) modes_[i]->setChecked(i == mode);
    rateField_->setText(QString::fromStdString(FieldExchange::FloatText(rate)));
    QDialog::showEvent(event);
}

void TransformLinkDialog::accept() {
    // Stays -1 when no button is checked.
    int chosen = -1;
    for (int i = 0; i < 3; ++i)
        if (modes_[i]->isChecked()) chosen = i;
    mode = chosen;
    FieldExchange dx;
    // Returning before QDialog::accept keeps the dialog open, with the focus on the rate for
    // retyping.
    if (!dx.ReadFloat(rateField_->text().toStdString(), rate)) {
        rateField_->setFocus();
        return;
    }
    QDialog::accept();
}
