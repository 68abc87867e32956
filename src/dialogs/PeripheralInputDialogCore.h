// The "Peripheral Device Input" window's logic: a device's value set from a
// field or a spin step and applied to its groups at once. The device list
// is refilled from the document and the selection checked before a write.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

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
