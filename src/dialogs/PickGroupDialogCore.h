// The group picker's list: one line per group of the document, "(index)
// name", in group order; a chosen line is the group of that index.
#pragma once

#include <string>
#include <vector>

class CKovDoc;

class PickGroupDialogCore {
public:
    static std::vector<std::string> Lines(const CKovDoc& doc);
    // The group of the chosen line, -1 for none (row -1 or past the end).
    static int Picked(const CKovDoc& doc, int row);
};
