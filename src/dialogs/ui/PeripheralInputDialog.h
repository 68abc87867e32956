// "Peripheral Device Input": the modeless window that sets a device's value
// and moves its groups at once, kept in its document's slot.
#pragma once

#include <QCloseEvent>

#include "dialogs/PeripheralInputDialogCore.h"
#include "dialogs/ui/ModelWindow.h"

class QLineEdit;
class QListWidget;
class SpinButton;

// "Peripheral Device Input": Enter applies the value, the spin steps it.
class PeripheralInputDialog : public ModelWindow<> {
public:
    // Activates the document's input window, or opens one.
    static void Open(CKovDoc& doc, QWidget* parent);
    PeripheralInputDialog(CKovDoc& doc, QWidget* parent);

    PeripheralInputDialogCore& Core() { return core_; }
    QListWidget* List() const { return list_; }
    QLineEdit* ValueField() const { return value_; }
    SpinButton* Spin() const { return spin_; }

    // The device list again from the document.
    void Refill();
    void DestroyWindow() override;
    void reject() override { close(); }
    // Closing is never refused (the dialog's own handler would reject again).
    void closeEvent(QCloseEvent* event) override { event->accept(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowValue();

    PeripheralInputDialogCore core_;
    QListWidget* list_ = nullptr;
    QLineEdit* value_ = nullptr;
    SpinButton* spin_ = nullptr;
};
