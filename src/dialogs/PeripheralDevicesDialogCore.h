// The logic of the three peripheral windows: the device list that adds,
// removes and renames devices and stores their values; the binding of one
// group to a device and pose component; and the input window that sets a
// device's value and moves its groups at once. Devices are numbered from 1
// in every list, and every index is checked against the document's list
// before it is used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKovDoc;

// "n name" per device, n from 1.
std::vector<std::string> PeripheralDeviceLines(const CKovDoc& doc);

class PeripheralDevicesDialogCore {
public:
    static constexpr const char* kNoDevicesText = "No Devices Exist";

    explicit PeripheralDevicesDialogCore(CKovDoc& doc) : doc_(doc) {}

    // The fields as Show leaves them, and the line to select (-1: none).
    std::string name;
    std::string valueText;
    int CurrentIndex() const;
    std::vector<std::string> Lines() const { return PeripheralDeviceLines(doc_); }
    void Show();

    // Each action first stores the typed fields into the current device,
    // except Remove.
    void Choose(int row, const std::string& typedName, const std::string& typedValue);
    void Apply(const std::string& typedName, const std::string& typedValue);
    void Add(const std::string& typedName, const std::string& typedValue);
    void Remove();

private:
    void Store(const std::string& typedName, const std::string& typedValue);

    CKovDoc& doc_;
    int current_ = 0;
    float value_ = 0.0f;
};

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

class PeripheralInputDialogCore {
public:
    explicit PeripheralInputDialogCore(CKovDoc& doc) : doc_(&doc) {}

    // The list again from the document; the selection stays on its line when
    // that line is still there, else goes to the first (-1: no device).
    void Refill();
    std::vector<std::string> lines;
    int selected = -1;
    std::string valueText;

    void Choose(int row);
    // Enter: the typed value becomes the selected device's value, which is
    // applied to its groups at once.
    void Apply(const std::string& typedValue);
    // A spin step: value −= delta × the document's position increment, applied.
    void Spin(int delta);

    void Detach() { doc_ = nullptr; }
    CKovDoc* Document() const { return doc_; }

private:
    bool SelectedDevice() const;
    void ApplyValue();

    CKovDoc* doc_;
    float value_ = 0.0f;
};
