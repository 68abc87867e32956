// Deleting the selected object of a model, as the Object menu and the Delete
// key of a model view do it: a group's frame is never deleted, and the user
// confirms every deletion. Nor is the path an open tracker is drawing.
#pragma once

#include "view/CommandSteps.h"

class CKovDoc;

inline constexpr const char* kFrameDeleteText =
    "The selected object is a Group coordinate\nframe and may not be deleted.  Either delete the group or try "
    "hiding the frame instead.";
inline constexpr const char* kTrackPathDeleteText =
    "This Object is currently being used to\ntrack a group.  Hit Clear on the track dialog.";
inline constexpr const char* kTrackErrorCaption = "Track Error";
inline constexpr const char* kReallyDeleteText = "Are you sure you want to DELETE\nthe selected object?";

// Asks and deletes the selected object; on deletion the model is marked
// modified, nothing is selected and every view redraws.
void ObjectDelete(CKovDoc& doc);
