/*
 * Runs the material page: it moves one material between the document and the fields and carries
 * out the page's commands. Apply, choose, add and delete begin with StoreMaterial and stop if the
 * texts do not read, so they act on the values just typed. List changes go through
 * MaterialInventory, and LoadMaterial then shows the resulting entry. ReassignTo takes no texts
 * and works on the material as the document holds it.
 */
#include "dialogs/MaterialPageCore.h"

#include <algorithm>

#include "dialogs/MaterialInventory.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

// The entries refer to the members, so reading texts through them fills the page. The ranges also
// keep the values within the bytes StoreMaterial casts to.
NumberFields MaterialPageCore::Fields() {
    return {
        NumberField::Int("Specular Alpha Value", specularAlpha, 0, 255),
        NumberField::Int("Shininess", shininess, 0, 128),
        NumberField::Int("Emissive Alpha Value", emissionAlpha, 0, 255),
        NumberField::Int("Ambient and Diffuse Alpha Value", colourAlpha, 0, 255),
    };
}

std::vector<std::string> MaterialPageCore::ListTexts() const {
    std::vector<std::string> names;
    if (document == nullptr) return names;
    // A null entry gives a blank name, so row numbers stay equal to material indices.
    for (const auto& material : document->materials) names.push_back(material ? material->name : std::string());
    return names;
}

// True also requires a non-null entry, so callers may dereference the material after this test.
bool MaterialPageCore::Names(int index) const {
    return document != nullptr && index >= 0 && index < MaterialInventory::Count(*document) &&
           document->materials[std::size_t(index)] != nullptr;
}

void MaterialPageCore::LoadMaterial(int selection) {
    // The index is taken even when it names no material; the fields then keep their old values,
    // and a later StoreMaterial writes nothing to the document.
    materialIndex = selection;
    if (!Names(materialIndex)) return;
    const Material& m = *document->materials[std::size_t(materialIndex)];
    name = m.name;
    specularAlpha = m.specularAlpha;
    shininess = m.shininess;
    emissionAlpha = m.emissionAlpha;
    colourAlpha = m.colourAlpha;
    colour = m.colour;
    specular = m.specular;
    emission = m.emission;
}

bool MaterialPageCore::StoreMaterial(const std::string& nameText, const std::vector<std::string>& texts) {
    if (!ReadFields(Fields(), texts)) return false;
    // The name is taken after the numbers have read, so a failed read leaves it unchanged.
    name = nameText;
    if (!Names(materialIndex)) return true;
    Material& m = *document->materials[std::size_t(materialIndex)];
    m.name = name;
    // The colours have no edit text; the members are written as they stand.
    m.colour = colour;
    m.specular = specular;
    m.emission = emission;
    m.colourAlpha = std::uint8_t(colourAlpha);
    m.specularAlpha = std::uint8_t(specularAlpha);
    m.emissionAlpha = std::uint8_t(emissionAlpha);
    m.shininess = std::uint8_t(shininess);
    return true;
}

bool MaterialPageCore::OnApply(const std::string& nameText, const std::vector<std::string>& texts) {
    if (!StoreMaterial(nameText, texts)) return false;
    if (document != nullptr) document->Redraw();
    return true;
}

bool MaterialPageCore::ChooseMaterial(int index, const std::string& nameText, const std::vector<std::string>& texts) {
    if (!StoreMaterial(nameText, texts)) return false;
    LoadMaterial(index);
    return true;
}

bool MaterialPageCore::OnAdd(const std::string& nameText, const std::vector<std::string>& texts) {
    // The store comes first because AddFrom copies from the document: the new material thus starts
    // with the colours and alphas now on the page.
    if (!StoreMaterial(nameText, texts) || !Names(materialIndex)) return false;
    LoadMaterial(MaterialInventory::AddFrom(*document, *document->materials[std::size_t(materialIndex)]));
    return true;
}

bool MaterialPageCore::OnDelete(const std::string& nameText, const std::vector<std::string>& texts) {
    // The edits are stored even if the deletion is then refused or answered with No.
    if (!StoreMaterial(nameText, texts) || document == nullptr) return false;
    platform::Host& host = platform::GetHost();
    switch (MaterialInventory::CheckDelete(*document, materialIndex)) {
        case MaterialInventory::DeleteCheck::NoSuchMaterial: return false;
        case MaterialInventory::DeleteCheck::InUse:
            host.MessageBox(platform::Format(kInUseText, MaterialInventory::UsageCount(*document, materialIndex)));
            return false;
        case MaterialInventory::DeleteCheck::LastMaterial:
            host.MessageBox(kLastMaterialText);
            return false;
        case MaterialInventory::DeleteCheck::Allowed: break;
    }
    const std::string question =
        platform::Format(kDeleteQuestion, materialIndex, document->materials[std::size_t(materialIndex)]->name.c_str());
    if (host.MessageBox(question, platform::kAppTitle, platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return false;
    MaterialInventory::Delete(*document, materialIndex);
    // The index stays put, showing the material that moved into the gap, unless the last one went:
    // deleting 3 of 4 materials' indices 0 to 3 gives min(3, 2) = 2.
    LoadMaterial(std::min(materialIndex, MaterialInventory::Count(*document) - 1));
    return true;
}

bool MaterialPageCore::ReassignTo(int chosen) {
    if (!Names(materialIndex) || !Names(chosen)) return false;
    platform::Host& host = platform::GetHost();
    // Stopped here because Reassign would accept equal indices and count the objects as changed.
    if (chosen == materialIndex) {
        host.MessageBox(kReassignItselfText);
        return false;
    }
    const std::string question = platform::Format(kReassignQuestion, materialIndex,
                                                  document->materials[std::size_t(materialIndex)]->name.c_str(), chosen);
    if (host.MessageBox(question, platform::kAppTitle, platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return false;
    MaterialInventory::Reassign(*document, materialIndex, chosen);
    document->Redraw();
    return true;
}
