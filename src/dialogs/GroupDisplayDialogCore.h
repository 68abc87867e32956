// Showing and hiding the objects of chosen groups from a list of every
// group ("index  name"). Showing leaves a group's frame as it is; hiding
// hides it too. The root has no frame: every object of the root is shown
// or hidden.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class GroupDisplayDialogCore {
public:
    static std::vector<std::string> Lines(const CKovDoc& doc);
    // The objects of every group in rows (list rows = group indices; rows
    // naming no group are passed over), then one redraw.
    static void Apply(CKovDoc& doc, const std::vector<int>& rows, bool show);
};
