// The headless steps of the model window's File commands that are more than
// a hand-over to the document: the backup copy beside the model file and
// the group an NBX export needs.
#pragma once

#include <string>

class CKovDoc;

inline constexpr const char* kBackedUpText = "File Backed-up!";
inline constexpr const char* kBackupNoFileText = "This model has no file yet.\nUse Save As first, then Backup.";
inline constexpr const char* kSelectGroupFirstText = "Please select a group first.\n";
inline constexpr const char* kImportText =
    "In order to import data, create a Custom Object\nand use the import functionality in the object's properties.";

// The file the backup of a model at path goes to: path + ".bak".
std::string BackupPath(const std::string& modelPath);
// Writes a copy of the whole model beside its file (in place of an older
// copy only once it is complete), leaving the document's own file, path and
// modified flag alone; only then "File Backed-up!" in the status bar. A model
// without a file, or a copy that could not be written, is told in a box.
bool BackupModel(CKovDoc& doc);
// The group of the selected object when it is not the root; otherwise the
// box asking for a group and -1.
int RequireSelectedGroup(CKovDoc& doc);
