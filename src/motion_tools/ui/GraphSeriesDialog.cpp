/*
 * Copies six int flags into check boxes, runs the dialog and copies the boxes back as 0 or 1 when
 * it is accepted. The caller fills series before exec; closing without OK leaves it untouched.
 */
#include "motion_tools/ui/GraphSeriesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

GraphSeriesDialog::GraphSeriesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Graph Series"));
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(QStringLiteral("Series %1").arg(i + 1), this);
        layout->addWidget(boxes_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

int GraphSeriesDialog::exec() {
    // Any nonzero flag ticks its box, so a 2 comes back as 1 after OK.
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(series[i] != 0);
    const int result = QDialog::exec();
    if (result == QDialog::Accepted)
        for (std::size_t i = 0; i < boxes_.size(); ++i) series[i] = boxes_[i]->isChecked() ? 1 : 0;
    return result;
}
