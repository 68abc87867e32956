/*
 * Both public functions run one modal file dialog through a shared helper and differ only in the
 * save flag, which picks the accept mode and whether the file must exist.
 */
#include "dialogs/ui/FileDialogs.h"

#include "dialogs/FileFilter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

QString Ask(QWidget* parent, const QString& title, const char* classicFilter, const QString& defaultSuffix,
            const QString& initial, bool save) {
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    // A null filter counts as an empty one, since a std::string must not be built from null.
    for (const std::string& entry : FileDialogFilters(classicFilter ? classicFilter : ""))
        filters << QString::fromStdString(entry);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // Qt appends the suffix to a name typed without one: "part" with suffix "txt" gives
    // "part.txt".
    if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
    // A name with a wildcard ("*.err") only chooses the filter.
    if (!initial.isEmpty() && !initial.contains('*')) {
        // "/data/a.txt" opens in /data with a.txt selected; "data/a.txt" is not absolute, so only
        // the name a.txt is used and the directory stays as it was.
        const QFileInfo info(initial);
        if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& title, const char* classicFilter,
                        const QString& defaultSuffix, const QString& initial) {
    return Ask(parent, title, classicFilter, defaultSuffix, initial, false);
}

QString AskSaveFileName(QWidget* parent, const QString& title, const char* classicFilter,
                        const QString& defaultSuffix, const QString& initial) {
    return Ask(parent, title, classicFilter, defaultSuffix, initial, true);
}
