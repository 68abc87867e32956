/*
 * The form is built from a table of number fields and a list of check boxes, both kept as members.
 * Values go into the controls on the first activation and come back through OnKillActive, whose
 * result is that of the number fields.
 */
#include "dialogs/ui/PreferencePage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

PreferencePage::PreferencePage(const char* title, NumberFields fields, std::vector<Check> checks, QWidget* parent)
    : PropertyPage(title, parent), fields_(std::move(fields)), checks_(std::move(checks)) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edits_.AddRows(form, fields_, this);
    layout->addLayout(form);
    for (const Check& check : checks_) {
        boxes_.push_back(MakeCheck(check.text, this));
        layout->addWidget(boxes_.back());
    }
    layout->addStretch();
}

void PreferencePage::OnInitDialog() {
    edits_.Show(fields_);
    // boxes_ and checks_ share their index; any nonzero value shows as checked.
    for (std::size_t i = 0; i < checks_.size(); ++i) boxes_[i]->setChecked(*checks_[i].value != 0);
}

bool PreferencePage::OnKillActive() {
    // The boxes are stored before the numbers are read, so their state is written even when
    // ReadFields returns false.
    for (std::size_t i = 0; i < checks_.size(); ++i) *checks_[i].value = boxes_[i]->isChecked() ? 1 : 0;
    return ReadFields(fields_, edits_.Texts());
}
