/*
 * Edits one group's name, pose and parent. The group is remembered by serial, and Current looks up
 * its index anew for each action, so edits to the list in between do no harm and a deleted group
 * is left alone. Apply and SelectParent both go through Rename first, change the group, then call
 * ResolveGroupTable before redrawing. LoadGroup must have succeeded once for there to be a group
 * to act on.
 */
#include "dialogs/ModifyGroupDialogCore.h"

#include "dialogs/FieldExchange.h"
#include "dialogs/ModelHandles.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"

namespace {

const std::string& GroupName(const CKovDoc& doc, int g) {
    // The function returns a reference, so the empty name for a bad index has to outlive the call.
    static const std::string none;
    return g >= 0 && static_cast<std::size_t>(g) < doc.groups.size() ? doc.groups[static_cast<std::size_t>(g)]->name
                                                                      : none;
}

// Whether group p is g or lies below g (by the parent indices); a chain that
// loops already counts as below, so no new loop can be made through it.
bool IsSelfOrBelow(const CKovDoc& doc, int p, int g) {
    // Walks up from p. With parents 3 to 2 to 1 to 0, group 3 lies below 1 (3, 2, 1 matches), but
    // 1 does not lie below 3 (1, then 0 ends the walk). A chain without a loop ends within this
    // many steps.
    for (std::size_t steps = 0; steps <= doc.groups.size(); ++steps) {
        if (p == g) return true;
        if (p <= 0 || static_cast<std::size_t>(p) >= doc.groups.size()) return false;
        p = doc.groups[static_cast<std::size_t>(p)]->parent;
    }
    return true;
}

}  // namespace

bool ModifyGroupDialogCore::LoadGroup(int g) {
    if (doc_ == nullptr || g < 0 || static_cast<std::size_t>(g) >= doc_->groups.size()) return false;
    const Group& group = *doc_->groups[static_cast<std::size_t>(g)];
    group_ = group.serial;
    name = group.name;
    parentIndex = group.parent;
    parentName = GroupName(*doc_, parentIndex);
    pose = group.relativeTransform;
    return true;
}

int ModifyGroupDialogCore::GroupIndex() const { return doc_ ? GroupIndexOf(*doc_, group_) : -1; }

bool ModifyGroupDialogCore::Current(int& g) const {
    // Leaves -1 in g when the group is gone, so g may be used as an index after a true result
    // alone.
    g = GroupIndex();
    return g >= 0;
}

bool ModifyGroupDialogCore::Rename(const std::string& typedName) {
    FieldExchange exchange;
    // A name that does not read stops the caller before it touches the group.
    if (!exchange.ReadString(typedName, name, kMaxNameLength)) return false;
    int g = 0;
    if (Current(g)) doc_->groups[static_cast<std::size_t>(g)]->name = name;
    // True even when the group no longer exists, which is why callers test Current themselves.
    return true;
}

void ModifyGroupDialogCore::Apply(const std::string& typedName) {
    if (!Rename(typedName)) return;
    int g = 0;
    if (!Current(g)) return;
    Group& group = *doc_->groups[static_cast<std::size_t>(g)];
    group.relativeTransform = pose;
    group.changed = 1;
    doc_->ResolveGroupTable();
    doc_->Redraw(nullptr, 0, nullptr);
}

void ModifyGroupDialogCore::TakePose(const Transform& fromWindow, const std::string& typedName) {
    // The pose must be set before Apply, which copies it into the group.
    pose = fromWindow;
    Apply(typedName);
}

void ModifyGroupDialogCore::SelectParent(const std::string& typedName) {
    if (!Rename(typedName)) return;
    int g = 0;
    if (!Current(g)) return;
    CKovDoc& doc = *doc_;
    platform::Host& host = platform::GetHost();
    const int current = doc.groups[static_cast<std::size_t>(g)]->parent;

    std::string text;
    // Parent 0 means no parent, and the two branches without a usable selection leave it so:
    // answering Yes there detaches the group.
    int parent = 0;
    const int k = doc.selectedObject;
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) {
        text = "No Parent Group selected.";
        text += "\nNo parent will be assigned.";
    } else if (const int selected = doc.objects[static_cast<std::size_t>(k)]->parentGroup; selected == 0) {
        text = "The selected object is not grouped";
        text += "\nNo parent will be assigned.";
    } else if (selected == current) {
        text = "Origional Parent group selected.\nNo changes will be made.";
        // Without this the parent would stay 0, and Yes would detach the group although the text
        // promises no change.
        parent = current;
    } else {
        // Attaching a group to itself or to one of its descendants would close a loop in the
        // parent chain, so this ends without asking.
        if (IsSelfOrBelow(doc, selected, g)) {
            host.MessageBox(kBranchParentText, kAttachCaption, platform::Buttons::Ok, platform::Icon::Warning);
            return;
        }
        text = "Detach from '" + GroupName(doc, current) + "' " + " and\nAttach to '" + GroupName(doc, selected) + "'";
        parent = selected;
    }
    text += "\nAre you sure?";
    if (host.MessageBox(text, kAttachCaption, platform::Buttons::YesNo, platform::Icon::Question) !=
        platform::Answer::Yes)
        return;

    doc.AttachGroup(g, parent);
    std::string status = "Group '" + name + "'";
    if (parent != 0)
        status += " attached to Group '" + GroupName(doc, parent) + "'";
    else
        status += " is not attached to any group.";
    host.SetStatusText(status);
    parentIndex = parent;
    parentName = GroupName(doc, parent);
    // The group kept its world pose, so its pose relative to the new parent
    // changed: a later Enter must not move it back to the old offset.
    pose = doc.groups[static_cast<std::size_t>(g)]->relativeTransform;
    // The selection served to pick the parent. Once cleared, a repeated call finds no selection
    // and offers to detach instead.
    doc.selectedObject = -1;
    doc.ResolveGroupTable();
    doc.Redraw(nullptr, 0, nullptr);
}

void ModifyGroupDialogCore::AfterPeripheral() {
    if (doc_ == nullptr) return;
    doc_->ResolveGroupTable();
    doc_->Redraw(nullptr, 0, nullptr);
}
