// The attachment window of one object: "Attach" moves the object into the
// group of the object then selected in a model view (the root when none is
// selected), keeping its world pose, once the user confirms. The object is
// held by its serial, so deleting other objects leaves the window on it.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/AttachSteps.h"

class CKovDoc;

class AttachObjectDialogCore {
public:
    static constexpr const char* kConfirmCaption = kAttachConfirmCaption;
    static constexpr const char* kPromptText = "Select parent group then hit Attach.";

    AttachObjectDialogCore(CKovDoc& doc, int object);

    // The object's present index, -1 once it is gone.
    int ObjectIndex() const;
    // Asks and attaches; true when the window is to close (a confirmed
    // choice, or the object is gone), false to stay open.
    bool Attach();

    void Detach() { doc_ = nullptr; }

private:
    CKovDoc* doc_;
    std::uint64_t object_;
};
