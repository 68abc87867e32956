/*
 * Lists the document's groups for multiple selection and passes the selected rows to
 * GroupDisplayDialogCore, which shows or hides them; the dialog stays open until Done.
 */
#include "dialogs/ui/GroupDisplayDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/GroupDisplayDialogCore.h"

GroupDisplayDialog::GroupDisplayDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("Group Display");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("groupList");
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    // No row is passed as selected, so the list starts without a current line.
    FillList(list_, GroupDisplayDialogCore::Lines(doc));
    layout->addWidget(list_);
    auto* row = new QHBoxLayout;
    connect(AddButton(this, row, "Show"), &QPushButton::clicked, this, [this] { Apply(true); });
    connect(AddButton(this, row, "Hide"), &QPushButton::clicked, this, [this] { Apply(false); });
    connect(AddButton(this, row, "Done"), &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(row);
}

// Finds a button by the object name AddButton gave it; null when no button has that caption.
QPushButton* GroupDisplayDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

// The rows index the lines exactly as the core supplied them, so the list must not be sorted or
// filtered in between.
void GroupDisplayDialog::Apply(bool show) {
    std::vector<int> rows;
    for (QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
    GroupDisplayDialogCore::Apply(doc_, rows, show);
}
