// Numbers as text, independent of the process locale. Every number the
// system writes into a file, a status text or a field, and every number it
// reads back, goes through these helpers, so a comma-decimal locale never
// turns 1.5 into "1,5" or stops "1.5" from being read.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

// printf of the format and arguments, always with '.' as the decimal point
// and no digit grouping.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, std::va_list args) __attribute__((format(printf, 1, 0)));

// sscanf of the text with the format, with the same locale independence:
// reads the numbers the format asks for from the start of the text and
// ignores whatever follows the last conversion. Returns the number of
// values stored (0 or more), or -1 when the text ended before the first one.
int Scan(const char* text, const char* fmt, ...) __attribute__((format(scanf, 2, 3)));

// Whole-text parsers for fields and words: blanks (spaces, tabs, line ends)
// around the number are allowed, a leading '+' too; anything else, an empty
// text, or a value out of the type's range gives false and leaves the value
// untouched. Floats and doubles take the decimal and exponent forms and only
// finite values ("inf" and "nan" are refused, so they never reach a model);
// integers are decimal.
bool ParseDouble(std::string_view text, double& value);
bool ParseFloat(std::string_view text, float& value);
bool ParseInt(std::string_view text, int& value);

// Makes the calling thread use the "C" locale for as long as it lives, for
// the rare code that must call a locale-sensitive C function itself.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    void* previous_;  // the thread's locale_t before the scope
};

}  // namespace platform
