// The Object menu's commands that act on the selected object or on every
// object of a model: showing and hiding, the solid or wire-frame drawing,
// and the check before the attachment window opens. Each reports through
// the host and redraws the document's views itself.
#pragma once

#include "view/CommandSteps.h"

class CKovDoc;

inline constexpr const char* kFrameAttachText =
    "The selected object is a Group coordinate\nframe.  Its attachment may not change.";
inline constexpr const char* kAllDisplayedText = "All Objects are now displayed!";

// True when object k is the frame (member 0) of a group other than the root.
bool IsGroupFrame(const CKovDoc& doc, int k);

// Hides a shown selected object, shows a hidden one, and says which in the
// status bar; the selection is cleared.
void ObjectHideShow(CKovDoc& doc);
// Shows every object; the selection stays.
void ObjectDisplayAll(CKovDoc& doc);
// The selected object between solid and wire frame; the model is marked modified.
void ObjectTransparentToggle(CKovDoc& doc);
// The object whose attachment window is to open: the selected one, unless
// there is none or it is a group's frame (refused with a message); -1 then.
// On success the selection is cleared.
int ObjectToAttach(CKovDoc& doc);
