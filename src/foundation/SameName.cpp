#include "foundation/SameName.h"

#include <cstddef>

namespace {

// ASCII folding only, so the result does not follow the process locale.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Skips blanks from position i; true when a character is left.
bool NextNonBlank(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i < s.size();
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t k = 0;
    for (;;) {
        const bool moreA = NextNonBlank(a, i);
        const bool moreB = NextNonBlank(b, k);
        if (!moreA || !moreB) return moreA == moreB;
        if (Fold(a[i]) != Fold(b[k])) return false;
        ++i;
        ++k;
    }
}
