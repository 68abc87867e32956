/*
 * Deletes the selected object once a chain of refusals has been passed. The checks run before the
 * question, so the user confirms only a deletion that will be carried out.
 */
#include "view/ObjectDelete.h"

#include "document/CKovDoc.h"
#include "document/ToolWindowHooks.h"
#include "view/ObjectCommands.h"
#include "platform/Host.h"

void ObjectDelete(CKovDoc& doc) {
    platform::Host& host = platform::GetHost();
    RunPreActionStep(doc);
    if (doc.objects.empty()) {
        host.MessageBox(kNoObjectsText, kObjectErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    if (!RequireSelection(doc)) return;
    const int k = doc.selectedObject;
    if (IsGroupFrame(doc, k)) {
        host.MessageBox(kFrameDeleteText, kGroupErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    // The open tracker refers to its path by object index, so that object has to stay while the
    // window uses it.
    if (doc.trackGroupWindow != nullptr && doc.trackGroupWindow->PathObject() == k) {
        host.MessageBox(kTrackPathDeleteText, kTrackErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    if (host.MessageBox(kReallyDeleteText, kReallyCaption, platform::Buttons::YesNo, platform::Icon::Error) !=
        platform::Answer::Yes)
        return;
    doc.DeleteObject(k);
    doc.SetModifiedFlag();
    // Cleared before the redraw, because k no longer stands for the deleted object.
    doc.selectedObject = -1;
    doc.Redraw();
}
