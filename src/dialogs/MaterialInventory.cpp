/*
 * Edits the document's material list and keeps the objects' material indices in step with it.
 * Objects refer to a material by its position, so Delete renumbers them after CheckDelete has
 * allowed the removal, while Reassign empties a material of its users so that it can be deleted.
 */
#include "dialogs/MaterialInventory.h"

#include <memory>

#include "document/CKovDoc.h"
#include "scene/Material.h"

namespace MaterialInventory {

int Count(const CKovDoc& doc) { return static_cast<int>(doc.materials.size()); }

int UsageCount(const CKovDoc& doc, int material) {
    int count = 0;
    for (const auto& object : doc.objects)
        if (object && int(object->material) == material) ++count;
    return count;
}

DeleteCheck CheckDelete(const CKovDoc& doc, int material) {
    if (material < 0 || material >= Count(doc)) return DeleteCheck::NoSuchMaterial;
    // Use is tested before the list size, so a sole material that objects use is reported as
    // InUse, not LastMaterial.
    if (UsageCount(doc, material) > 0) return DeleteCheck::InUse;
    if (Count(doc) <= 1) return DeleteCheck::LastMaterial;
    return DeleteCheck::Allowed;
}

bool Delete(CKovDoc& doc, int material) {
    if (CheckDelete(doc, material) != DeleteCheck::Allowed) return false;
    doc.materials.erase(doc.materials.begin() + material);
    for (auto& object : doc.objects)
        if (object && int(object->material) > material) --object->material;
    return true;
}

int AddFrom(CKovDoc& doc, const Material& shown) {
    auto added = std::make_unique<Material>();
    added->colour = shown.colour;
    added->colourAlpha = shown.colourAlpha;
    added->specular = shown.specular;
    added->specularAlpha = shown.specularAlpha;
    added->emission = shown.emission;
    added->emissionAlpha = shown.emissionAlpha;
    added->name = kNewMaterialName;
    // The given material may be an element of this same list, so its values are copied before the
    // list grows.
    doc.materials.push_back(std::move(added));
    return Count(doc) - 1;
}

int Reassign(CKovDoc& doc, int from, int to) {
    if (from < 0 || from >= Count(doc) || to < 0 || to >= Count(doc)) return 0;
    int changed = 0;
    for (auto& object : doc.objects) {
        if (object && int(object->material) == from) {
            object->material = static_cast<std::uint16_t>(to);
            ++changed;
        }
    }
    return changed;
}

}  // namespace MaterialInventory
