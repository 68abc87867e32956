// "Dimensions": the modeless editor of the document's dimensions, kept in
// its document's slot; the document refreshes its list after every update.
#pragma once

#include <QCloseEvent>

#include "dialogs/DimensionsDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QLineEdit;
class QListWidget;
class QPushButton;

class DimensionsDialog : public ModelWindow<DimensionsToolWindow> {
public:
    DimensionsDialog(CKovDoc& doc, QWidget* parent);

    DimensionsDialogCore& Core() { return core_; }
    QListWidget* List() const { return list_; }
    QLineEdit* NameField() const { return name_; }
    QPushButton* Button(const char* caption) const;

    void RefreshList() override;
    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

private:
    void ShowName();
    std::string TypedName() const;

    DimensionsDialogCore core_;
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
};
