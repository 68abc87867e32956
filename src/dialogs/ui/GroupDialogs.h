// The group and attachment windows: the modal group picker and group
// display list, the modeless group editor and the two attachment windows.
// Each is a thin form over its controller; the modeless ones are bound to
// the document they were opened for and close with it.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QPointer>

#include "dialogs/AttachGroupDialogCore.h"
#include "dialogs/AttachObjectDialogCore.h"
#include "dialogs/ModifyGroupDialogCore.h"
#include "dialogs/TransformDialogCore.h"
#include "dialogs/ui/ModelWindow.h"
#include "dialogs/ui/TransformDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "PickGroup": OK gives the chosen group, -1 without a choice.
class PickGroupDialog : public QDialog {
    Q_OBJECT
public:
    PickGroupDialog(CKovDoc& doc, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    // The group chosen when OK was pressed, -1 when none (or cancelled).
    int Selected() const { return selected_; }
    void accept() override;
    // Runs the picker modally on the document: the group, or -1.
    static int Run(CKovDoc& doc, QWidget* parent);

private:
    CKovDoc& doc_;
    QListWidget* list_ = nullptr;
    int selected_ = -1;
};

// "Group Display": Show and Hide act on every selected group, Done closes.
class GroupDisplayDialog : public QDialog {
    Q_OBJECT
public:
    GroupDisplayDialog(CKovDoc& doc, QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }
    QPushButton* Button(const char* caption) const;

private:
    void Apply(bool show);
    CKovDoc& doc_;
    QListWidget* list_ = nullptr;
};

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

// "Attach Object": moves one object into the selected object's group.
class AttachObjectDialog : public ModelWindow<> {
public:
    static AttachObjectDialog* Open(CKovDoc& doc, int object, QWidget* parent);
    AttachObjectDialog(CKovDoc& doc, int object, QWidget* parent);
    QLineEdit* ObjectField() const { return object_; }
    void OnAttach();
    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

private:
    AttachObjectDialogCore core_;
    QLineEdit* object_ = nullptr;
};

// "Attach Group Objects": moves every object of a group but its frame.
class AttachGroupDialog : public ModelWindow<> {
public:
    static AttachGroupDialog* Open(CKovDoc& doc, int group, QWidget* parent);
    AttachGroupDialog(CKovDoc& doc, int group, QWidget* parent);
    void OnAttach();
    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

private:
    AttachGroupDialogCore core_;
};
