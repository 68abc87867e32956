#include "view/ObjectDelete.h"

#include "document/CKovDoc.h"
#include "platform/Host.h"

void RunPreActionStep(CKovDoc& doc) {
    (void)doc;
    platform::GetHost().SetStatusText(kAutoSavedText);
}

void ObjectDelete(CKovDoc& doc) {
    platform::Host& host = platform::GetHost();
    RunPreActionStep(doc);
    if (doc.objects.empty()) {
        host.MessageBox(kNoObjectsText, kObjectErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    const int k = doc.selectedObject;
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) {
        host.MessageBox(kNoSelectionText, kObjectErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    const std::uint16_t g = doc.objects[static_cast<std::size_t>(k)]->parentGroup;
    if (g != 0 && g < doc.groups.size() && !doc.groups[g]->members.empty() && doc.groups[g]->members[0] == k) {
        host.MessageBox(kFrameDeleteText, kGroupErrorCaption, platform::Buttons::Ok, platform::Icon::Warning);
        return;
    }
    if (host.MessageBox(kReallyDeleteText, kReallyCaption, platform::Buttons::YesNo, platform::Icon::Error) !=
        platform::Answer::Yes)
        return;
    doc.DeleteObject(k);
    doc.SetModifiedFlag();
    doc.selectedObject = -1;
    doc.Redraw();
}
