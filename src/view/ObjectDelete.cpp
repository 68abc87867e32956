#include "view/ObjectDelete.h"

#include "document/CKovDoc.h"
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
