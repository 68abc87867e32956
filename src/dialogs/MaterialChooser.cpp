/*
 * Lists a document's materials and checks a chosen row against that list. Opening and accepting
 * share the test in CanAccept, so selectedIndex changes on Accept for a valid row alone.
 */
#include "dialogs/MaterialChooser.h"

#include "document/CKovDoc.h"

int MaterialChooser::MaterialCount() const { return document == nullptr ? 0 : int(document->materials.size()); }

std::vector<std::string> MaterialChooser::FillList() const {
    std::vector<std::string> names;
    if (document == nullptr) return names;
    names.reserve(document->materials.size());
    // An empty entry still gets a blank line; skipping it would shift the later rows away from
    // their material indices.
    for (const auto& material : document->materials) names.push_back(material ? material->name : std::string());
    return names;
}

int MaterialChooser::OpeningSelection() const { return CanAccept(selectedIndex) ? selectedIndex : -1; }

bool MaterialChooser::CanAccept(int selectedRow) const { return selectedRow >= 0 && selectedRow < MaterialCount(); }

bool MaterialChooser::Accept(int selectedRow) {
    if (!CanAccept(selectedRow)) return false;
    selectedIndex = selectedRow;
    return true;
}
