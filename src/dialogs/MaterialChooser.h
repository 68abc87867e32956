// What the material chooser keeps without a window: the list texts of a
// document's materials (one entry per material, in document order, so an
// entry's position is the material's index) and the selected index, which
// is only ever handed back when it names a material of the list.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class MaterialChooser {
public:
    // in: the index to select on opening; out: the index chosen with OK.
    int selectedIndex = 0;
    // The document whose materials are listed (not owned).
    CKovDoc* document = nullptr;

    // The names of the document's materials in list order (none without a document).
    std::vector<std::string> FillList() const;
    // The entry to select on opening, or -1 when the index names no material.
    int OpeningSelection() const;
    // Whether OK may close the window with the given list selection (-1: none).
    bool CanAccept(int selectedRow) const;
    // OK with the given list selection: stores it and returns true, or
    // returns false and keeps the index when the row names no material.
    bool Accept(int selectedRow);

private:
    int MaterialCount() const;
};
