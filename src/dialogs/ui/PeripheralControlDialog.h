// "Peripheral Device Control": the modal binding of one group to a device
// and pose component. Its lists are not editable: only existing devices
// and components can be chosen.
#pragma once

#include <QDialog>

#include "dialogs/PeripheralControlDialogCore.h"

class CKovDoc;
class QComboBox;
class QLineEdit;

// "Peripheral Device Control": the binding of one group.
class PeripheralControlDialog : public QDialog {
    Q_OBJECT
public:
    PeripheralControlDialog(CKovDoc& doc, int group, QWidget* parent = nullptr);
    QComboBox* ComponentList() const { return components_; }
    QComboBox* DeviceList() const { return devices_; }
    QLineEdit* OffsetField() const { return offset_; }
    QLineEdit* ScaleField() const { return scale_; }
    void accept() override;

private:
    PeripheralControlDialogCore core_;
    QComboBox* components_ = nullptr;
    QComboBox* devices_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* scale_ = nullptr;
};
