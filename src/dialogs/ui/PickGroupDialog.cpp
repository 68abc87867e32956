/*
 * The constructor fills one list with the lines PickGroupDialogCore makes for the document, and
 * accept hands the selected row back to that core to get the group. Run wraps this for callers: a
 * dialog on the stack, a modal exec, then the stored result.
 */
#include "dialogs/ui/PickGroupDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "dialogs/PickGroupDialogCore.h"

PickGroupDialog::PickGroupDialog(CKovDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setWindowTitle("PickGroup");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("groupList");
    FillList(list_, PickGroupDialogCore::Lines(doc));
    // The list starts with no current row, so OK pressed straight away gives -1 instead of the
    // first group.
    list_->setCurrentRow(-1);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void PickGroupDialog::accept() {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    // The selection is read before the base accept ends exec, because Run asks for Selected as
    // soon as exec returns.
    selected_ = chosen.isEmpty() ? -1 : PickGroupDialogCore::Picked(doc_, list_->row(chosen.front()));
    QDialog::accept();
}

int PickGroupDialog::Run(CKovDoc& doc, QWidget* parent) {
    PickGroupDialog dialog(doc, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Selected() : -1;
}
