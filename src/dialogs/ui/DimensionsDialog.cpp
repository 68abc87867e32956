/*
 * Lays out the dimension list, the name field and the buttons, and connects each to the core
 * object that does the editing. A handler first checks that there is still a document, then calls
 * the core, then copies the core's state back into the widgets with RefreshList, ShowName or both.
 * The core thus holds the current index and name, and the widgets only mirror them.
 */
#include "dialogs/ui/FormKit.h"
#include "dialogs/ui/DimensionsDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

DimensionsDialog::DimensionsDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<DimensionsToolWindow>(doc, &doc.dimensionsWindow, parent), core_(doc) {
    setWindowTitle("Dimensions");
    list_ = new QListWidget(this);
    list_->setObjectName("dimensionList");
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    name_ = new QLineEdit(this);
    name_->setObjectName("Name");
    // No layout is passed, since each button is placed in its row by the caller.
    auto makeButton = [this](const char* caption) { return AddButton(this, nullptr, caption); };
    auto* frames = new QGroupBox("Select Frames", this);
    auto* frameRow = new QHBoxLayout(frames);
    frameRow->addWidget(makeButton("Set Frame A"));
    frameRow->addWidget(makeButton("Set Frame B"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("Name", this));
    nameRow->addWidget(name_);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Add Dimension", "Remove Dimension", "Apply", "Cancel"})
        buttons->addWidget(makeButton(caption));
    Button("Apply")->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(nameRow);
    layout->addWidget(frames);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // An emptied list reports row -1, and reselecting the core's own row reports an index it
        // already has. Neither is a new choice by the user.
        if (!Document() || row < 0 || row == core_.CurrentIndex()) return;
        // The typed name is handed over together with the new row, before ShowName overwrites the
        // field.
        core_.Choose(row, TypedName());
        ShowName();
    });
    connect(Button("Apply"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        // The name field is not rewritten here, so the user's text stays as typed.
        core_.Apply(TypedName());
        RefreshList();
    });
    connect(Button("Add Dimension"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.Add();
        RefreshList();
        ShowName();
    });
    connect(Button("Remove Dimension"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.Remove();
        // Removing can change both the lines and the current entry, so the list and the name are
        // both shown afresh.
        RefreshList();
        ShowName();
    });
    connect(Button("Set Frame A"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        // False stands for frame A, true for frame B.
        core_.SetFrame(false);
        RefreshList();
    });
    connect(Button("Set Frame B"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.SetFrame(true);
        RefreshList();
    });
    connect(Button("Cancel"), &QPushButton::clicked, this, [this] { close(); });

    RefreshList();
    // The core's ShowName comes before the window's own, which merely copies core_.name into the
    // field.
    core_.ShowName();
    ShowName();
}

// The lookup goes by object name, so a caption is also a key: changing it where the button is made
// means changing it in the connect calls too. An unknown caption gives null.
QPushButton* DimensionsDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

std::string DimensionsDialog::TypedName() const { return name_->text().toStdString(); }

void DimensionsDialog::RefreshList() {
    // The core's current index is passed along so that the refilled list can keep its selection.
    FillList(list_, core_.Lines(), core_.CurrentIndex());
}

void DimensionsDialog::ShowName() { name_->setText(QString::fromStdString(core_.name)); }

void DimensionsDialog::DestroyWindow() {
    // As the window goes, the core is detached before the base class is called.
    core_.Detach();
    ModelWindow<DimensionsToolWindow>::DestroyWindow();
}
