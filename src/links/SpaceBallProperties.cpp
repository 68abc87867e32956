/*
 * Carries settings from a device to an editable copy and back. From takes the copy, Problem words
 * the first fault for the user, and StoreInto writes to the device only after IsValid accepts the
 * whole set. IsValid and Problem test the same limits separately, so a change to one has to be
 * made in the other as well.
 */
#include "links/SpaceBallProperties.h"

#include <cmath>
#include <cstdint>

#include "platform/NumberText.h"

#include "links/SpaceBallDevice.h"

// Fills every field, which matters because a default-constructed object has zero gains and port 0
// and would not pass IsValid.
SpaceBallProperties SpaceBallProperties::From(const SpaceBallDevice& device) {
    SpaceBallProperties p;
    p.status = device.StatusText();
    p.translationGain = device.translationGain;
    p.rotationGain = device.rotationGain;
    p.zoomGain = device.zoomGain;
    p.applyTranslations = device.applyTranslations != 0;
    p.applyRotations = device.applyRotations != 0;
    p.onlyApplyDominantComponent = device.onlyApplyDominantComponent != 0;
    p.port = device.port;
    return p;
}

bool SpaceBallProperties::IsValid() const {
    return SpaceBallDevice::GainInRange(translationGain, SpaceBallDevice::kDefaultTranslationGain) &&
           SpaceBallDevice::GainInRange(rotationGain, SpaceBallDevice::kDefaultRotationGain) &&
           SpaceBallDevice::GainInRange(zoomGain, SpaceBallDevice::kDefaultZoomGain) && port >= SpaceBallDevice::kMinPort && port <= SpaceBallDevice::kMaxPort;
}

// The check covers all values before the first assignment, so a device never ends up with half of
// an edit. The status text is for display and is not written back.
bool SpaceBallProperties::StoreInto(SpaceBallDevice& device) const {
    if (!IsValid()) return false;
    device.translationGain = translationGain;
    device.rotationGain = rotationGain;
    device.zoomGain = zoomGain;
    device.applyTranslations = applyTranslations ? 1 : 0;
    device.applyRotations = applyRotations ? 1 : 0;
    device.onlyApplyDominantComponent = onlyApplyDominantComponent ? 1 : 0;
    // The narrowing loses nothing, since IsValid has limited the port to 1 to 13.
    device.port = static_cast<std::uint16_t>(port);
    return true;
}

std::string SpaceBallProperties::Problem() const {
    struct Gain {
        const char* what;
        double value;
        double defaultGain;
    };
    // The order decides which message appears when several gains are out of range. For the zoom
    // gain, with its default of 0.1, the limits shown are 0.0001 and 100.
    const Gain gains[] = {{"translation gain", translationGain, SpaceBallDevice::kDefaultTranslationGain},
                          {"rotation gain", rotationGain, SpaceBallDevice::kDefaultRotationGain},
                          {"zoom gain", zoomGain, SpaceBallDevice::kDefaultZoomGain}};
    for (const Gain& g : gains) {
        if (!SpaceBallDevice::GainInRange(g.value, g.defaultGain))
            return platform::Format("The %s must lie between %g and %g.", g.what, g.defaultGain / SpaceBallDevice::kGainRange,
                                    g.defaultGain * SpaceBallDevice::kGainRange);
    }
    if (port < SpaceBallDevice::kMinPort || port > SpaceBallDevice::kMaxPort)
        return platform::Format("The port must be a whole number from %d to %d.", SpaceBallDevice::kMinPort,
                                SpaceBallDevice::kMaxPort);
    return {};
}
