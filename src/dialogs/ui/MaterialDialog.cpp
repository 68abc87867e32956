/*
 * Lets the user pick one material by its row. The list is refilled each time the dialog is shown,
 * so the inherited chooser's document and starting index must be set before that. The OK button
 * and a double click both end in accept(), which lets the chooser judge the row before the dialog
 * closes.
 */
#include "dialogs/ui/MaterialDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>


namespace {

// One launcher serves all dialogs. As a local static it is built on first use, so it can be set at
// any point of program start.
MaterialDialog::SheetLauncher& Launcher() {
    static MaterialDialog::SheetLauncher launcher;
    return launcher;
}

}  // namespace

void MaterialDialog::SetSheetLauncher(SheetLauncher launcher) { Launcher() = std::move(launcher); }
bool MaterialDialog::HasSheetLauncher() { return bool(Launcher()); }

MaterialDialog::MaterialDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Material");
    setModal(true);
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ok_ = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    materials_ = new QPushButton("Materials", this);
    ok_->setDefault(true);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    buttons->addWidget(materials_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &MaterialDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(materials_, &QPushButton::clicked, this, [this] { OnMaterials(); });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { EnableOk(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void MaterialDialog::FillList() {
    list_->clear();
    for (const std::string& name : MaterialChooser::FillList()) list_->addItem(QString::fromStdString(name));
    EnableOk();
}

// Both tests are needed: a list can keep a current row after its selected line has been
// deselected.
void MaterialDialog::EnableOk() { ok_->setEnabled(CanAccept(list_->currentRow()) && !list_->selectedItems().isEmpty()); }

void MaterialDialog::showEvent(QShowEvent* event) {
    FillList();
    // A negative result leaves the list without a selection, and OK stays disabled.
    const int row = OpeningSelection();
    if (row >= 0) list_->setCurrentRow(row);
    EnableOk();
    QDialog::showEvent(event);
}

void MaterialDialog::OnMaterials() {
    if (!Launcher()) return;
    Launcher()(kMaterialInventoryPage);
    // The sheet may have changed the materials, so the names are fetched again. Clearing the list
    // also drops the selection, and the user has to choose anew.
    FillList();
}

void MaterialDialog::accept() {
    // Only a selected entry of the list is handed back.
    const int row = list_->selectedItems().isEmpty() ? -1 : list_->currentRow();
    // With nothing selected the row is -1. When the chooser turns the row down, the dialog stays
    // open.
    if (!Accept(row)) return;
    QDialog::accept();
}
