#include "control/PadFile.h"

#include "platform/TextFile.h"

#include <fstream>
#include <iterator>

PadReadResult ReadPadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return PadReadResult::CannotOpen;
    // One byte past the limit is enough to know the file is too large.
    std::string bytes;
    bytes.resize(kPadMaxFileBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return PadReadResult::CannotOpen;
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > kPadMaxFileBytes) return PadReadResult::TooLarge;
    bytes.resize(count);

    text.clear();
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return PadReadResult::Ok;
}

bool WritePadFile(const std::string& path, std::string_view text) {
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Write)) return false;
    bool ok = file.WriteString(text);
    if (ok && !text.empty()) ok = file.WriteString("\n");
    return file.Close() && ok;
}
