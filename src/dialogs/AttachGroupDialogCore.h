// The window that moves every object of one group but its frame into the
// group of the object then selected in a model view (the root when none is
// selected), each keeping its world pose, once the user confirms. The group
// is held by its serial, so deleting other groups leaves the window on it.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/AttachSteps.h"

class CKovDoc;

class AttachGroupDialogCore {
public:
    static constexpr const char* kConfirmCaption = kAttachConfirmCaption;
    static constexpr const char* kTexts[3] = {"Select the group you want to attach", "all the objects in this group to.",
                                              "When selected, press Attach."};

    AttachGroupDialogCore(CKovDoc& doc, int group);

    const std::string& GroupName() const { return name_; }
    // The group's present index, -1 once it is gone.
    int GroupIndex() const;
    // Asks and attaches; true when the window is to close.
    bool Attach();

    void Detach() { doc_ = nullptr; }

private:
    CKovDoc* doc_;
    std::uint64_t group_;
    std::string name_;
};
