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
    return current_ >= 0 && static_cast<std::size_t>(current_) < doc_.peripherals.size() ? current_ : -1;
}

void PeripheralDevicesDialogCore::Show() {
    const int i = CurrentIndex();
    if (i >= 0) {
        const PeripheralActuator& device = *doc_.peripherals[static_cast<std::size_t>(i)];
        name = device.name;
        value_ = device.value;
    } else {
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
    current_ = static_cast<int>(doc_.peripherals.size()) - 1;
    Show();
}

void PeripheralDevicesDialogCore::Remove() {
    const int i = CurrentIndex();
    if (i >= 0) doc_.DeletePeripheral(i);
    current_ = 0;
    Show();
}

// ---------------------------------------------------------------- binding

PeripheralControlDialogCore::PeripheralControlDialogCore(CKovDoc& doc, int group) : doc_(doc), group_(group) {
    if (group < 0 || static_cast<std::size_t>(group) >= doc.groups.size()) {
        group_ = -1;
        return;
    }
    const PeripheralControl& binding = doc.groups[static_cast<std::size_t>(group)]->peripheral;
    channel = binding.channel <= doc.peripherals.size() ? binding.channel : 0;
    channelAtOpening_ = binding.channel;
    component = binding.component <= 5 ? binding.component : 0;
    offsetText = FieldExchange::FloatText(binding.offset);
    scaleText = FieldExchange::FloatText(binding.scale);
}

std::vector<std::string> PeripheralControlDialogCore::DeviceEntries() const {
    std::vector<std::string> entries{kNoControlText};
    for (std::string& line : PeripheralDeviceLines(doc_)) entries.push_back(std::move(line));
    return entries;
}

bool PeripheralControlDialogCore::Ok(int channelPosition, int componentPosition, const std::string& typedOffset,
                                     const std::string& typedScale) {
    if (group_ < 0 || static_cast<std::size_t>(group_) >= doc_.groups.size()) return true;
    PeripheralControl& binding = doc_.groups[static_cast<std::size_t>(group_)]->peripheral;
    float offset = binding.offset;
    float scale = binding.scale;
    FieldExchange exchange;
    if (!exchange.ReadFloat(typedOffset, offset) || !exchange.ReadFloat(typedScale, scale)) return false;
    if (channelPosition >= 0 && static_cast<std::size_t>(channelPosition) <= doc_.peripherals.size())
        channel = channelPosition;
    if (componentPosition >= 0 && componentPosition <= 5) component = componentPosition;
    binding.channel = static_cast<std::uint16_t>(channel);
    binding.component = static_cast<std::uint8_t>(component);
    binding.offset = offset;
    binding.scale = scale;
    if (channel != channelAtOpening_) doc_.MovePeripheralGroup(group_, channelAtOpening_, channel);
    return true;
}

// ---------------------------------------------------------------- input

bool PeripheralInputDialogCore::SelectedDevice() const {
    return doc_ != nullptr && selected >= 0 && static_cast<std::size_t>(selected) < doc_->peripherals.size();
}

void PeripheralInputDialogCore::Refill() {
    if (doc_ == nullptr) return;
    lines = PeripheralDeviceLines(*doc_);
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
    value_ -= static_cast<float>(delta) * doc_->preferences.positionIncrement;
    valueText = FieldExchange::FloatText(value_);
    ApplyValue();
}
