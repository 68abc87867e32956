// One of the eight light sources every model embeds: colours as RGB (red in
// the low byte) with their alphas, position, spot parameters and attenuation.
// A cutoff of 180 degrees is an ordinary, non-spot light.
#pragma once

#include <cstdint>

#include "foundation/Vector.h"
#include "platform/Archive.h"

class Light : public platform::Serializable {
public:
    std::uint8_t on = 0;
    std::uint32_t ambient = 0x000A0A0A;
    std::uint8_t ambientAlpha = 255;
    std::uint32_t diffuse = 0x00BEBEBE;
    std::uint8_t diffuseAlpha = 255;
    std::uint32_t specular = 0x001E1E1E;
    std::uint8_t specularAlpha = 255;
    Vector position{0.0f, 0.0f, 1.0f};        // world
    Vector spotDirection{0.0f, 0.0f, -1.0f};
    float spotExponent = 0.0f;
    float spotCutoff = 180.0f;                // degrees
    float constantAttenuation = 1.0f;
    float linearAttenuation = 0.0f;
    float quadraticAttenuation = 0.0f;

    Light() = default;
    ~Light() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Each colour as red, green, blue, alpha in 0..1.
    void ToGL(float ambientOut[4], float diffuseOut[4], float specularOut[4]) const;

    // Version 0, 61 bytes: version, on, the three colours with their alphas,
    // spot exponent and cutoff, the three attenuations, position, spot direction.
    void Serialize(platform::Archive& ar) override;
};
