// The settings the SpaceBall properties dialog edits, with the dialog's
// texts. Reading them from a device, checking them and storing them back
// happen here so the form itself only shows fields.
#pragma once

#include <string>

class SpaceBallDevice;

struct SpaceBallProperties {
    static constexpr const char* kCaption = "SpaceBall Properties";
    static constexpr const char* kApplyTranslations = "Apply Translations";
    static constexpr const char* kApplyRotations = "Apply Rotations";
    static constexpr const char* kOnlyApplyDominantComponent = "Only Apply Dominant Component";
    static constexpr const char* kPortLabel = "Device Communications Port:";

    std::string status;
    double translationGain = 0.0;
    double rotationGain = 0.0;
    double zoomGain = 0.0;
    bool applyTranslations = false;
    bool applyRotations = false;
    bool onlyApplyDominantComponent = false;
    int port = 0;

    static SpaceBallProperties From(const SpaceBallDevice& device);
    // Gains within their range around the defaults and a port of 1 to 13.
    bool IsValid() const;
    // Empty when valid, else the message that says what to change.
    std::string Problem() const;
    // Stores everything back when valid (a changed port is used at the next
    // activation); false and nothing stored otherwise.
    bool StoreInto(SpaceBallDevice& device) const;
};
