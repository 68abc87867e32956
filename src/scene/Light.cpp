/*
 * Turns a light's packed colours into the float arrays that OpenGL takes, and archives its record.
 */
#include "scene/Light.h"

#include "scene/Material.h"

ARMIVO_REGISTER_CLASS(Light, "Light", 0)

void Light::ToGL(float ambientOut[4], float diffuseOut[4], float specularOut[4]) const {
    ColourToGL(ambient, ambientAlpha, ambientOut);
    ColourToGL(diffuse, diffuseAlpha, diffuseOut);
    ColourToGL(specular, specularAlpha, specularOut);
}

void Light::Serialize(platform::Archive& ar) {
    std::uint8_t version = 0;
    ar.Byte(version);
    ar.Byte(on);
    ar.DWord(ambient);
    ar.Byte(ambientAlpha);
    ar.DWord(diffuse);
    ar.Byte(diffuseAlpha);
    ar.DWord(specular);
    ar.Byte(specularAlpha);
    // The record order differs from the order of the members: the spot and attenuation values come
    // before both vectors, and reordering these calls would misread existing records.
    ar.Float(spotExponent);
    ar.Float(spotCutoff);
    ar.Float(constantAttenuation);
    ar.Float(linearAttenuation);
    ar.Float(quadraticAttenuation);
    ar.Embedded(position);
    ar.Embedded(spotDirection);
}
