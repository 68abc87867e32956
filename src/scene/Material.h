// A named surface description of the document's material list: one colour
// for ambient and diffuse reflection, a specular colour with its shininess
// and an emission colour, each RGB (red in the low byte) with its own alpha.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Archive.h"

class Material : public platform::Serializable {
public:
    std::uint32_t colour = 0x00FF0000;    // ambient and diffuse, blue
    std::uint8_t colourAlpha = 255;
    std::uint32_t specular = 0x00FFFFFF;  // white
    std::uint8_t specularAlpha = 255;
    std::uint8_t shininess = 50;          // specular exponent
    std::uint32_t emission = 0;           // black
    std::uint8_t emissionAlpha = 255;
    std::string name;

    Material() = default;
    ~Material() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // Each colour as red, green, blue, alpha in 0..1; the shininess as a float.
    void ToGL(float ambientDiffuse[4], float specularOut[4], float& shininessOut, float emissionOut[4]) const;
    // Same colours, alphas and shininess; the names are not compared.
    bool IsEqual(const Material& other) const;
    // Copies the colours, alphas, shininess and name.
    void CopyFrom(const Material& other);
    // Writes the record through Serialize (the group-mesh export uses it).
    void Write(platform::Archive& ar);

    // Version 0: version, name, colour, alpha, specular, alpha, shininess, emission, alpha.
    void Serialize(platform::Archive& ar) override;
};

// Red, green, blue and alpha of a 32-bit RGB colour (red in the low byte) in 0..1.
void ColourToGL(std::uint32_t rgb, std::uint8_t alpha, float out[4]);
