/*
 * Lists the document's groups in index order, so a row number is itself the group index and Picked
 * only has to check its range.
 */
#include "dialogs/PickGroupDialogCore.h"

#include "document/CKovDoc.h"
#include "platform/NumberText.h"

std::vector<std::string> PickGroupDialogCore::Lines(const CKovDoc& doc) {
    std::vector<std::string> lines;
    for (std::size_t g = 0; g < doc.groups.size(); ++g)
        lines.push_back(platform::Format("(%d) %s", int(g), doc.groups[g]->name.c_str()));
    return lines;
}

int PickGroupDialogCore::Picked(const CKovDoc& doc, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < doc.groups.size() ? row : -1;
}
