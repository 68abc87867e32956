/*
 * SetActive runs a page's initial exchange once, and FieldEdits carries text between a field table
 * and a row of line edits. The edits are matched to fields purely by position, so Show and Texts
 * rely on the order in which Add was called.
 */
#include "dialogs/ui/PropertyPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

PropertyPage::PropertyPage(const char* title, QWidget* parent) : QWidget(parent), title_(title) {
    setObjectName(title);
}

void PropertyPage::SetActive() {
    // A second visit returns here, so the text left in the controls is not overwritten by the
    // stored fields.
    if (shown_) return;
    shown_ = true;
    OnInitDialog();
}

void FieldEdits::AddRows(QFormLayout* form, const NumberFields& fields, QWidget* parent) {
    for (const NumberField& field : fields) form->addRow(field.label, Add(field, parent));
}

QLineEdit* FieldEdits::Add(const NumberField& field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(field.label);
    edit->setReadOnly(field.shownOnly);
    edits_.push_back(edit);
    return edit;
}

void FieldEdits::Show(const NumberFields& fields) {
    const std::vector<std::string> texts = ShowFields(fields);
    // Stops at the shorter list; with three edits and two texts the third edit keeps its content.
    for (std::size_t i = 0; i < edits_.size() && i < texts.size(); ++i)
        edits_[i]->setText(QString::fromStdString(texts[i]));
}

std::vector<std::string> FieldEdits::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(edits_.size());
    for (QLineEdit* edit : edits_) texts.push_back(edit->text().toStdString());
    return texts;
}

QCheckBox* MakeCheck(const char* text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(text);
    return box;
}
