/*
 * Builds a search window for one editor view and passes its button presses on to that view. The
 * fields start from the view's last search; each search button first stores them back through
 * TakeSearch and then calls the view's find or replace method. The view therefore does the
 * searching and keeps the state, and the window can be closed at any time without losing the
 * search.
 */
#include "control/ui/CPadFindDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "control/ui/CPadDoc.h"
#include "control/ui/CPadView.h"

CPadFindDialog::CPadFindDialog(CPadView& view, bool replace) : QDialog(&view), view_(&view) {
    setWindowTitle(replace ? "Replace" : "Find");
    // CPadView::OnFind creates the window with new and keeps no pointer, so closing has to free
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    find_ = new QLineEdit(view.LastSearch(), this);
    form->addRow("Fi&nd what:", find_);
    if (replace) {
        // A plain Find window leaves this field null, so ReplaceField returns null there.
        replace_ = new QLineEdit(this);
        form->addRow("Re&place with:", replace_);
    }
    left->addLayout(form);
    wholeWord_ = new QCheckBox("Match &whole word only", this);
    matchCase_ = new QCheckBox("Match &case", this);
    wholeWord_->setChecked(view.LastSearchWholeWord());
    matchCase_->setChecked(view.LastSearchMatchCase());
    left->addWidget(wholeWord_);
    left->addWidget(matchCase_);
    layout->addLayout(left);
    auto* buttons = new QVBoxLayout;
    auto add = [this, buttons](const char* text) {
        auto* button = new QPushButton(QString::fromLatin1(text), this);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* next = add("&Find Next");
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] {
        TakeSearch();
        if (view_) view_->FindNext();
    });
    if (replace) {
        connect(add("&Replace"), &QPushButton::clicked, this, [this] {
            TakeSearch();
            if (view_) view_->ReplaceCurrent(replace_->text());
        });
        connect(add("Replace &All"), &QPushButton::clicked, this, [this] {
            TakeSearch();
            if (view_) view_->ReplaceAll(replace_->text());
        });
    }
    connect(add("Cancel"), &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch();
    layout->addLayout(buttons);
}

// The text must include the label's ampersand: "&Find Next" finds the button, while "Find Next"
// returns null.
QPushButton* CPadFindDialog::Button(const QString& text) const {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

void CPadFindDialog::TakeSearch() {
    if (view_) view_->SetSearch(find_->text(), wholeWord_->isChecked(), matchCase_->isChecked());
}
