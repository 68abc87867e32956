/*
 * Checks how a filter string of labels and patterns separated by bars becomes one dialog entry per
 * pair.
 */
#include "dialogs/FileFilter.h"

#include <gtest/gtest.h>

// The brackets of an entry are rebuilt from the pattern half: "*.stl;*.STL" gives "(*.stl *.STL)",
// "*.*" shortens to "*", and a label without a pattern gets "(*)".
TEST(FileFilter, ClassicFiltersBecomeDialogEntries) {
    struct Case {
        const char* classic;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"DXF File (*.dxf) | *.dxf | All Files (*.*) | *.* ||", {"DXF File (*.dxf)", "All Files (*)"}},
        // The pattern half in brackets, as some filters write it.
        {"Sequence Files (*.seq) | *.seq | All Files (*.*) | (*.*)||", {"Sequence Files (*.seq)", "All Files (*)"}},
        {"STL Files (*.stl) | *.stl;*.STL ||", {"STL Files (*.stl *.STL)"}},
        {"Data | *.txt ||", {"Data (*.txt)"}},
        {"", {}},
        {"Broken (*.x) |", {"Broken (*)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FileDialogFilters(c.classic), c.entries) << c.classic;
}
