/*
 * Edits one of the document's lights through a set of plain members. LoadLight fills the members
 * from the light at lightIndex, and StoreLight parses the edit texts into them, writes them to
 * that same light and redraws. ChooseLight joins the two, and lightIndex must not change between
 * its store and its load, since both use it to find their light.
 */
#include "dialogs/LightPageCore.h"

#include "document/CKovDoc.h"

std::vector<std::string> LightPageCore::ListTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kLights; ++i) texts.push_back("Light " + std::to_string(i));
    return texts;
}

// The entries refer to the members themselves, so reading the texts through this list updates the
// page. Their order must match the order of the texts.
NumberFields LightPageCore::Fields() {
    return {
        NumberField::Float("Position X", position[0]),
        NumberField::Float("Position Y", position[1]),
        NumberField::Float("Position Z", position[2]),
        NumberField::Int("Ambient Alpha Value", ambientAlpha, 0, 255),
        NumberField::Int("Diffuse Alpha Value", diffuseAlpha, 0, 255),
        NumberField::Int("Specular Alpha Value", specularAlpha, 0, 255),
        NumberField::Float("Exponent", spotExponent),
        NumberField::Float("Cutoff", spotCutoff),
        NumberField::Float("Direction X", spotDirection[0]),
        NumberField::Float("Direction Y", spotDirection[1]),
        NumberField::Float("Direction Z", spotDirection[2]),
        NumberField::Float("Constant", attenuation[0]),
        NumberField::Float("Linear", attenuation[1]),
        NumberField::Float("Quadratic", attenuation[2]),
    };
}

void LightPageCore::LoadLight() {
    // Without a document or a valid index the fields keep what they held.
    if (document == nullptr || lightIndex < 0 || lightIndex >= kLights) return;
    const Light& light = document->lights[std::size_t(lightIndex)];
    on = light.on;
    position = {light.position.x, light.position.y, light.position.z};
    ambientAlpha = light.ambientAlpha;
    diffuseAlpha = light.diffuseAlpha;
    specularAlpha = light.specularAlpha;
    spotExponent = light.spotExponent;
    spotCutoff = light.spotCutoff;
    spotDirection = {light.spotDirection.x, light.spotDirection.y, light.spotDirection.z};
    attenuation = {light.constantAttenuation, light.linearAttenuation, light.quadraticAttenuation};
    ambient = light.ambient;
    diffuse = light.diffuse;
    specular = light.specular;
}

bool LightPageCore::StoreLight(const std::vector<std::string>& texts) {
    // The texts are read before the index is checked, so a field that does not read is reported
    // even when there is no light to write.
    if (!ReadFields(Fields(), texts)) return false;
    if (document == nullptr || lightIndex < 0 || lightIndex >= kLights) return true;
    Light& light = document->lights[std::size_t(lightIndex)];
    // Any non-zero check state is stored as 1.
    light.on = std::uint8_t(on != 0);
    light.position = Vector(position[0], position[1], position[2]);
    // The 0 to 255 ranges given in Fields make these narrowing casts lossless; without them 256
    // would be stored as 0.
    light.ambientAlpha = std::uint8_t(ambientAlpha);
    light.diffuseAlpha = std::uint8_t(diffuseAlpha);
    light.specularAlpha = std::uint8_t(specularAlpha);
    light.spotExponent = spotExponent;
    light.spotCutoff = spotCutoff;
    light.spotDirection = Vector(spotDirection[0], spotDirection[1], spotDirection[2]);
    light.constantAttenuation = attenuation[0];
    light.linearAttenuation = attenuation[1];
    light.quadraticAttenuation = attenuation[2];
    // The three colours have no edit text, so the members go into the light as they stand.
    light.ambient = ambient;
    light.diffuse = diffuse;
    light.specular = specular;
    document->Redraw();
    return true;
}

bool LightPageCore::ChooseLight(int index, const std::vector<std::string>& texts) {
    // A row outside the list is refused before the store, so it changes neither the light shown
    // nor the document.
    if (index < 0 || index >= kLights) return false;
    if (!StoreLight(texts)) return false;
    lightIndex = index;
    LoadLight();
    return true;
}
