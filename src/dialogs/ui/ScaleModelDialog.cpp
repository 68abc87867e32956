/*
 * The dialog shows the factor held by its core base as text and reads it back when OK is pressed.
 * The caller finds the result in that same factor member after exec.
 */
#include "dialogs/ui/ScaleModelDialog.h"

#include "dialogs/FieldExchange.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ScaleModelDialog::ScaleModelDialog(float initialFactor, QWidget* parent) : QDialog(parent) {
    factor = initialFactor;
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kText, this));
    auto* form = new QFormLayout;
    // The text is made from the member set above, so the field opens with the caller's factor.
    edit_ = new QLineEdit(QString::fromStdString(FieldExchange::FloatText(factor)), this);
    edit_->setObjectName("factor");
    form->addRow(kFactorLabel, edit_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScaleModelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ScaleModelDialog::accept() {
    FieldExchange exchange;
    // Text that cannot be read skips the base accept: the dialog stays open with the focus in the
    // field.
    if (!exchange.ReadFloat(edit_->text().toStdString(), factor)) {
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}
