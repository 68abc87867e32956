// The key word the program editor's help looks up: the first word of the
// selection, or the word of letters, digits and '_' around the caret.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// At most this many characters of the caret's line are looked at.
inline constexpr std::size_t kPadHelpLineLength = 300;

// The first whitespace-delimited word of a selection.
std::string HelpKeyFromSelection(std::string_view selection);

// The word that holds the character at the caret (column counted from the
// line's start); empty when that character is not a letter, digit or '_',
// or the caret is at the line's end.
std::string HelpKeyAtCaret(std::string_view line, std::size_t caret);
