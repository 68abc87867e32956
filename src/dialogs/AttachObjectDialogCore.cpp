/*
 * Turns the held serial into the object's present index, asks with its current parent group as the
 * one to leave, then moves it and reports the move.
 */
#include "dialogs/AttachObjectDialogCore.h"

#include "dialogs/AttachSteps.h"
#include "dialogs/ModelHandles.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

AttachObjectDialogCore::AttachObjectDialogCore(CKovDoc& doc, int object)
    : doc_(&doc), object_(ObjectSerial(doc, object)) {}

int AttachObjectDialogCore::ObjectIndex() const { return doc_ ? ObjectIndexOf(*doc_, object_) : -1; }

bool AttachObjectDialogCore::Attach() {
    if (doc_ == nullptr) return false;
    const int k = ObjectIndex();
    // A vanished object closes the window, while a No below returns false and keeps it open for
    // another selection.
    if (k < 0) return true;
    CKovDoc& doc = *doc_;
    const int own = doc.objects[static_cast<std::size_t>(k)]->parentGroup;
    const std::string& ownName = doc.groups[static_cast<std::size_t>(own)]->name;
    const int target = ConfirmAttachTarget(doc, own, "Detach from '" + ownName + "'");
    if (target < 0) return false;
    // Into its own group again: nothing to change.
    if (target == own) return true;
    doc.AttachObject(k, target);
    // The status text names the object by its index, as in "Object 7 attached to Group 'Arm'".
    FinishAttach(doc, "Object " + std::to_string(k), target);
    return true;
}
