/*
 * Finds the group again by its serial, lets the user confirm the selected object's group as
 * target, and moves the members there; the result tells the window whether to close.
 */
#include "dialogs/AttachGroupDialogCore.h"

#include "dialogs/AttachSteps.h"
#include "dialogs/ModelHandles.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

AttachGroupDialogCore::AttachGroupDialogCore(CKovDoc& doc, int group)
    : doc_(&doc), group_(GroupSerial(doc, group)) {
    if (group_ != 0) name_ = doc.groups[static_cast<std::size_t>(group)]->name;
}

int AttachGroupDialogCore::GroupIndex() const { return doc_ ? GroupIndexOf(*doc_, group_) : -1; }

bool AttachGroupDialogCore::Attach() {
    if (doc_ == nullptr) return false;
    const int g = GroupIndex();
    // A group that is gone (-1) and the root (0) both close the window without a question.
    if (g <= 0) return true;
    CKovDoc& doc = *doc_;
    // Read again so the question and status text carry the present name, not that of the opening.
    name_ = doc.groups[static_cast<std::size_t>(g)]->name;
    const int target = ConfirmAttachTarget(doc, g, "Detach all objects from '" + name_ + "'");
    if (target < 0) return false;
    // Into the group itself: nothing to change.
    if (target == g) return true;
    doc.AttachGroupObjects(g, target);
    FinishAttach(doc, "Group " + name_ + " objects ", target);
    return true;
}
