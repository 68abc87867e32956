#include "dialogs/AttachGroupDialogCore.h"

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
    if (g <= 0) return true;
    CKovDoc& doc = *doc_;
    platform::Host& host = platform::GetHost();
    auto groupName = [&doc](int i) { return doc.groups[static_cast<std::size_t>(i)]->name; };
    name_ = groupName(g);

    std::string text;
    int target = 0;
    const int s = doc.selectedObject;
    if (s < 0 || static_cast<std::size_t>(s) >= doc.objects.size()) {
        text = "No Object selected.\nObject will be attached to WORLD.";
    } else {
        target = doc.objects[static_cast<std::size_t>(s)]->parentGroup;
        if (target == g)
            text = "Origional Parent group selected.\nNo changes will be made.";
        else
            text = "Detach all objects from '" + name_ + "'\nand Attach to '" + groupName(target) + "'";
    }
    text += "\nAre you sure?";
    if (host.MessageBox(text, kConfirmCaption, platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return false;
    // Into the group itself: nothing to change.
    if (target == g) return true;

    doc.AttachGroupObjects(g, target);
    std::string status = "Group " + name_ + " objects ";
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
