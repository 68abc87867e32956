// The words of a whole text file, read as a stream of numbers separated by
// any white space (line ends included), with a way to drop the rest of the
// current line. Readers of the plain-text step and data files use it; the
// file is read at once, so a caller that refuses a damaged file has changed
// nothing yet.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TextTokens {
public:
    enum class Result { Ok, End, NotANumber };

    // Reads every line of the file; false when it cannot be opened.
    bool Open(const std::string& path);
    // From a text in memory.
    void SetText(const std::string& text);

    // The next word as a number (decimal integer or finite float). End when
    // no word is left; NotANumber when the word is not one (it is consumed).
    Result NextInt(int& value);
    Result NextFloat(float& value);
    // Drops what is left of the line of the last word read.
    void SkipLine();

private:
    // The next word, or false at the end of the text.
    bool NextWord(std::string& word);

    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
};
