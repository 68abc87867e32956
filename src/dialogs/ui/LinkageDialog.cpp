/*
 * Puts a window over the linkage core, which holds the current linkage's name and end texts. Each
 * editing handler returns at once without a document, otherwise calls the core and then copies the
 * core's state back into the controls. The name is the only typed value; it is read from the edit
 * just before the core is called, because ShowLinkage overwrites the edit.
 */
#include "dialogs/ui/FormKit.h"
#include "dialogs/ui/LinkageDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

LinkageDialog::LinkageDialog(CKovDoc& doc, QWidget* parent)
    : ModelWindow<>(doc, &doc.linkageWindow, parent), core_(doc) {
    setWindowTitle("Linkage Database");
    list_ = new QListWidget(this);
    list_->setObjectName("linkageList");
    name_ = new QLineEdit(this);
    name_->setObjectName("Name");
    auto makeButton = [this](const char* caption) { return AddButton(this, nullptr, caption); };
    auto* ends = new QGroupBox("Assign Groups", this);
    auto* endGrid = new QGridLayout(ends);
    begin_ = new QLabel(" ", this);
    begin_->setObjectName("beginText");
    end_ = new QLabel(" ", this);
    end_->setObjectName("endText");
    endGrid->addWidget(makeButton("Begin"), 0, 0);
    endGrid->addWidget(begin_, 0, 1);
    endGrid->addWidget(makeButton("End"), 1, 0);
    endGrid->addWidget(end_, 1, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("Name", this));
    nameRow->addWidget(name_);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Add Linkage", "Remove Linkage", "Apply", "Cancel"}) buttons->addWidget(makeButton(caption));
    // Button() looks a button up by object name, so the lookups here and in the connections below
    // need the buttons to be named by their captions, and to exist already.
    Button("Apply")->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(nameRow);
    layout->addWidget(ends);
    layout->addLayout(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 is what the list reports when it has no current line; it names no linkage.
        if (!Document() || row < 0) return;
        // The typed name goes along with the new row, so the core receives it before the next call
        // replaces the text.
        core_.Choose(row, TypedName());
        ShowLinkage();
    });
    connect(Button("Apply"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.Apply(TypedName());
        ShowLinkage();
        FillList();
    });
    connect(Button("Add Linkage"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.Add();
        FillList();
        ShowLinkage();
    });
    connect(Button("Remove Linkage"), &QPushButton::clicked, this, [this] {
        if (!Document()) return;
        core_.Remove();
        FillList();
        ShowLinkage();
    });
    for (bool end : {false, true}) {
        // The loop variable is captured by value, since it is gone by the time a button is
        // clicked.
        connect(Button(end ? "End" : "Begin"), &QPushButton::clicked, this, [this, end] {
            if (!Document()) return;
            core_.SetEnd(end);
            ShowLinkage();
            FillList();
        });
    }
    // Cancel only closes the window; it asks the core to take nothing back.
    connect(Button("Cancel"), &QPushButton::clicked, this, [this] { close(); });

    FillList();
    // The core's ShowLinkage runs before the dialog's own, which copies the core's name and end
    // texts into the controls.
    core_.ShowLinkage();
    ShowLinkage();
}

// Returns null when no child button has this object name.
QPushButton* LinkageDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

std::string LinkageDialog::TypedName() const { return name_->text().toStdString(); }

// The global FillList has to be qualified, because inside the class this member hides it.
void LinkageDialog::FillList() {
    ::FillList(list_, core_.Lines(), core_.CurrentIndex());
}

void LinkageDialog::ShowLinkage() {
    name_->setText(QString::fromStdString(core_.name));
    begin_->setText(QString::fromStdString(core_.beginText));
    end_->setText(QString::fromStdString(core_.endText));
}

// The core is detached first, while the window that owns it still stands.
void LinkageDialog::DestroyWindow() {
    core_.Detach();
    ModelWindow<>::DestroyWindow();
}
