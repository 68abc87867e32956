#include "dialogs/FileFilter.h"

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> FileDialogFilters(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(Trim(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(Trim(part));
    std::vector<std::string> entries;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string name = parts[i];
        std::string patterns = parts[i + 1];
        if (name.empty() || patterns.empty()) break;
        if (patterns.front() == '(' && patterns.back() == ')') patterns = Trim(patterns.substr(1, patterns.size() - 2));
        if (patterns == "*.*") patterns = "*";
        const auto open = name.find('(');
        if (open != std::string::npos) name = Trim(name.substr(0, open));
        entries.push_back(name + " (" + patterns + ")");
    }
    return entries;
}
