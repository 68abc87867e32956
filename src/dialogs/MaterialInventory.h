// The document's material list as an inventory: how many objects use a
// material, adding one made from another, deleting one that no object uses
// (the objects of later materials follow their material down by one) and
// moving every object of one material to another. The document always keeps
// at least one material, so no object's index points past the list.
#pragma once

#include <string>

class CKovDoc;
class Material;

namespace MaterialInventory {

enum class DeleteCheck { Allowed, NoSuchMaterial, InUse, LastMaterial };

inline constexpr const char* kNewMaterialName = "New Material";

int Count(const CKovDoc& doc);
// The objects whose material index is the given one.
int UsageCount(const CKovDoc& doc, int material);
// Whether the material may be deleted now.
DeleteCheck CheckDelete(const CKovDoc& doc, int material);
// Deletes the material when CheckDelete allows it and renumbers the objects
// of later materials; false (nothing changed) otherwise.
bool Delete(CKovDoc& doc, int material);
// Appends a material with the record's defaults that takes the colours,
// alphas and name of the given one (its shininess stays at the default),
// named "New Material"; returns its index.
int AddFrom(CKovDoc& doc, const Material& shown);
// Every object of material `from` gets `to`; returns how many changed.
// Nothing changes when either index names no material.
int Reassign(CKovDoc& doc, int from, int to);

}  // namespace MaterialInventory
