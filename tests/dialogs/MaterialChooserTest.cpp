/*
 * Checks that the material chooser lists the document's material names in order and hands back an
 * index only when it lies in that list. The chooser works on a document pointer and a selected
 * index: the caller sets both, OpeningSelection says which row to highlight, and Accept replaces
 * the index with the chosen row or refuses and leaves it alone. Without a document the list is
 * empty.
 */
#include "dialogs/MaterialChooser.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/CKovDoc.h"

namespace {

void SetMaterials(CKovDoc& doc, const std::vector<std::string>& names) {
    doc.materials.clear();
    for (const auto& name : names) {
        auto m = std::make_unique<Material>();
        m->name = name;
        doc.materials.push_back(std::move(m));
    }
}

}  // namespace

TEST(MaterialChooser, ListsTheDocumentsMaterialsInOrder) {
    CKovDoc doc;
    SetMaterials(doc, {"Steel", "Red Plastic", "Glass"});
    MaterialChooser chooser;
    EXPECT_TRUE(chooser.FillList().empty());
    chooser.document = &doc;
    EXPECT_EQ(chooser.FillList(), (std::vector<std::string>{"Steel", "Red Plastic", "Glass"}));
    // The names are read from the document at each call, so a changed material list shows without
    // a new chooser.
    SetMaterials(doc, {"Glass", "Copper"});
    EXPECT_EQ(chooser.FillList(), (std::vector<std::string>{"Glass", "Copper"}));
}

TEST(MaterialChooser, HandsBackOnlyIndicesOfTheList) {
    CKovDoc doc;
    SetMaterials(doc, {"Steel", "Red Plastic", "Glass"});
    struct Case {
        int given;
        int opening;  // the entry selected on opening
        int row;      // the selection when OK is pressed
        bool accepted;
        int result;
    };
    // With three materials the rows 0 to 2 are valid. A given index of 3 or -1 opens with no
    // selection, and a refused row leaves the given index as it was, even when that is out of
    // range.
    const Case cases[] = {
        {1, 1, 1, true, 1},  {0, 0, 2, true, 2},   {2, 2, 0, true, 0},
        {3, -1, -1, false, 3}, {-1, -1, -1, false, -1}, {1, 1, 3, false, 1},
    };
    for (const Case& c : cases) {
        MaterialChooser chooser;
        chooser.document = &doc;
        chooser.selectedIndex = c.given;
        EXPECT_EQ(chooser.OpeningSelection(), c.opening) << c.given;
        EXPECT_EQ(chooser.CanAccept(c.row), c.accepted);
        EXPECT_EQ(chooser.Accept(c.row), c.accepted);
        EXPECT_EQ(chooser.selectedIndex, c.result);
    }
}
