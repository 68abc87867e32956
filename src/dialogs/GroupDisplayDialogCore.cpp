/*
 * Lists the groups so that a row number is the group's index, and sets or clears the visible flag
 * on the objects of the chosen rows. Objects are reached through the group's member list, or for
 * the root by a scan of all objects.
 */
#include "dialogs/GroupDisplayDialogCore.h"

#include "document/CKovDoc.h"
#include "platform/NumberText.h"

namespace {

void SetShown(Blob& object, bool show) {
    if (show)
        object.flags |= Blob::kVisible;
    else
        object.flags &= static_cast<std::uint8_t>(~Blob::kVisible);
    // Raised for hiding as well as showing.
    object.flags |= Blob::kWorldStale;
}

}  // namespace

std::vector<std::string> GroupDisplayDialogCore::Lines(const CKovDoc& doc) {
    std::vector<std::string> lines;
    for (std::size_t g = 0; g < doc.groups.size(); ++g)
        lines.push_back(platform::Format("%d  %s", int(g), doc.groups[g]->name.c_str()));
    return lines;
}

void GroupDisplayDialogCore::Apply(CKovDoc& doc, const std::vector<int>& rows, bool show) {
    for (int g : rows) {
        if (g < 0 || static_cast<std::size_t>(g) >= doc.groups.size()) continue;
        if (g == 0) {
            // The root keeps no member list: its objects are those whose group is 0.
            for (auto& object : doc.objects)
                if (object->parentGroup == 0) SetShown(*object, show);
            continue;
        }
        const std::vector<std::uint16_t>& members = doc.groups[static_cast<std::size_t>(g)]->members;
        // Member 0 is the group's frame, so showing starts at 1: with members 4, 5, 6, showing
        // changes 5 and 6, hiding all three. Indices past the object list are skipped.
        for (std::size_t i = show ? 1 : 0; i < members.size(); ++i)
            if (members[i] < doc.objects.size()) SetShown(*doc.objects[members[i]], show);
    }
    doc.Redraw(nullptr, 0, nullptr);
}
