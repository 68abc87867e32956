/*
 * Reads a text file into a list, one entry per line, just before the dialog runs. The constructor
 * only builds the widgets and keeps the file name, and exec fills the list through OnInitDialog.
 */
#include "app/ui/MessageViewerDialog.h"

#include "platform/Host.h"
#include "platform/TextFile.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

MessageViewerDialog::MessageViewerDialog(const std::string& fileName, QWidget* parent)
    : QDialog(parent), fileName_(fileName) {
    setWindowTitle("Message Viewer");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setWordWrap(false);
    list_->setMinimumSize(480, 260);
    layout->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void MessageViewerDialog::OnInitDialog() {
    // OnInitDialog is public and exec calls it too, so this guard keeps the lines from being added
    // twice. The flag is set before the file is opened, so a failed open is not tried again.
    if (initialised_) return;
    initialised_ = true;
    platform::TextFile file;
    if (!file.Open(fileName_, platform::TextFile::Mode::Read)) {
        platform::GetHost().MessageBox("Could not open text file!");
        return;
    }
    std::string line;
    while (file.ReadString(line)) list_->addItem(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    file.Close();
}

int MessageViewerDialog::exec() {
    OnInitDialog();
    return QDialog::exec();
}
