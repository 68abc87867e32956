/*
 * Builds the fixed table that ties each shape class to its New menu item, window captions, record
 * version and factory, and looks rows up by class name. Row takes the class as a template
 * argument, so the class record, version and factory in one row cannot come from different
 * classes; the texts are given by hand. Both functions hand out views into one static table, so
 * callers may keep the span or a row pointer for the life of the program.
 */
#include "shapes/ShapeCatalogue.h"

#include "shapes/Box.h"
#include "shapes/Cylinder.h"
#include "shapes/Frame.h"
#include "shapes/RoundPlate.h"
#include "shapes/Custom.h"
#include "shapes/Extrusion.h"
#include "shapes/Rotation.h"
#include "shapes/ArchedBox.h"
#include "shapes/Ball.h"
#include "shapes/BoxHole.h"
#include "shapes/CylinderSlice.h"
#include "shapes/Elbow.h"
#include "shapes/PieWedge.h"
#include "shapes/Pipe.h"
#include "shapes/Pyramid.h"
#include "shapes/RoundBox.h"
#include "shapes/Sphere.h"
#include "shapes/TapBox.h"
#include "shapes/TapPipe.h"

namespace {

template <class T>
std::unique_ptr<Blob> Make() {
    return std::make_unique<T>();
}

// Stores the address of T::Class rather than its result, so the class record is asked for when
// ClassName or Schema is called, not while the table is built.
template <class T>
ShapeCatalogueEntry Row(const char* subMenu, const char* menuItem, const char* editCaption,
                        const char* transformTitle) {
    return {&T::Class, T::kVersion, subMenu, menuItem, editCaption, transformTitle, &Make<T>};
}

}  // namespace

std::span<const ShapeCatalogueEntry> ShapeCatalogue() {
    // A function-local static is ready on the first call, even one made while other globals are
    // still being initialised.
    static const ShapeCatalogueEntry rows[] = {
        Row<ArchedBox>("Boxes", "Arched Box...", "Arched Box", "ArchedBox Position"),
        Row<Ball>("Spheres", "Ball...", "Ball", "Ball Position"),
        Row<Box>("Boxes", "Box...", "Box", "Box Position"),
        Row<BoxHole>("Boxes", "Box with a hole", "Box With Hole", "BoxHole Position"),
        Row<Custom>("User Defined", "Custom...", "Custom", "Custom Position"),
        Row<Cylinder>("Cylinders", "Cylinder...", "Cylinder", "Cylinder Position"),
        Row<CylinderSlice>("Cylinders", "Cylinder Slice...", "Cylinder Slice", "Cylinder Slice Position"),
        Row<Elbow>("", "Elbow...", "Elbow", "Elbow Position"),
        Row<Extrusion>("User Defined", "Extrusion...", "Extrusion", "Extrusion Position"),
        Row<Frame>("", "Frame...", "Frame", "Frame Position"),
        Row<PieWedge>("Cylinders", "Pie Wedge...", "Pie Wedge", "PieWedge Position"),
        Row<Pipe>("Cylinders", "Pipe...", "Pipe", "Pipe Position"),
        Row<Pyramid>("", "Pyramid...", "Pyramid", "Pyramid Position"),
        Row<Rotation>("User Defined", "Rotation...", "Rotation", "Rotation Position"),
        Row<RoundBox>("Boxes", "Rounded Box...", "Rounded Box", "RoundBox Position"),
        Row<RoundPlate>("Boxes", "Rounded Plate..", "Rounded Plate", "Round Plate Position"),
        Row<Sphere>("Spheres", "Sphere...", "Sphere", "Sphere Position"),
        Row<TapBox>("Boxes", "Tapered Box...", "Tapered Box", "TapBox Position"),
        Row<TapPipe>("Cylinders", "Tapered Pipe...", "Tapered Pipe", "TapPipe Position"),
    };
    return rows;
}

const ShapeCatalogueEntry* FindShapeEntry(std::string_view className) {
    // Rows are taken by reference because the address of the match is returned; a copy would be
    // gone after the loop. The match is exact, including case.
    for (const ShapeCatalogueEntry& row : ShapeCatalogue())
        if (row.ClassName() == className) return &row;
    return nullptr;
}
