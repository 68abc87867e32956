// "Attach Group Objects": the modeless window that moves every object of a
// group but its frame into the group of the object then selected.
#pragma once

#include <QCloseEvent>

#include "dialogs/AttachGroupDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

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
