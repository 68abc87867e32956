/*
 * Offers a set of yes or no options as check boxes in two groups. The boxes, the choice table and
 * the options array share one index. The caller's options are read when the dialog is shown and
 * written back only on OK, so Cancel leaves them as they were.
 */
#include "dialogs/ui/MergeOptionsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

MergeOptionsDialog::MergeOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(kText, this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* environment = new QGroupBox("Environment", this);
    auto* robot = new QGroupBox("Robot", this);
    auto* environmentLayout = new QVBoxLayout(environment);
    auto* robotLayout = new QVBoxLayout(robot);
    for (std::size_t i = 0; i < kChoices.size(); ++i) {
        // A choice whose group name is anything other than "Robot" lands in the Environment box.
        const bool inRobot = std::strcmp(kChoices[i].groupBox, "Robot") == 0;
        boxes_[i] = new QCheckBox(kChoices[i].label, inRobot ? robot : environment);
        // Object names count from 1, so index 0 becomes "option1".
        boxes_[i]->setObjectName(QString("option%1").arg(i + 1));
        (inRobot ? robotLayout : environmentLayout)->addWidget(boxes_[i]);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(environment);
    groups->addWidget(robot);
    layout->addLayout(groups);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &MergeOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void MergeOptionsDialog::showEvent(QShowEvent* event) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(options[i] != 0);
    QDialog::showEvent(event);
}

void MergeOptionsDialog::accept() {
    // Values come back as 0 or 1: an option that came in as 5 shows as checked and returns as 1.
    for (std::size_t i = 0; i < boxes_.size(); ++i) options[i] = boxes_[i]->isChecked() ? 1 : 0;
    QDialog::accept();
}
