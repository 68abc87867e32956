/*
 * Holds a text as lines and walks it with a line and a column cursor. The number readers take one
 * word through NextWord and parse it; Open and SetText put the cursor back at the start. When Open
 * fails, the previous text and position stay in place.
 */
#include "motion_tools/TextTokens.h"

#include "platform/NumberText.h"
#include "platform/TextFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

bool TextTokens::Open(const std::string& path) {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Read)) return false;
    lines_.clear();
    std::string line;
    while (file.ReadString(line)) lines_.push_back(line);
    file.Close();
    line_ = 0;
    column_ = 0;
    return true;
}

void TextTokens::SetText(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    // A final line end adds no empty line: for "a\nb\n" start reaches 4, the size of the text, and
    // the loop ends with "a" and "b".
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size()) lines_.push_back(text.substr(start));
            break;
        }
        lines_.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    line_ = 0;
    column_ = 0;
}

bool TextTokens::NextWord(std::string& word) {
    while (line_ < lines_.size()) {
        const std::string& text = lines_[line_];
        while (column_ < text.size() && IsBlank(text[column_])) ++column_;
        if (column_ < text.size()) {
            const std::size_t start = column_;
            while (column_ < text.size() && !IsBlank(text[column_])) ++column_;
            word = text.substr(start, column_ - start);
            return true;
        }
        ++line_;
        column_ = 0;
    }
    return false;
}

TextTokens::Result TextTokens::NextInt(int& value) {
    std::string word;
    if (!NextWord(word)) return Result::End;
    return platform::ParseInt(word, value) ? Result::Ok : Result::NotANumber;
}

TextTokens::Result TextTokens::NextFloat(float& value) {
    std::string word;
    if (!NextWord(word)) return Result::End;
    return platform::ParseFloat(word, value) ? Result::Ok : Result::NotANumber;
}

// NextWord stops just behind the word and stays on its line. Even after the last word of a line,
// this therefore steps over that line and not the following one.
void TextTokens::SkipLine() {
    if (line_ < lines_.size()) {
        ++line_;
        column_ = 0;
    }
}
