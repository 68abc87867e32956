// Creating, editing and copying objects from the model window: every New
// command appends a shape with its defaults and places it in the group of
// the selected object (the root when nothing is selected), then opens its
// editor; Modify opens the selected object's editor; Copy copies it and
// opens the copy's editor. They act on one document and reach the desktop
// only through the host and the shapes' editor hook, so they run headless.
#pragma once

#include <string>
#include <string_view>

class CKovDoc;

inline constexpr const char* kNoGroupSelectedText = "No Group is selected.\nObject Placed in WORLD frame.";
inline constexpr const char* kObjectAttachmentCaption = "Object Attachment";
inline constexpr const char* kCopyNoSelectionText = "No Object is selected.";
inline constexpr const char* kCopyErrorCaption = "Copy Error";

// The steps after object k was appended: rebuilt, attached, the model marked
// and redrawn, its editor opened. Returns the status text ("New Object, k"
// and the group it joined), or "" when k names no object.
std::string PlaceNewObject(CKovDoc& doc, int k);
// Appends a new shape of the catalogue class with its defaults; its index,
// or -1 for a class the catalogue lacks.
int AppendNewShape(CKovDoc& doc, std::string_view className);
// Object/Modify and Object/Copy on the selected object.
void ObjectModify(CKovDoc& doc);
void ObjectCopy(CKovDoc& doc);
