// The modal "File Export Options" window: the file to export to (typed or
// chosen with Browse, a save dialog) and whether all objects or only those
// of the selected object's group go out.
#pragma once

#include "dialogs/ExportOptionsDialogCore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

class ExportOptionsDialog : public QDialog, public ExportOptionsDialogCore {
    Q_OBJECT
public:
    explicit ExportOptionsDialog(QWidget* parent = nullptr);
    QLineEdit* FileEdit() const { return file_; }
    QRadioButton* AllButton() const { return all_; }
    QRadioButton* GroupButton() const { return group_; }
    void OnBrowse();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* heading_ = nullptr;
    QLineEdit* file_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* group_ = nullptr;
    QLabel* groupName_ = nullptr;
};
