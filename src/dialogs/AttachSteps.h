// The steps both attachment windows share: the group they move into (that
// of the object now selected in a model view, the root when none is), the
// user's confirmation, and the status text and redraw after the move.
#pragma once

#include <string>

class CKovDoc;

inline constexpr const char* kAttachConfirmCaption = "Confirm Attachment";

// Asks whether to move from group own into the selected object's group;
// detaching is the question's first line ("Detach from 'Arm'"). The target
// group, or -1 when the user says No.
int ConfirmAttachTarget(CKovDoc& doc, int own, const std::string& detaching);
// The status text (moved, then " attached to Group '<name>'" or " is not
// attached to any group."), nothing selected, the tree resolved and redrawn.
void FinishAttach(CKovDoc& doc, std::string moved, int target);
