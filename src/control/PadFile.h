// Reading and writing a control program's text. Reading takes the file's
// bytes as they are, except that CR LF line ends become LF and the last line
// end is not part of the text; writing puts the text out byte for byte with
// a line end after the last line, through a temporary file that replaces the
// target only when every write succeeded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Larger files are refused.
inline constexpr std::size_t kPadMaxFileBytes = 1048575;

enum class PadReadResult { Ok, CannotOpen, TooLarge };

PadReadResult ReadPadFile(const std::string& path, std::string& text);
// False when the file could not be written; the target is then untouched.
bool WritePadFile(const std::string& path, std::string_view text);
