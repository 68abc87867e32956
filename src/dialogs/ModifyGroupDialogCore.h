// The group editor's logic: the group's name, its parent and its pose
// relative to the parent, kept for one group of one document. The group is
// held by its serial, so deleting other groups never makes the editor act
// on the wrong one; once the group is gone every action does nothing.
// Every action first takes the typed name (at most 25 characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Transform.h"

class CKovDoc;

class ModifyGroupDialogCore {
public:
    static constexpr std::size_t kMaxNameLength = 25;
    static constexpr const char* kAttachCaption = "Group Attachment";
    static constexpr const char* kTransformTitle = "Group Relative To Parent";
    static constexpr const char* kBranchParentText =
        "The selected object's group is this group or lies below it.\nNo changes will be made.";

    explicit ModifyGroupDialogCore(CKovDoc& doc) : doc_(&doc) {}

    // Loads index, name, parent and the relative pose of group g; false when
    // g names no group.
    bool LoadGroup(int g);
    // The group's present index, -1 once it is gone (or none was loaded).
    int GroupIndex() const;

    std::string name;
    std::string parentName;
    int parentIndex = 0;
    Transform pose;  // relative to the parent, as loaded or last received

    // The typed name renames the group at once; false (after the prompt)
    // when it is too long.
    bool Rename(const std::string& typedName);
    // Enter: rename, then the pose becomes the group's relative transform
    // and the tree is resolved and redrawn. The window stays open.
    void Apply(const std::string& typedName);
    // The transform window's Update: its pose becomes ours, then Apply.
    void TakePose(const Transform& fromWindow, const std::string& typedName);
    // Attaches the group to the selected object's group (the root when none
    // is selected or the object is in the root) after the user's Yes; the
    // group keeps its world pose and the editor takes its new relative pose.
    // The group itself or a group below it is refused with a message.
    void SelectParent(const std::string& typedName);
    // After the peripheral binding window: the tree is resolved and redrawn.
    void AfterPeripheral();

    // Forgets the document: nothing is done from here on.
    void Detach() { doc_ = nullptr; }
    CKovDoc* Document() const { return doc_; }

private:
    // The group, when the document and the group are both still there.
    bool Current(int& g) const;

    CKovDoc* doc_;
    std::uint64_t group_ = 0;
};
