// Small models for tests: a new document and boxes placed in it.
#pragma once

#include <memory>

#include "document/CKovDoc.h"
#include "shapes/Box.h"
#include "shapes/Cylinder.h"

// A new document: the root group, the default materials, no objects.
inline std::unique_ptr<CKovDoc> NewTestDocument() {
    auto doc = std::make_unique<CKovDoc>();
    doc->OnNewDocument();
    return doc;
}

// Appends a box from corner to corner + size, in WORLD, with its world data
// computed; returns its index.
inline int AddTestBox(CKovDoc& doc, const Vector& corner, const Vector& size, int material = 0) {
    auto box = std::make_unique<Box>();
    box->size = size;
    box->position = corner;
    box->material = static_cast<std::uint16_t>(material);
    box->Regenerate();
    doc.objects.push_back(std::move(box));
    doc.PlaceObjects();
    return static_cast<int>(doc.objects.size()) - 1;
}
