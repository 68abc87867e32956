// "Attach Object": the modeless window that moves one object into the
// group of the object then selected, bound to its document.
#pragma once

#include <QCloseEvent>

#include "dialogs/AttachObjectDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QLineEdit;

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
