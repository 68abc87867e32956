// What the "Light Conditions" page keeps without a window: the fields of the
// light shown and the light's index. The page writes the document's lights
// itself: a store writes the fields into the light shown and redraws, and
// choosing another light first stores the one shown, so no edit is lost on
// the way; a light is never written from fields that did not read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/PreferenceFields.h"

class CKovDoc;

class LightPageCore {
public:
    static constexpr int kLights = 8;

    CKovDoc* document = nullptr;  // set by the launcher (not owned)
    int lightIndex = 0;

    // ---- fields
    int on = 0;
    std::array<float, 3> position{};
    int ambientAlpha = 0, diffuseAlpha = 0, specularAlpha = 0;
    float spotExponent = 0.0f, spotCutoff = 0.0f;
    std::array<float, 3> spotDirection{};
    std::array<float, 3> attenuation{};  // constant, linear, quadratic
    std::uint32_t ambient = 0, diffuse = 0, specular = 0;

    // "Light 0" to "Light 7".
    static std::vector<std::string> ListTexts();
    // The edit fields in exchange order (the alphas 0 to 255, the rest unranged).
    NumberFields Fields();

    // The light at the light index into the fields.
    void LoadLight();
    // Reads the texts; on success writes the fields into the light at the
    // light index and redraws. Whether the read succeeded.
    bool StoreLight(const std::vector<std::string>& texts);
    // Another light chosen in the list: the light shown is stored first; only
    // when that succeeded the new one is shown. Whether it is shown.
    bool ChooseLight(int index, const std::vector<std::string>& texts);
};
