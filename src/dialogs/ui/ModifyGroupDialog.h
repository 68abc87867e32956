// "Modify Group": the modeless group editor, bound to its document. Enter
// applies; the close box and Escape close it and its transform window.
#pragma once

#include <QCloseEvent>
#include <QPointer>

#include "dialogs/ModifyGroupDialogCore.h"
#include "dialogs/TransformDialogCore.h"
#include "dialogs/ui/ModelWindow.h"
#include "dialogs/ui/TransformDialog.h"

class QLineEdit;
class QPushButton;

// "Modify Group": the group editor. Enter applies; the close box and Escape
// close it (and its transform window).
class ModifyGroupDialog : public ModelWindow<>, public TransformDialogOwner {
public:
    // The editor of group g, shown.
    static ModifyGroupDialog* Open(CKovDoc& doc, int g, QWidget* parent);
    ModifyGroupDialog(CKovDoc& doc, int g, QWidget* parent);
    ~ModifyGroupDialog() override;

    ModifyGroupDialogCore& Core() { return core_; }
    QLineEdit* NameField() const { return name_; }
    QLineEdit* ParentField() const { return parent_; }
    QPushButton* Button(const char* caption) const;
    TransformDialog* TransformWindow() const { return transform_.data(); }

    void OnApply();
    void OnSelectParent();
    void OnTransform();
    void OnPeripheral();
    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override;
    void DestroyWindow() override;
    void reject() override { close(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowFields();
    std::string TypedName() const;
    void CloseTransformWindow();

    ModifyGroupDialogCore core_;
    QLineEdit* name_ = nullptr;
    QLineEdit* parent_ = nullptr;
    QPointer<TransformDialog> transform_;
};
