#include "dialogs/AttachObjectDialogCore.h"

#include "dialogs/ModelHandles.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

AttachObjectDialogCore::AttachObjectDialogCore(CKovDoc& doc, int object)
    : doc_(&doc), object_(ObjectSerial(doc, object)) {}

int AttachObjectDialogCore::ObjectIndex() const { return doc_ ? ObjectIndexOf(*doc_, object_) : -1; }

bool AttachObjectDialogCore::Attach() {
    if (doc_ == nullptr) return false;
    const int k = ObjectIndex();
    if (k < 0) return true;
    CKovDoc& doc = *doc_;
    platform::Host& host = platform::GetHost();
    auto groupName = [&doc](int g) { return doc.groups[static_cast<std::size_t>(g)]->name; };
    const int own = doc.objects[static_cast<std::size_t>(k)]->parentGroup;

    std::string text;
    int target = 0;
    const int s = doc.selectedObject;
    if (s < 0 || static_cast<std::size_t>(s) >= doc.objects.size()) {
        text = "No Object selected.\nObject will be attached to WORLD.";
    } else {
        target = doc.objects[static_cast<std::size_t>(s)]->parentGroup;
        if (target == own)
            text = "Origional Parent group selected.\nNo changes will be made.";
        else
            text = "Detach from '" + groupName(own) + "'\nand Attach to '" + groupName(target) + "'";
    }
    text += "\nAre you sure?";
    if (host.MessageBox(text, kConfirmCaption, platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return false;
    // Into its own group again: nothing to change.
    if (target == own) return true;

    doc.AttachObject(k, target);
    std::string status = "Object " + std::to_string(k);
    if (target != 0)
        status += " attached to Group '" + groupName(target) + "'";
    else
        status += " is not attached to any group.";
    host.SetStatusText(status);
    doc.selectedObject = -1;
    doc.ResolveGroupTable();
    doc.Redraw(nullptr, 0, nullptr);
    return true;
}
