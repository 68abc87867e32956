/*
 * Formats, scans and parses numbers without regard to the process locale. Formatting and scanning
 * switch the calling thread to the "C" locale through a scope object and leave the work to the C
 * library. The whole-text parsers need no switch, because std::from_chars ignores locales; they
 * share one template that trims, converts and checks before it stores.
 */
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <system_error>
#include <type_traits>

namespace platform {

namespace {

// Made once and never freed; newlocale of "C" cannot really fail, and if it
// did, uselocale(0) below would only query and change nothing.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text without surrounding blanks and one leading '+', or false when
// nothing is left to parse.
bool Trim(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so "+5" must become "5" here; "++5" keeps
    // one plus and fails in the conversion.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-1" is not a number.
        if (!text.empty() && text.front() == '-') return false;
    }
    return !text.empty();
}

template <typename T>
bool ParseWhole(std::string_view text, T& value) {
    if (!Trim(text)) return false;
    T parsed{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // Comparing ptr with end refuses trailing text: "12x" converts to 12 but stops at the x.
    if (ec != std::errc() || ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(parsed)) return false;
    }
    value = parsed;
    return true;
}

}  // namespace

CLocaleScope::CLocaleScope() : previous_(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope() { uselocale(static_cast<locale_t>(previous_)); }

std::string FormatV(const char* fmt, std::va_list args) {
    CLocaleScope scope;
    char small[256];
    std::va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, and both ways out
    // must end it.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    // n leaves out the terminator, so 255 characters still fit in the buffer while 256 need the
    // second pass.
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else {
        out.resize(static_cast<std::size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    }
    va_end(again);
    return out;
}

std::string Format(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::string out = FormatV(fmt, args);
    va_end(args);
    return out;
}

int Scan(const char* text, const char* fmt, ...) {
    CLocaleScope scope;
    std::va_list args;
    va_start(args, fmt);
    const int n = std::vsscanf(text, fmt, args);
    va_end(args);
    return n;
}

bool ParseDouble(std::string_view text, double& value) { return ParseWhole(text, value); }

bool ParseFloat(std::string_view text, float& value) { return ParseWhole(text, value); }

bool ParseInt(std::string_view text, int& value) { return ParseWhole(text, value); }

}  // namespace platform
