// The filter strings of the file dialogs, written as the entries of one text
// separated by '|' (a name, then its patterns, ending in "||"), turned into
// the entries a desktop file dialog takes: "Name (patterns)".
#pragma once

#include <string>
#include <vector>

// One entry per name-and-patterns pair: the name with its own parenthesised
// part replaced by the patterns, "*.*" read as every file ("*"). Blanks
// around the parts are dropped; a name without patterns is left out.
std::vector<std::string> FileDialogFilters(const std::string& filter);
