/*
 * Sets a device's value and applies it to the document at once. Choose and Refill load value_ from
 * a device; Apply and Spin change it and finish in ApplyValue, which indexes the list unchecked
 * and so relies on their SelectedDevice test.
 */
#include "dialogs/PeripheralInputDialogCore.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/PeripheralDevicesDialogCore.h"
#include "document/CKovDoc.h"

bool PeripheralInputDialogCore::SelectedDevice() const {
    return doc_ != nullptr && selected >= 0 && static_cast<std::size_t>(selected) < doc_->peripherals.size();
}

void PeripheralInputDialogCore::Refill() {
    if (doc_ == nullptr) return;
    lines = PeripheralDeviceLines(*doc_);
    // A selection still in range keeps its row and its value text; otherwise the first device is
    // loaded, or 0 when there is none.
    if (!SelectedDevice()) {
        selected = lines.empty() ? -1 : 0;
        value_ = selected >= 0 ? doc_->peripherals[0]->value : 0.0f;
        valueText = FieldExchange::FloatText(value_);
    }
}

void PeripheralInputDialogCore::Choose(int row) {
    if (doc_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= doc_->peripherals.size()) return;
    selected = row;
    value_ = doc_->peripherals[static_cast<std::size_t>(row)]->value;
    valueText = FieldExchange::FloatText(value_);
}

void PeripheralInputDialogCore::ApplyValue() {
    PeripheralActuator& device = *doc_->peripherals[static_cast<std::size_t>(selected)];
    device.value = value_;
    device.pending = 1;
    doc_->ResolveGroupTable();
    doc_->Redraw(nullptr, 0, nullptr);
}

void PeripheralInputDialogCore::Apply(const std::string& typedValue) {
    if (!SelectedDevice()) return;
    FieldExchange exchange;
    if (!exchange.ReadFloat(typedValue, value_)) return;
    ApplyValue();
}

void PeripheralInputDialogCore::Spin(int delta) {
    if (!SelectedDevice()) return;
    // The step starts from value_, not from the typed text. With an increment of 0.5, delta -1
    // takes 2.0 to 2.5.
    value_ -= static_cast<float>(delta) * doc_->preferences.positionIncrement;
    valueText = FieldExchange::FloatText(value_);
    ApplyValue();
}
