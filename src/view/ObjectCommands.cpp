/*
 * Changes how objects are shown and checks whether the selected one may be attached elsewhere.
 * Visibility and stale marks are bits in each object's flags, changed one by one so the other bits
 * survive. Commands that clear the selection copy what they need from it first.
 */
#include "view/ObjectCommands.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"

#include <string>

bool IsGroupFrame(const CKovDoc& doc, int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) return false;
    const std::uint16_t g = doc.objects[static_cast<std::size_t>(k)]->parentGroup;
    // The order of the tests matters: the root and bad indices are ruled out before the group is
    // read, and an empty member list before member 0 is.
    return g != 0 && g < doc.groups.size() && !doc.groups[g]->members.empty() && doc.groups[g]->members[0] == k;
}

void ObjectHideShow(CKovDoc& doc) {
    if (!RequireSelection(doc)) return;
    const int k = doc.selectedObject;
    Blob& object = *doc.objects[static_cast<std::size_t>(k)];
    std::string text = "Object ID " + std::to_string(k);
    if ((object.flags & Blob::kVisible) != 0) {
        object.flags &= static_cast<std::uint8_t>(~Blob::kVisible);
        text += " hidden.";
    } else {
        // Showing sets the stale mark together with the visible bit; hiding leaves that mark as it
        // was.
        object.flags |= Blob::kVisible | Blob::kWorldStale;
        text += " no longer hiden.";
    }
    DeselectAndRedraw(doc);
    platform::GetHost().SetStatusText(text);
}

void ObjectDisplayAll(CKovDoc& doc) {
    for (auto& object : doc.objects) object->flags |= Blob::kVisible | Blob::kWorldStale;
    doc.Redraw(nullptr, 0, nullptr);
    platform::GetHost().SetStatusText(kAllDisplayedText);
}

void ObjectTransparentToggle(CKovDoc& doc) {
    // Tested first so that an empty model gets its own message instead of the one about a missing
    // selection.
    if (doc.objects.empty()) {
        ShowWarning(kNoObjectsText, kObjectErrorCaption);
        return;
    }
    if (!RequireSelection(doc)) return;
    doc.objects[static_cast<std::size_t>(doc.selectedObject)]->ToggleSolid();
    doc.SetModifiedFlag();
    DeselectAndRedraw(doc);
}

int ObjectToAttach(CKovDoc& doc) {
    if (!RequireSelection(doc)) return -1;
    const int k = doc.selectedObject;
    if (IsGroupFrame(doc, k)) {
        ShowWarning(kFrameAttachText, kGroupErrorCaption);
        return -1;
    }
    DeselectAndRedraw(doc);
    return k;
}
