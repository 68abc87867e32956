// The pieces the sample models are built from in their tests: boxes and
// cylinders placed in a group with a material, regenerated and appended.
#pragma once

#include <cstdint>
#include <memory>

#include "document/CKovDoc.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"

// Appends the shape at position in group (0: WORLD, in no member list).
inline void AddShape(CKovDoc& doc, std::unique_ptr<Blob> shape, int group, const Vector& position,
                     std::uint16_t material) {
    shape->parentGroup = static_cast<std::uint16_t>(group);
    shape->position = position;
    shape->material = material;
    shape->Regenerate();
    if (group != 0)
        doc.groups[static_cast<std::size_t>(group)]->members.push_back(static_cast<std::uint16_t>(doc.objects.size()));
    doc.objects.push_back(std::move(shape));
}

inline std::unique_ptr<Blob> MakeBox(const Vector& size) {
    auto box = std::make_unique<Box>();
    box->size = size;
    return box;
}

inline std::unique_ptr<Blob> MakeCylinder(float diameter, float length, std::uint16_t facets) {
    auto can = std::make_unique<Cylinder>();
    can->diameter = diameter;
    can->length = length;
    can->facetCount = facets;
    return can;
}
