// What the "Material Inventory" page keeps without a window: the fields of
// the material shown and its index, and the page's actions on the
// document's material list (apply, choose, add, delete, reassign). Each
// action first stores the material shown; when its fields do not read,
// nothing more happens. The page never reads or writes a material outside
// the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/PreferenceFields.h"

class CKovDoc;

class MaterialPageCore {
public:
    static constexpr const char* kInUseText =
        "This material is currently being used by %d objects.\nPlease reassign this material before removing.";
    static constexpr const char* kLastMaterialText =
        "This is the only material of the model.\nA model keeps at least one material.";
    static constexpr const char* kDeleteQuestion = "Delete material %d, '%s'.\nAre you sure?";
    static constexpr const char* kReassignItselfText = "No need to reassign a material to itself!\nNo action taken.";
    static constexpr const char* kReassignQuestion = "Reassign all objects currently using material %d, '%s'\nto material %d";

    CKovDoc* document = nullptr;  // set by the launcher (not owned)
    int materialIndex = 0;

    // ---- fields
    std::string name;
    int specularAlpha = 0, shininess = 0, emissionAlpha = 0, colourAlpha = 0;
    std::uint32_t colour = 0, specular = 0, emission = 0;  // ambient and diffuse, specular, emission

    // The alphas and the shininess, in exchange order.
    NumberFields Fields();
    // The names of the document's materials, in list order.
    std::vector<std::string> ListTexts() const;
    // Whether the index names a material of the list.
    bool Names(int index) const;

    // material index := the selection; that material into the fields.
    void LoadMaterial(int selection);
    // Reads the texts (the name is taken as it is); on success the fields go
    // into the material shown. Whether the read succeeded.
    bool StoreMaterial(const std::string& nameText, const std::vector<std::string>& texts);

    // "Apply": store, then redraw. Whether the read succeeded.
    bool OnApply(const std::string& nameText, const std::vector<std::string>& texts);
    // Another entry chosen: store the one shown, then show the new one; false
    // (the list returns to the one shown) when the store failed.
    bool ChooseMaterial(int index, const std::string& nameText, const std::vector<std::string>& texts);
    // "Add New Material"; whether a material was added.
    bool OnAdd(const std::string& nameText, const std::vector<std::string>& texts);
    // "Delete Material" with its usage check and question; whether one was deleted.
    bool OnDelete(const std::string& nameText, const std::vector<std::string>& texts);
    // The material chooser of "Reassign Material" returned the index: the
    // question, and on Yes every object of the material shown moves to it.
    // Whether objects were reassigned.
    bool ReassignTo(int chosen);
};
