#include "shapes/NumberReader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/TextFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the number text [begin, end), which a float cannot hold, is too
// small for one rather than too large.
bool Underflows(const char* begin, const char* end) {
    double wide = 0.0;
    const auto result = std::from_chars(begin, end, wide, std::chars_format::general);
    if (result.ec == std::errc()) return std::fabs(wide) < 1.0;
    // Beyond a double too: the sign of the exponent tells.
    for (const char* p = begin; p + 1 < end; ++p)
        if (*p == 'e' || *p == 'E') return p[1] == '-';
    return false;
}

}  // namespace

bool NumberReader::Open(const std::string& path) {
    text_.clear();
    pos_ = 0;
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Read)) return false;
    std::string line;
    while (file.ReadString(line)) {
        text_ += line;
        text_ += '\n';
    }
    file.Close();
    return true;
}

void NumberReader::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool NumberReader::Integer(long long& value) {
    SkipBlanks();
    std::size_t at = pos_;
    // A leading '+' is allowed before a digit (from_chars takes only '-').
    if (at + 1 < text_.size() && text_[at] == '+' && IsDigit(text_[at + 1])) ++at;
    const char* begin = text_.data() + at;
    const char* end = text_.data() + text_.size();
    long long parsed = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, parsed);
    if (ec != std::errc()) return false;
    value = parsed;
    pos_ = static_cast<std::size_t>(ptr - text_.data());
    return true;
}

bool NumberReader::Float(float& value) {
    SkipBlanks();
    std::size_t at = pos_;
    if (at + 1 < text_.size() && text_[at] == '+' && (IsDigit(text_[at + 1]) || text_[at + 1] == '.')) ++at;
    const char* begin = text_.data() + at;
    const char* end = text_.data() + text_.size();
    float parsed = 0.0f;
    auto [ptr, ec] = std::from_chars(begin, end, parsed, std::chars_format::general);
    // A value too small for a float reads as 0; one too large is no number.
    if (ec == std::errc::result_out_of_range && Underflows(begin, ptr)) {
        parsed = 0.0f;
        ec = std::errc();
    }
    // "inf" and "nan" parse, but are no coordinates.
    if (ec != std::errc() || !std::isfinite(parsed)) return false;
    value = parsed;
    pos_ = static_cast<std::size_t>(ptr - text_.data());
    return true;
}

void NumberReader::SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size()) ++pos_;
}
