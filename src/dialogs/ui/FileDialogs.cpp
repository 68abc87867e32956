#include "dialogs/ui/FileDialogs.h"

#include "dialogs/FileFilter.h"

#include <QFileDialog>

namespace {

std::string Ask(QWidget* parent, const char* title, QFileDialog::AcceptMode mode, const char* extension,
                const char* initialName, const char* filter) {
    QFileDialog dialog(parent, QString::fromUtf8(title));
    // The dialog of our own, the same on every desktop (and one a test can answer).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromUtf8(extension));
    QStringList filters;
    for (const std::string& entry : FileDialogFilters(filter)) filters << QString::fromStdString(entry);
    dialog.setNameFilters(filters);
    if (initialName != nullptr && std::string(initialName).find('*') == std::string::npos)
        dialog.selectFile(QString::fromUtf8(initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

std::string AskOpenFile(QWidget* parent, const char* title, const char* extension, const char* filter) {
    return Ask(parent, title, QFileDialog::AcceptOpen, extension, nullptr, filter);
}

std::string AskSaveFile(QWidget* parent, const char* title, const char* extension, const char* initialName,
                        const char* filter) {
    return Ask(parent, title, QFileDialog::AcceptSave, extension, initialName, filter);
}
