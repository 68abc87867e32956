/*
 * Splits the classic filter string at each '|' into trimmed parts, then takes them two at a time
 * as description and patterns. Patterns normalizes the second half, and the description's own
 * bracket is replaced by the result.
 */
#include "dialogs/FileFilter.h"

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "(*.*)" and "*.*" alike give "*"; patterns are separated by ';' or blanks.
std::string Patterns(std::string text) {
    // Only one enclosing pair of brackets is taken off, so "(*.*)" reads as "*.*".
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
    std::string out;
    std::string word;
    auto flush = [&] {
        // Empty words are dropped, so "*.dxf; *.dwg" gives "*.dxf *.dwg" with a single blank.
        if (word.empty()) return;
        if (word == "*.*") word = "*";
        if (!out.empty()) out += ' ';
        out += word;
        word.clear();
    };
    for (char c : text) {
        if (c == ';' || c == ' ' || c == '\t') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

}  // namespace

std::vector<std::string> FileDialogFilters(const std::string& classic) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : classic) {
        if (c == '|') {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    // The text after the last '|' is a part too: "A | *.a ||" gives "A", "*.a" and two empty
    // parts, and the first empty one ends the loop below.
    parts.push_back(Trim(part));
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // the closing "||"
        std::string description = parts[i];
        const std::string patterns = Patterns(parts[i + 1]);
        // The description names its own patterns in brackets; the dialog
        // matches by the bracketed text, so it is rewritten from the pattern half.
        const auto open = description.rfind('(');
        // Searching from the end keeps earlier brackets: "Part (old) (*.prt)" becomes "Part
        // (old)".
        if (open != std::string::npos && description.back() == ')') description = Trim(description.substr(0, open));
        filters.push_back(description + " (" + (patterns.empty() ? "*" : patterns) + ")");
    }
    return filters;
}
