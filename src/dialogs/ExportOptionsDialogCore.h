// "File Export Options": the file to export to and whether all objects or
// only the objects of one group go out. The group is that of the model's
// selected object (0 when none is selected); "All objects in the model"
// gives the group index -1.
#pragma once

#include <string>

class CKovDoc;

class ExportOptionsDialogCore {
public:
    static constexpr const char* kTitle = "File Export Options";
    static constexpr const char* kAllObjects = "All objects in the model";
    static constexpr const char* kGroupObjects = "Objects in the currently selected group:";

    std::string fileName;
    std::string heading;        // the text at the top, set by the caller ("IGES Export")
    int contents = 1;           // 0 all objects, 1 the group's objects
    std::string groupName;
    CKovDoc* doc = nullptr;     // set by the caller
    int groupIndex = -1;        // the group to export; -1 for all objects
    std::string extension;      // without the dot, set by the caller ("igs")
    std::string fileType;       // set by the caller ("IGES File")

    // The opening: the group and its name from the selection.
    void Open();
    // The Browse dialog's filter and initial name.
    std::string BrowseFilter() const;
    std::string BrowseInitialName() const;
    // OK: with "All objects in the model" the group index becomes -1.
    void Accept();
};
