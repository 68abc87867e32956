// The statements that change the work cell while a program runs: they
// re-parent, show and hide groups, set and read group poses, mount the view
// camera on a group, fade the colours and leave frame markers. Groups are
// found by name through the document.

#include <cstdint>
#include <memory>
#include <string>

#include "control/Language.h"
#include "control/ModelViewTarget.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/NumberText.h"

namespace {

// The colour of a frame marker: red 0, green 250, blue 0.
constexpr std::uint32_t kMarkColour = 64000;

// The rotation and the translation: the twelve elements of the upper rows.
void CopyPose(const Transform& from, Transform& to) {
    // Only these twelve elements are written; whatever else the target Transform holds stays as it
    // was.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) to.m[r][c] = from.m[r][c];
}

}  // namespace

void Language::DoAttach(const std::string&) {
    std::string group, parent;
    Next(group);
    ShowMessage(group);
    Next(parent);
    CKovDoc* doc = Document();
    // A missing document and a refused attachment end in the same message. Neither sets the error
    // flag here.
    if (doc != nullptr && doc->AttachGroupByName(group, parent))
        ShowMessage(platform::Format("Group %s attached to %s", group.c_str(), parent.c_str()));
    else
        ShowMessage("Group Attachment Failed!");
}

void Language::DoViewGroup(const std::string&) {
    std::string group;
    Next(group);
    CKovDoc* doc = Document();
    // A negative index stands for no group. It is still passed on to the view, so naming no known
    // group detaches the viewer, and the message below follows the sign of the same index.
    const std::int32_t index = doc != nullptr ? doc->FindGroup(group) : -1;
    ModelViewTarget* target = activeModelView ? activeModelView() : nullptr;
    if (target == nullptr) return;
    target->SetViewerGroup(index);
    target->RenderNow();
    if (index >= 0)
        ShowMessage(platform::Format("Viewer attached to Group %s", group.c_str()));
    else
        ShowMessage("Viewer DETACED from group.");
}

void Language::DoShow(const std::string&) {
    std::string group, value;
    Next(group);
    ShowMessage(group);
    Next(value);
    // A word without a leading number reads as 0, so "off" hides the group. Numbers other than 0
    // and 1, such as 2, end the statement with no change and no further message.
    const std::int32_t show = ToInt(value);
    if (show != 0 && show != 1) return;
    CKovDoc* doc = Document();
    if (doc != nullptr && doc->ShowGroupByName(group, static_cast<std::uint8_t>(show)))
        ShowMessage(platform::Format("Group %s, %s.", group.c_str(), show == 1 ? "Shown" : "Hidden"));
    else
        ShowMessage("Group Show/Hide Failed!");
}

void Language::DoSetGroupTrans(const std::string&) {
    std::string group, name;
    Next(group);
    Next(name);
    Transform pose;
    // GetTransform has already shown its message when it fails, so the statement just ends.
    if (!GetTransform(name, pose)) return;
    // A pose whose computation overflowed never reaches the model.
    if (!pose.IsFinite()) {
        Error(name + ":  Transform is not finite!", "Syntax Error", platform::Icon::Error);
        return;
    }
    CKovDoc* doc = Document();
    if (doc == nullptr || !doc->SetGroupRelativeTransform(group, pose))
        Error(group + ":  Unknown group!", "Syntax Error", platform::Icon::Error);
}

// Shared body of the two statements that read a group's pose; world picks the pose relative to the
// world instead of the group's relative one. The group is looked up first, so an unknown group
// never creates or changes a variable.
void Language::CopyGroupTransform(bool world) {
    std::string group, name;
    Next(group);
    Next(name);
    CKovDoc* doc = Document();
    Transform copy;
    const bool found = doc != nullptr && (world ? doc->GetGroupWorldTransform(group, copy)
                                                : doc->GetGroupRelativeTransform(group, copy));
    if (!found) {
        Error(group + ":  Unknown group!", "Syntax Error", platform::Icon::Error);
        return;
    }
    void* address = nullptr;
    switch (LookupKind(name, &address)) {
        // A name not yet in use is defined as a new transform, whose ownership passes to the name
        // table.
        case kSymbolUndefined: {
            auto transform = std::make_unique<Transform>();
            CopyPose(copy, *transform);
            DefineTransform(name, std::move(transform));
            break;
        }
        case kSymbolTransform:
        // An existing transform or setting is overwritten in place through the address from
        // LookupKind, so it keeps its table entry. Names of other kinds are refused and keep their
        // value.
        case kSymbolTransformSetting: CopyPose(copy, *static_cast<Transform*>(address)); break;
        default:
            Error(name + ":  Variable already defined\nother than transform.", "Variable Definition",
                  platform::Icon::Error);
    }
}

void Language::DoGetGroupTrans(const std::string&) { CopyGroupTransform(false); }

void Language::DoGetGroupTransWorld(const std::string&) { CopyGroupTransform(true); }

void Language::DoFade(const std::string&) {
    std::string steps, target;
    Next(steps);
    Next(target);
    std::int32_t n = ToInt(steps);
    // A negative step count becomes 1, so -5 fades in one step; 0 is passed on unchanged.
    if (n < 0) n = 1;
    if (CKovDoc* doc = Document()) doc->Fade(n, ToFloat(target));
}

void Language::DoMark(const std::string&) {
    std::string name;
    Next(name);
    void* address = nullptr;
    // The name is read before sMarkMode is checked, so the statement uses up its word even while
    // marking is off. A name that is not a transform variable is passed over without a message,
    // and that includes transform settings, which have a kind of their own.
    if (LookupKind(name, &address) != kSymbolTransform || sMarkMode == 0) return;
    if (CKovDoc* doc = Document())
        doc->AddFrameObject(*static_cast<const Transform*>(address), kMarkColour, Vector(1.0f, 1.0f, 5.0f));
}
