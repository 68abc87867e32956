// The catalogue of the shape classes: one row per class with the New menu
// item that creates it, the captions of its edit and pose windows, its record
// version and the class record it is stored under. A new shape class is one
// more row.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "scene/Blob.h"

struct ShapeCatalogueEntry {
    // The class record: class name and schema number of the model file.
    const platform::ClassInfo& (*classInfo)();
    // The byte the shape writes after the Blob part of its record.
    std::uint8_t version;
    // The sub-menu of New the item stands in, or "" for New itself.
    const char* subMenu;
    const char* menuItem;
    const char* editCaption;
    const char* transformTitle;
    // A new shape with its defaults and no mesh yet.
    std::unique_ptr<Blob> (*create)();

    const std::string& ClassName() const { return classInfo().name; }
    std::uint16_t Schema() const { return classInfo().schema; }
};

// Every row, ordered by class name.
std::span<const ShapeCatalogueEntry> ShapeCatalogue();
// The row of the class of that name, or null.
const ShapeCatalogueEntry* FindShapeEntry(std::string_view className);
