// File-dialog filters written the classic way, "DXF File (*.dxf) | *.dxf |
// All Files (*.*) | *.* ||": pairs of a description and a pattern split by
// '|'. Converted here to the entries a desktop file dialog shows, one per
// pair ("DXF File (*.dxf)"), with the patterns in the description's brackets
// taken from the pattern half; "*.*" matches every file, so it becomes "*".
#pragma once

#include <string>
#include <vector>

std::vector<std::string> FileDialogFilters(const std::string& classic);
