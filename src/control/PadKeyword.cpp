/*
 * Cuts the help key out of editor text by moving a begin and an end index over the characters. A
 * result is empty when no word is found.
 */
#include "control/PadKeyword.h"

namespace {

// Letters and digits of the C locale, whatever the user's locale.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string HelpKeyFromSelection(std::string_view selection) {
    std::size_t begin = 0;
    while (begin < selection.size() && IsSpace(selection[begin])) ++begin;
    std::size_t end = begin;
    while (end < selection.size() && !IsSpace(selection[end])) ++end;
    return std::string(selection.substr(begin, end - begin));
}

// With the caret at column 7 of "jump [top]", the scan runs back to 6 and forward to 9 and gives
// "top". A word crossing the length limit is cut there.
std::string HelpKeyAtCaret(std::string_view line, std::size_t caret) {
    if (line.size() > kPadHelpLineLength) line = line.substr(0, kPadHelpLineLength);
    if (caret >= line.size() || !IsWordChar(line[caret])) return {};
    std::size_t begin = caret;
    while (begin > 0 && IsWordChar(line[begin - 1])) --begin;
    std::size_t end = caret;
    while (end < line.size() && IsWordChar(line[end])) ++end;
    return std::string(line.substr(begin, end - begin));
}
