/*
 * Open takes the group from the selected object, the Browse texts are built from the caller's
 * extension and file type, and Accept settles which group index the caller reads.
 */
#include "dialogs/ExportOptionsDialogCore.h"

#include "document/CKovDoc.h"

void ExportOptionsDialogCore::Open() {
    groupIndex = 0;
    groupName.clear();
    if (doc == nullptr) return;
    const int k = doc->selectedObject;
    if (k >= 0 && static_cast<std::size_t>(k) < doc->objects.size()) {
        const std::uint16_t g = doc->objects[static_cast<std::size_t>(k)]->parentGroup;
        if (g < doc->groups.size()) groupIndex = g;
    }
    if (static_cast<std::size_t>(groupIndex) < doc->groups.size())
        groupName = doc->groups[static_cast<std::size_t>(groupIndex)]->name;
}

// "IGES File" with "igs" gives "IGES File (*.igs) | *.igs | All Files (*.*) | (*.*)||".
std::string ExportOptionsDialogCore::BrowseFilter() const {
    return fileType + " (*." + extension + ") | *." + extension + " | All Files (*.*) | (*.*)||";
}

std::string ExportOptionsDialogCore::BrowseInitialName() const { return "*." + extension; }

void ExportOptionsDialogCore::Accept() {
    // Otherwise the group found by Open stands.
    if (contents == 0) groupIndex = -1;
}
