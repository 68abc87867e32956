// A line-oriented text file, opened by name either for reading or for
// creating and writing. Reading accepts LF and CR LF line ends alike and
// hands every line end on as a single '\n'; writing puts the text out byte
// for byte, so writers end their lines with "\n".
// A file opened for writing is built beside its target and only replaces
// the target when Close finds every write succeeded, so a failed write
// never leaves a damaged or half-written file under the target's name.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class TextFile {
public:
    enum class Mode { Read, Write };

    TextFile() = default;
    // Closes the file (see Close).
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens the named file; false when it cannot be opened. Write creates the
    // file, or replaces an existing one on Close. Opening an open file first
    // closes it.
    bool Open(const std::string& fileName, Mode mode);
    bool IsOpen() const { return file_ != nullptr; }

    // The next line without its line end; false at the end of the file (a
    // last line without a line end is still a line).
    bool ReadString(std::string& line);
    // The next line with its line end ('\n'), at most size - 1 characters and
    // always NUL-terminated; a longer line comes in pieces on the following
    // calls. Null at the end of the file, or when size leaves no room for a
    // character.
    char* ReadString(char* buffer, std::size_t size);

    // Writes the text as it is; false when the write failed, and every later
    // Close then reports the failure too.
    bool WriteString(std::string_view text);

    // Reading: closes the file. Writing: flushes the text and puts the file
    // in place of the target; false, with the target untouched, when any
    // write failed. Closing a closed file does nothing and returns true.
    bool Close();

private:
    // The next character with CR LF folded into '\n', or EOF.
    int Get();

    std::FILE* file_ = nullptr;
    Mode mode_ = Mode::Read;
    bool failed_ = false;
    std::string target_;     // writing: the name the file gets on Close
    std::string temporary_;  // writing: the name it is built under
};

}  // namespace platform
