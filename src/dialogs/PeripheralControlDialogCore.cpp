/*
 * Copies one group's device binding into editable fields and writes it back on OK. The constructor
 * takes the values and remembers the channel as it was stored; Ok reads both numbers before it
 * touches the binding, then has the document move the group from the remembered channel to the
 * chosen one.
 */
#include "dialogs/PeripheralControlDialogCore.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/PeripheralDevicesDialogCore.h"
#include "document/CKovDoc.h"

PeripheralControlDialogCore::PeripheralControlDialogCore(CKovDoc& doc, int group) : doc_(doc), group_(group) {
    if (group < 0 || static_cast<std::size_t>(group) >= doc.groups.size()) {
        group_ = -1;
        return;
    }
    const PeripheralControl& binding = doc.groups[static_cast<std::size_t>(group)]->peripheral;
    // Channel 0 means no device and devices count from 1, so the device count itself is valid:
    // with 3 devices channel 3 is kept, while 4 shows as 0.
    channel = binding.channel <= doc.peripherals.size() ? binding.channel : 0;
    // This stays uncorrected, so a channel shown as 0 because its device is gone still counts as
    // changed in Ok.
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
    // Both numbers go into locals first, so a bad scale leaves the offset unwritten too.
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
