/*
 * Converts between a file's bytes and the editor's text, in which a line end is a single LF.
 * Reading records each original end in PadLineEnds, and PadFileBytes puts them back by line
 * number. The file "a\r\nb\n" becomes the text "a\nb" with the ends CrLf and Lf, and writing
 * restores the same bytes.
 */
#include "control/PadFile.h"

#include "platform/TextFile.h"

#include <fstream>
#include <iterator>

PadReadResult ReadPadFile(const std::string& path, std::string& text, PadLineEnds& ends) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return PadReadResult::CannotOpen;
    // One byte past the limit is enough to know the file is too large.
    std::string bytes;
    bytes.resize(kPadMaxFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets only the end and fail bits, which is the normal case;
    // the bad bit means a real read error.
    if (in.bad()) return PadReadResult::CannotOpen;
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > kPadMaxFileBytes) return PadReadResult::TooLarge;
    bytes.resize(count);

    text.clear();
    text.reserve(bytes.size());
    ends = PadLineEnds();
    ends.lastLineEnded = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            text += c;
            ends.lastLineEnded = false;
            continue;
        }
        // CR LF counts as one end, so the LF is skipped; otherwise it would add an empty line.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ends.ends.push_back(PadLineEnds::CrLf);
            ++i;
        } else {
            ends.ends.push_back(c == '\r' ? PadLineEnds::Cr : PadLineEnds::Lf);
        }
        text += '\n';
        ends.lastLineEnded = true;
    }
    // Removes the LF of the last line, which lastLineEnded now stands for.
    if (ends.lastLineEnded) text.pop_back();
    return PadReadResult::Ok;
}

PadReadResult ReadPadFile(const std::string& path, std::string& text) {
    PadLineEnds ends;
    return ReadPadFile(path, text, ends);
}

PadLineEnds::End PadLineEnds::Of(std::size_t line) const {
    if (line < ends.size()) return ends[line];
    return ends.empty() ? Lf : ends.front();
}

std::string PadFileBytes(std::string_view text, const PadLineEnds& ends) {
    // Indexed by PadLineEnds::End, so the order must follow that enumeration.
    static const char* const kEnds[] = {"\n", "\r\n", "\r"};
    std::string bytes;
    if (text.empty() && ends.ends.empty()) return bytes;
    bytes.reserve(text.size() + text.size() / 16 + 2);
    std::size_t line = 0;
    for (char c : text) {
        if (c == '\n') {
            bytes += kEnds[ends.Of(line++)];
        } else {
            bytes += c;
        }
    }
    if (ends.lastLineEnded) bytes += kEnds[ends.Of(line)];
    return bytes;
}

bool WritePadFile(const std::string& path, std::string_view text, const PadLineEnds& ends) {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Write)) return false;
    const bool ok = file.WriteString(PadFileBytes(text, ends));
    // Close comes first in the expression so that the file is closed even after a failed write.
    return file.Close() && ok;
}

bool WritePadFile(const std::string& path, std::string_view text) { return WritePadFile(path, text, PadLineEnds()); }
