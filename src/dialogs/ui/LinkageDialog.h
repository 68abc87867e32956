// "Linkage Database": the modeless editor of the document's linkages, kept
// in its document's slot.
#pragma once

#include <QCloseEvent>

#include "dialogs/LinkageDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class LinkageDialog : public ModelWindow<> {
public:
    LinkageDialog(CKovDoc& doc, QWidget* parent);

    LinkageDialogCore& Core() { return core_; }
    QListWidget* List() const { return list_; }
    QLineEdit* NameField() const { return name_; }
    QLabel* BeginText() const { return begin_; }
    QLabel* EndText() const { return end_; }
    QPushButton* Button(const char* caption) const;

    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

private:
    void FillList();
    void ShowLinkage();
    std::string TypedName() const;

    LinkageDialogCore core_;
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* begin_ = nullptr;
    QLabel* end_ = nullptr;
};
