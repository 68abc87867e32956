// Reading and writing a control program's text. Reading takes the file's
// bytes as they are, one character per byte, except that each line end (LF,
// CR LF or a lone CR) becomes LF and the last line end is not part of the
// text; the line ends themselves are kept aside, so writing puts every line
// back with the end it had and a file saved unedited keeps its bytes. Writing
// goes through a temporary file that replaces the target only when every
// write succeeded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Larger files are refused.
inline constexpr std::size_t kPadMaxFileBytes = 1048575;

enum class PadReadResult { Ok, CannotOpen, TooLarge };

// The line ends of a file as read.
struct PadLineEnds {
    enum End : unsigned char { Lf, CrLf, Cr };
    // The end of each line in order.
    std::vector<End> ends;
    // Whether the last line had an end; a new text gets one.
    bool lastLineEnded = true;

    // The end of line i: its own, or for lines the file did not have the
    // first line's (LF when the file had none).
    End Of(std::size_t line) const;
};

PadReadResult ReadPadFile(const std::string& path, std::string& text, PadLineEnds& ends);
PadReadResult ReadPadFile(const std::string& path, std::string& text);
// False when the file could not be written; the target is then untouched.
// Without recorded ends every line ends in LF.
bool WritePadFile(const std::string& path, std::string_view text, const PadLineEnds& ends);
bool WritePadFile(const std::string& path, std::string_view text);
// The bytes written for the text with those line ends.
std::string PadFileBytes(std::string_view text, const PadLineEnds& ends);
