/*
 * Converts materials to OpenGL values, and compares, copies and archives them. Lights use the same
 * colour conversion. A new surface field has to be added to the comparison, the copy and the
 * record alike, since each lists the fields by hand.
 */
#include "scene/Material.h"

ARMIVO_REGISTER_CLASS(Material, "Material", 0)

void ColourToGL(std::uint32_t rgb, std::uint8_t alpha, float out[4]) {
    // Each byte is shifted down and divided by 255: 0x00FF0000 with alpha 255 gives 0, 0, 1, 1, an
    // opaque blue.
    out[0] = static_cast<float>(rgb & 0xFFu) / 255.0f;
    out[1] = static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f;
    out[2] = static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f;
    out[3] = static_cast<float>(alpha) / 255.0f;
}

void Material::ToGL(float ambientDiffuse[4], float specularOut[4], float& shininessOut,
                    float emissionOut[4]) const {
    ColourToGL(colour, colourAlpha, ambientDiffuse);
    ColourToGL(specular, specularAlpha, specularOut);
    shininessOut = static_cast<float>(shininess);
    ColourToGL(emission, emissionAlpha, emissionOut);
}

bool Material::IsEqual(const Material& other) const {
    return colour == other.colour && colourAlpha == other.colourAlpha && specular == other.specular &&
           specularAlpha == other.specularAlpha && shininess == other.shininess &&
           emission == other.emission && emissionAlpha == other.emissionAlpha;
}

void Material::CopyFrom(const Material& other) {
    colour = other.colour;
    colourAlpha = other.colourAlpha;
    specular = other.specular;
    specularAlpha = other.specularAlpha;
    shininess = other.shininess;
    emission = other.emission;
    emissionAlpha = other.emissionAlpha;
    name = other.name;
}

// The archive must be a storing one, because Serialize on a loading archive would overwrite this
// material instead.
void Material::Write(platform::Archive& ar) { Serialize(ar); }

void Material::Serialize(platform::Archive& ar) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.String(name);
    ar.DWord(colour);
    ar.Byte(colourAlpha);
    ar.DWord(specular);
    ar.Byte(specularAlpha);
    ar.Byte(shininess);
    ar.DWord(emission);
    ar.Byte(emissionAlpha);
}
