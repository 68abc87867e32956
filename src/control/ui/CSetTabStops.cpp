/*
 * Asks for the tab stops in characters and keeps the result for the caller to read after OK. The
 * field starts with the current value; accept checks the typed one and closes the dialog only if
 * it is within range, while Cancel leaves the value unchanged.
 */
#include "control/ui/CSetTabStops.h"

#include "dialogs/FieldExchange.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSetTabStops::CSetTabStops(int tabStops, QWidget* parent) : QDialog(parent), tabStops_(tabStops) {
    setWindowTitle("Set Tab Stops");
    auto* label = new QLabel("&Tab Stops:", this);
    field_ = new QLineEdit(QString::fromStdString(FieldExchange::IntText(tabStops)), this);
    field_->setObjectName("tabStops");
    label->setBuddy(field_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetTabStops::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetTabStops::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(field_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CSetTabStops::accept() {
    FieldExchange exchange;
    int value = tabStops_;
    // A refused value never reaches tabStops_. The dialog stays open with the text selected, so
    // typing replaces it.
    if (!exchange.ReadInt(field_->text().toStdString(), value, kMinimum, kMaximum)) {
        field_->setFocus();
        field_->selectAll();
        return;
    }
    tabStops_ = value;
    QDialog::accept();
}
