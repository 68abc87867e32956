/*
 * Edits a list of interference pairs through the inherited core, whose current pair is checkIndex.
 * A button or list handler first takes the typed texts and the check box, lets the core act on
 * them, then rebuilds the list and, except after Apply, rewrites the controls from the core's
 * fields. The four global options take another path: they are copied from the sheet's fields when
 * the page opens and back into them when it is left.
 */
#include "dialogs/ui/InterferencePage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

InterferencePage::InterferencePage(SystemParameters& fields, QWidget* parent)
    : PropertyPage("Interference Checking", parent), f_(fields) {
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("Checks");
    layout->addWidget(list_);
    groupA_ = new QLabel(this);
    groupB_ = new QLabel(this);
    groupA_->setObjectName("Group A");
    groupB_->setObjectName("Group B");
    auto* picks = new QFormLayout;
    auto* pickA = new QPushButton("Pick A", this);
    auto* pickB = new QPushButton("Pick B", this);
    picks->addRow(pickA, groupA_);
    picks->addRow(pickB, groupB_);
    layout->addLayout(picks);
    active_ = MakeCheck("Association Active", this);
    layout->addWidget(active_);
    auto* form = new QFormLayout;
    edits_.AddRows(form, Fields(), this);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton("Add Check", this);
    auto* remove = new QPushButton("Remove Check", this);
    auto* apply = new QPushButton("Apply", this);
    for (QPushButton* b : {add, remove, apply}) buttons->addWidget(b);
    layout->addLayout(buttons);

    auto* global = new QGroupBox("Global Parameters", this);
    auto* globalLayout = new QVBoxLayout(global);
    const char* const names[] = {"Enable interference checking", "Abort Paths with Interferences",
                                 "Highlight first interfering object", "Draw interference lines"};
    // globals_ is filled in the order of the captions, and OnInitDialog and OnKillActive pair
    // their field pointers with it by index. A new option has to take the same place in all three
    // arrays.
    for (std::size_t i = 0; i < globals_.size(); ++i) {
        globals_[i] = MakeCheck(names[i], global);
        globalLayout->addWidget(globals_[i]);
    }
    layout->addWidget(global);

    connect(pickA, &QPushButton::clicked, this, [this] {
        OnPick(false, TakeControls());
        FillList();
        ShowCheck();
    });
    connect(pickB, &QPushButton::clicked, this, [this] {
        OnPick(true, TakeControls());
        FillList();
        ShowCheck();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        OnAdd(TakeControls());
        FillList();
        ShowCheck();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        OnRemove();
        FillList();
        ShowCheck();
    });
    // Apply rebuilds the list but leaves the controls alone, so the user's typed texts stay as
    // they are.
    connect(apply, &QPushButton::clicked, this, [this] {
        OnApply(TakeControls());
        FillList();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // clear() and setCurrentRow() in FillList also emit this signal, and refilling_ keeps them
        // from being taken for a user's choice. Row -1 means that the list has no current line.
        if (refilling_ || row < 0) return;
        OnSelect(row, TakeControls());
        FillList();
        ShowCheck();
    });
}

// Only the check box goes into a field here. The numbers are handed on as unread texts, so the
// core's handler decides whether they read.
std::vector<std::string> InterferencePage::TakeControls() {
    active = active_->isChecked() ? 1 : 0;
    return edits_.Texts();
}

void InterferencePage::FillList() {
    refilling_ = true;
    list_->clear();
    for (const std::string& line : ListTexts()) list_->addItem(QString::fromStdString(line));
    if (NamesPair(checkIndex)) list_->setCurrentRow(checkIndex);
    refilling_ = false;
}

// Without a current pair only the two group lines are emptied; the check box and the edits keep
// their contents.
void InterferencePage::ShowCheck() {
    if (!NamesPair(checkIndex)) {
        groupA_->clear();
        groupB_->clear();
        return;
    }
    groupA_->setText(QString::fromStdString(groupAText));
    groupB_->setText(QString::fromStdString(groupBText));
    active_->setChecked(active != 0);
    edits_.Show(Fields());
}

void InterferencePage::OnInitDialog() {
    int* values[] = {&f_.enableChecking, &f_.abortPaths, &f_.highlightFirst, &f_.drawLines};
    for (std::size_t i = 0; i < globals_.size(); ++i) globals_[i]->setChecked(*values[i] != 0);
    // Shown once before the load because ShowCheck returns early when there is no pair and would
    // leave the edits unfilled.
    edits_.Show(Fields());
    FillList();
    LoadCheck();
    ShowCheck();
}

bool InterferencePage::OnKillActive() {
    int* values[] = {&f_.enableChecking, &f_.abortPaths, &f_.highlightFirst, &f_.drawLines};
    // The global options are stored before the number fields are tested, so they are kept even
    // when the page refuses to be left.
    for (std::size_t i = 0; i < globals_.size(); ++i) *values[i] = globals_[i]->isChecked() ? 1 : 0;
    // The texts are read against the fields of a temporary copy of the core, which is dropped on
    // return; the read only decides whether the page may be left.
    InterferencePageCore check = static_cast<const InterferencePageCore&>(*this);
    return ReadFields(check.Fields(), edits_.Texts());
}
