// The modal "Residuals" window: the caller's lines under a caption, with
// Accept, Save to File (the window stays open) and Cancel.
#pragma once

#include "dialogs/ResidualsDialogCore.h"

#include <QDialog>

class QListWidget;

class ResidualsDialog : public QDialog, public ResidualsDialogCore {
    Q_OBJECT
public:
    ResidualsDialog(const std::vector<std::string>& lines, const std::string& caption, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    void OnSaveToFile();

private:
    QListWidget* list_ = nullptr;
};
