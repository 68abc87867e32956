/*
 * The dialog shows the tracked group's name and ends the tracking in one of two ways. Finished
 * detaches the core and leaves the path; the other user actions go through ClearPath, which
 * deletes it. The done_ flag decides between them, because each close also passes through
 * closeEvent.
 */
#include "dialogs/ui/TrackGroupDialog.h"

#include "dialogs/ui/FormKit.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrackGroupDialog::TrackGroupDialog(CKovDoc& doc, int group, int path, QWidget* parent)
    : ModelWindow<TrackToolWindow>(doc, &doc.trackGroupWindow, parent), core_(doc, group, path) {
    setWindowTitle("Track Group Origin");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* name = new QLineEdit(QString::fromStdString(core_.GroupName()), this);
    name->setObjectName("groupName");
    name->setReadOnly(true);
    row->addWidget(new QLabel("Tracking", this));
    row->addWidget(name);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    for (const char* caption : {"Finished", "Clear"}) AddButton(this, buttons, caption);
    Button("Finished")->setDefault(true);
    layout->addLayout(buttons);
    connect(Button("Finished"), &QPushButton::clicked, this, [this] { OnFinished(); });
    connect(Button("Clear"), &QPushButton::clicked, this, [this] { OnClear(); });
}

// The search is by object name, so a button is found only if its name equals its caption.
QPushButton* TrackGroupDialog::Button(const char* caption) const { return findChild<QPushButton*>(caption); }

void TrackGroupDialog::OnFinished() {
    // Set before close, whose event calls ClearPath and would otherwise delete the path being
    // kept.
    done_ = true;
    Unbind();
    core_.Detach();
    close();
}

void TrackGroupDialog::ClearPath() {
    if (done_) return;
    done_ = true;
    // Out of the slot first: the deletion below must not find this window tracking.
    Unbind();
    // The path is cleared while the core is still attached, then the core lets go.
    core_.Clear();
    core_.Detach();
}

void TrackGroupDialog::OnClear() {
    ClearPath();
    // The close event calls ClearPath a second time, which returns at done_.
    close();
}

void TrackGroupDialog::closeEvent(QCloseEvent* event) {
    // The close box clears, as Escape does.
    ClearPath();
    event->accept();
}

void TrackGroupDialog::DestroyWindow() {
    // Marks the tracking as ended without clearing, so this way out leaves the path in the model.
    done_ = true;
    core_.Detach();
    ModelWindow<TrackToolWindow>::DestroyWindow();
}
