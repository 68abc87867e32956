// The display preferences that travel with a model: the four preset view
// angles (degrees), the background and auto-scale switches, the window usage
// factor and the steps of the editors' spin buttons. Embedded in every
// model document and written into its file.
#pragma once

#include <cstdint>

#include "foundation/Vector.h"
#include "platform/Archive.h"

class UserDefaultParameters : public platform::Serializable {
public:
    Vector presetTop;      // Top preset; fourth of the four tiled views
    Vector presetFront;    // Front preset; third tiled view
    Vector presetSide;     // Side preset; first tiled view
    Vector presetOblique;  // Oblique preset; second tiled view
    std::uint8_t whiteBackground = 0;
    std::uint8_t autoScaleOnRotation = 0;
    float windowUsageFactor = 0.9f;  // fraction of the window that auto-scaling fills
    float positionIncrement = 3.0f;  // model length units per spin step
    float rotationIncrement = 10.0f; // degrees per spin step
    std::uint8_t facetIncrement = 2; // facets per spin step

    UserDefaultParameters();
    ~UserDefaultParameters() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    void SetDefaults();

    // Version 1: version, auto-scale, usage factor, background, the three
    // increments, then Top, Front, Side and Oblique as three floats each.
    // A version-0 record holds the four view vectors in radians.
    void Serialize(platform::Archive& ar) override;
};
