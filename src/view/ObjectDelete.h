// Deleting the selected object of a model, as the Object menu and the Delete
// key of a model view do it: a group's frame is never deleted, and the user
// confirms every deletion.
#pragma once

class CKovDoc;

inline constexpr const char* kAutoSavedText = "Model Auto-Saved before action.";
inline constexpr const char* kNoObjectsText = "No Objects exist!";
inline constexpr const char* kObjectErrorCaption = "Object Error";
inline constexpr const char* kNoSelectionText = "No Object is selected!  You\nmust pick an object!\nDouble-Click...";
inline constexpr const char* kFrameDeleteText =
    "The selected object is a Group coordinate\nframe and may not be deleted.  Either delete the group or try "
    "hiding the frame instead.";
inline constexpr const char* kGroupErrorCaption = "Group Error";
inline constexpr const char* kReallyDeleteText = "Are you sure you want to DELETE\nthe selected object?";
inline constexpr const char* kReallyCaption = "Really?";

// The step before an action that changes the model: the automatic backup
// (which keeps no copy) reports itself in the status bar.
void RunPreActionStep(CKovDoc& doc);

// Asks and deletes the selected object; on deletion the model is marked
// modified, nothing is selected and every view redraws.
void ObjectDelete(CKovDoc& doc);
