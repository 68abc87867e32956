/*
 * The window shows what its core base holds: the caption in a label and one list item per line.
 * Accept and Cancel end the modal run through QDialog, while saving asks for a path and passes it
 * to the core without ending that run.
 */
#include "dialogs/ui/ResidualsDialog.h"

#include "dialogs/ui/FileDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The core base is constructed before the body runs, so Caption and Lines are already filled when
// the widgets are made.
ResidualsDialog::ResidualsDialog(const std::vector<std::string>& lines, const std::string& caption, QWidget* parent)
    : QDialog(parent), ResidualsDialogCore(lines, caption) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(Caption()), this));
    list_ = new QListWidget(this);
    // The list is for reading only, so clicking a line selects nothing.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setMinimumWidth(400);
    for (const std::string& line : Lines()) list_->addItem(QString::fromStdString(line));
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    auto* accept = new QPushButton("Accept", this);
    auto* save = new QPushButton("Save to File", this);
    auto* cancel = new QPushButton("Cancel", this);
    accept->setDefault(true);
    buttons->addWidget(accept);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, [this] { OnSaveToFile(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ResidualsDialog::OnSaveToFile() {
    const QString path = AskSaveFileName(this, kSaveTitle, kFileFilter, "err", "*.err");
    // An empty path means there is no file to write, and the dialog simply stays as it was.
    if (!path.isEmpty()) SaveToFile(path.toStdString());
}
