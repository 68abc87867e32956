/*
 * Picks single fields out of a newline-separated description and tests path endings, working on
 * the text alone without touching the disk.
 */
#include "app/DocString.h"

#include <cctype>

std::string GetDocStringField(const std::string& docString, DocStringIndex index) {
    std::size_t start = 0;
    // Each round skips one field. For "\nVelmor\nVelmor", index 1 moves start to 1, the next
    // newline is at 7, and the six characters between are returned.
    for (int i = 0; i < static_cast<int>(index); ++i) {
        std::size_t nl = docString.find('\n', start);
        if (nl == std::string::npos) return {};
        start = nl + 1;
    }
    std::size_t end = docString.find('\n', start);
    return docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool HasExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || path.size() <= extension.size()) return false;
    std::size_t offset = path.size() - extension.size();
    if (path[offset - 1] == '/') return false;  // ".kov" alone is a hidden file's name, not an extension
    for (std::size_t i = 0; i < extension.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can have, hence
        // the casts.
        if (std::tolower(static_cast<unsigned char>(path[offset + i])) !=
            std::tolower(static_cast<unsigned char>(extension[i])))
            return false;
    }
    return true;
}
