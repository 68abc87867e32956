/*
 * Holds the question before a move and the tidying after it; the caller does the move between the
 * two, and only when the target is neither negative nor the group already held.
 */
#include "dialogs/AttachSteps.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"

namespace {
const std::string& GroupName(const CKovDoc& doc, int g) { return doc.groups[static_cast<std::size_t>(g)]->name; }
}  // namespace

int ConfirmAttachTarget(CKovDoc& doc, int own, const std::string& detaching) {
    std::string text;
    int target = 0;
    const int s = doc.selectedObject;
    // A negative or outdated selection counts as none, so target stays 0, the root.
    if (s < 0 || static_cast<std::size_t>(s) >= doc.objects.size()) {
        text = "No Object selected.\nObject will be attached to WORLD.";
    } else {
        target = doc.objects[static_cast<std::size_t>(s)]->parentGroup;
        if (target == own)
            text = "Origional Parent group selected.\nNo changes will be made.";
        else
            text = detaching + "\nand Attach to '" + GroupName(doc, target) + "'";
    }
    text += "\nAre you sure?";
    // Any answer but Yes gives -1, which callers can tell from 0, the root.
    if (platform::GetHost().MessageBox(text, kAttachConfirmCaption, platform::Buttons::YesNo,
                                       platform::Icon::Question) != platform::Answer::Yes)
        return -1;
    return target;
}

void FinishAttach(CKovDoc& doc, std::string moved, int target) {
    if (target != 0)
        moved += " attached to Group '" + GroupName(doc, target) + "'";
    else
        moved += " is not attached to any group.";
    platform::GetHost().SetStatusText(moved);
    // With the selection cleared, pressing Attach again without choosing an object aims at the
    // root.
    doc.selectedObject = -1;
    doc.ResolveGroupTable();
    doc.Redraw(nullptr, 0, nullptr);
}
