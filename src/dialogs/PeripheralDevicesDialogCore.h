// The "Peripheral Devices" window's logic: the document's devices, numbered
// from 1, added, removed and renamed, with their stored values. A stored
// value moves nothing until the device is next applied. Every index is
// checked against the document's list before it is used.
#pragma once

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
