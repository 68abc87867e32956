/*
 * Moves the export choices between the widgets and the fields inherited from
 * ExportOptionsDialogCore. Each showing runs the core's Open and then loads the fields; OK stores
 * the widgets and runs the core's Accept before the dialog closes. Cancel stores nothing itself,
 * though Browse has by then already updated fileName.
 */
#include "dialogs/ui/ExportOptionsDialog.h"

#include "dialogs/ui/FileDialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExportOptionsDialog::ExportOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    auto* fileBox = new QGroupBox("Filename", this);
    auto* fileRow = new QHBoxLayout(fileBox);
    file_ = new QLineEdit(fileBox);
    file_->setObjectName("fileName");
    auto* browse = new QPushButton("Browse", fileBox);
    fileRow->addWidget(file_);
    fileRow->addWidget(browse);
    layout->addWidget(fileBox);
    auto* contentsBox = new QGroupBox("Contents", this);
    auto* contentsLayout = new QVBoxLayout(contentsBox);
    // Both radio buttons have contentsBox as parent, which makes them exclusive although the
    // second sits in a nested row.
    all_ = new QRadioButton(kAllObjects, contentsBox);
    auto* groupRow = new QHBoxLayout;
    group_ = new QRadioButton(kGroupObjects, contentsBox);
    groupName_ = new QLabel(contentsBox);
    groupRow->addWidget(group_);
    groupRow->addWidget(groupName_);
    groupRow->addStretch();
    contentsLayout->addWidget(all_);
    contentsLayout->addLayout(groupRow);
    layout->addWidget(contentsBox);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(ok, &QPushButton::clicked, this, &ExportOptionsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExportOptionsDialog::showEvent(QShowEvent* event) {
    // Runs before the fields are copied into the widgets, so whatever it sets is what the user
    // sees.
    Open();
    heading_->setText(QString::fromStdString(heading));
    file_->setText(QString::fromStdString(fileName));
    groupName_->setText(QString::fromStdString(groupName));
    (contents == 0 ? all_ : group_)->setChecked(true);
    QDialog::showEvent(event);
}

void ExportOptionsDialog::OnBrowse() {
    // The typed text is stored first, so the core's filter and initial name are asked for with the
    // current entry in place.
    fileName = file_->text().toStdString();
    const std::string filter = BrowseFilter();
    const QString chosen = AskSaveFileName(this, QString(), filter.c_str(), QString::fromStdString(extension),
                                           QString::fromStdString(BrowseInitialName()));
    // Empty means the save dialog was cancelled; the typed name stays in both the field and
    // fileName.
    if (chosen.isEmpty()) return;
    fileName = chosen.toStdString();
    file_->setText(chosen);
}

void ExportOptionsDialog::accept() {
    fileName = file_->text().toStdString();
    contents = all_->isChecked() ? 0 : 1;
    // The core's Accept, with a capital, is a different method from this override. It needs
    // fileName and contents already stored, and the dialog then closes whatever it did.
    Accept();
    QDialog::accept();
}
