#include "links/SpaceBallProperties.h"

#include <cmath>
#include <cstdint>

#include "links/SpaceBallDevice.h"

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
    return std::isfinite(translationGain) && std::isfinite(rotationGain) && std::isfinite(zoomGain) &&
           port >= SpaceBallDevice::kMinPort && port <= SpaceBallDevice::kMaxPort;
}

bool SpaceBallProperties::StoreInto(SpaceBallDevice& device) const {
    if (!IsValid()) return false;
    device.translationGain = translationGain;
    device.rotationGain = rotationGain;
    device.zoomGain = zoomGain;
    device.applyTranslations = applyTranslations ? 1 : 0;
    device.applyRotations = applyRotations ? 1 : 0;
    device.onlyApplyDominantComponent = onlyApplyDominantComponent ? 1 : 0;
    device.port = static_cast<std::uint16_t>(port);
    return true;
}
