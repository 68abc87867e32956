// The "Peripheral Device Control" window's logic: the binding of one group
// to a device (or none) and one of the six pose components, with its
// offset and scale. The binding only ever names an existing device or none.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class PeripheralControlDialogCore {
public:
    static constexpr const char* kComponents[6] = {"X Translation", "Y Translation", "Z Translation",
                                                   "Rx Rotation",   "Ry Rotation",   "Rz Rotation"};
    static constexpr const char* kNoControlText = "No Peripheral Control";

    // Loads the binding of group g (a channel naming no device shows as none).
    PeripheralControlDialogCore(CKovDoc& doc, int group);

    // "No Peripheral Control", then one line per device (position = channel).
    std::vector<std::string> DeviceEntries() const;
    int channel = 0;
    int component = 0;
    std::string offsetText;
    std::string scaleText;

    // OK: writes the binding from the chosen positions and fields, moving
    // the group between the devices' lists when the channel changed. False
    // (after the prompt; nothing written) when a field is no number. A
    // position outside its list keeps the binding's present value.
    bool Ok(int channelPosition, int componentPosition, const std::string& typedOffset,
            const std::string& typedScale);

private:
    CKovDoc& doc_;
    int group_;
    int channelAtOpening_ = 0;
};
