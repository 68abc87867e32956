#include "shapes/ShapeCatalogue.h"

#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"

namespace {

template <class T>
std::unique_ptr<Blob> Make() {
    return std::make_unique<T>();
}

template <class T>
ShapeCatalogueEntry Row(const char* subMenu, const char* menuItem, const char* editCaption,
                        const char* transformTitle) {
    return {&T::Class, T::kVersion, subMenu, menuItem, editCaption, transformTitle, &Make<T>};
}

}  // namespace

std::span<const ShapeCatalogueEntry> ShapeCatalogue() {
    static const ShapeCatalogueEntry rows[] = {
        Row<Box>("Boxes", "Box...", "Box", "Box Position"),
        Row<Cylinder>("Cylinders", "Cylinder...", "Cylinder", "Cylinder Position"),
        Row<Frame>("", "Frame...", "Frame", "Frame Position"),
        Row<RoundPlate>("Boxes", "Rounded Plate..", "Rounded Plate", "Round Plate Position"),
    };
    return rows;
}

const ShapeCatalogueEntry* FindShapeEntry(std::string_view className) {
    for (const ShapeCatalogueEntry& row : ShapeCatalogue())
        if (row.ClassName() == className) return &row;
    return nullptr;
}
