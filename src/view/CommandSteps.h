// The steps the model window's commands share: the selection requirement,
// the clearing of the selection after an edit, the selected object's group
// and the pre-action step that keeps a recovery copy of the model before a
// command changes it. They act on one document and reach the desktop only
// through the host, so the commands built on them run headless.
#pragma once

#include <cstdint>
#include <string>

class CKovDoc;

inline constexpr const char* kAutoSavedText = "Model Auto-Saved before action.";
inline constexpr const char* kNoObjectsText = "No Objects exist!";
inline constexpr const char* kObjectErrorCaption = "Object Error";
inline constexpr const char* kNoSelectionText = "No Object is selected!  You\nmust pick an object!\nDouble-Click...";
inline constexpr const char* kGroupErrorCaption = "Group Error";
inline constexpr const char* kReallyCaption = "Really?";

// The folder the pre-action step keeps its recovery copies in; empty (the
// default) keeps none. The application sets it at start-up.
void SetRecoveryFolder(const std::string& folder);
const std::string& RecoveryFolder();
// The recovery copy of a document: the folder, then the title with every
// character that cannot stand in a file name replaced, then ".kov".
std::string RecoveryCopyPath(const CKovDoc& doc);

// The step before an action that changes the model: a recovery copy of the
// model is written, and only when that worked the status bar says so. A
// failed copy claims nothing and never stops the command.
void RunPreActionStep(CKovDoc& doc);

// True when an object is selected; otherwise the "Object Error" warning is
// shown and false returned.
bool RequireSelection(CKovDoc& doc);
// Nothing selected, then every view redraws.
void DeselectAndRedraw(CKovDoc& doc);
// The group of the selected object (0, the root, when none is selected).
std::uint16_t SelectedGroup(const CKovDoc& doc);
// A warning box with the text and caption.
void ShowWarning(const char* text, const char* caption);
// The "Really?" question (Yes/No, stop icon); true on Yes.
bool AskReally(const char* text);
