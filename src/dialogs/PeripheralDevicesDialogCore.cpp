/*
 * Keeps one current row in step with the document's device list. Choose, Apply and Add first run
 * Store, which writes the typed fields into the current device, and then Show, which reloads the
 * fields from whichever device is current by then.
 */
#include "dialogs/PeripheralDevicesDialogCore.h"

#include "dialogs/FieldExchange.h"
#include "document/CKovDoc.h"
#include "platform/NumberText.h"

#include <memory>

std::vector<std::string> PeripheralDeviceLines(const CKovDoc& doc) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < doc.peripherals.size(); ++i)
        lines.push_back(platform::Format("%d ", int(i + 1)) + doc.peripherals[i]->name);
    return lines;
}

// ---------------------------------------------------------------- devices

int PeripheralDevicesDialogCore::CurrentIndex() const {
    // Row 0 of an empty list, or a row past the end after a removal, becomes -1, so callers need
    // only test the sign.
    return current_ >= 0 && static_cast<std::size_t>(current_) < doc_.peripherals.size() ? current_ : -1;
}

void PeripheralDevicesDialogCore::Show() {
    const int i = CurrentIndex();
    if (i >= 0) {
        const PeripheralActuator& device = *doc_.peripherals[static_cast<std::size_t>(i)];
        name = device.name;
        value_ = device.value;
    } else {
        // With no device value_ keeps its last number, which the value text goes on showing.
        name = kNoDevicesText;
    }
    valueText = FieldExchange::FloatText(value_);
}

void PeripheralDevicesDialogCore::Store(const std::string& typedName, const std::string& typedValue) {
    // A value that does not read is prompted for and keeps the one shown.
    name = typedName;
    FieldExchange exchange;
    exchange.ReadFloat(typedValue, value_);
    const int i = CurrentIndex();
    if (i < 0) return;
    PeripheralActuator& device = *doc_.peripherals[static_cast<std::size_t>(i)];
    device.name = name;
    device.value = value_;
}

void PeripheralDevicesDialogCore::Choose(int row, const std::string& typedName, const std::string& typedValue) {
    Store(typedName, typedValue);
    // The typed fields already belong to the old device here; a row outside the list leaves that
    // device selected.
    if (row >= 0 && static_cast<std::size_t>(row) < doc_.peripherals.size()) current_ = row;
    Show();
}

void PeripheralDevicesDialogCore::Apply(const std::string& typedName, const std::string& typedValue) {
    Store(typedName, typedValue);
    Show();
}

void PeripheralDevicesDialogCore::Add(const std::string& typedName, const std::string& typedValue) {
    Store(typedName, typedValue);
    doc_.peripherals.push_back(std::make_unique<PeripheralActuator>());
    // The new device is last: with two devices before, current_ becomes 2, the line numbered 3.
    current_ = static_cast<int>(doc_.peripherals.size()) - 1;
    Show();
}

void PeripheralDevicesDialogCore::Remove() {
    const int i = CurrentIndex();
    if (i >= 0) doc_.DeletePeripheral(i);
    // After the last device is removed, CurrentIndex turns this 0 into -1.
    current_ = 0;
    Show();
}
