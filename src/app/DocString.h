// The description of a document kind, one text of fields separated by
// "\n": window title, document name, File New name, filter name, filter
// extension, file type id and file type name. The model kind's reads
// "\nVelmor\nVelmor\nArmivo Files (*.kov)\n.kov\nVelmor.Document\nArmivo Document".
#pragma once

#include <string>

enum class DocStringIndex {
    WindowTitle = 0,
    DocName = 1,
    FileNewName = 2,
    FilterName = 3,
    FilterExt = 4,
    RegFileTypeId = 5,
    RegFileTypeName = 6,
};

// The field, or "" when the text has fewer fields.
std::string GetDocStringField(const std::string& docString, DocStringIndex index);

// True when the path ends in the extension (".kov"), letters compared
// without regard to case, so files named on other systems match too. An
// empty extension matches nothing.
bool HasExtension(const std::string& path, const std::string& extension);
