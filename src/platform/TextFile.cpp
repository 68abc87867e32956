/*
 * Reads text files line by line, and writes them so that the target changes only at the very end.
 * For writing, Open creates a temporary file beside the target, WriteString fills it and notes
 * failures in failed_, and Close renames it over the target or deletes it. For reading, both
 * ReadString forms draw their characters from Get, which folds the line ends.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Where a write really goes: an existing file is replaced in place even when
// it is reached through a symbolic link.
std::string ResolveTarget(const std::string& fileName) {
    char resolved[PATH_MAX];
    if (::realpath(fileName.c_str(), resolved)) return resolved;
    return fileName;
}

}  // namespace

// Destruction also puts a written file in place, but the result is lost; call Close to learn of a
// failure.
TextFile::~TextFile() { Close(); }

bool TextFile::Open(const std::string& fileName, Mode mode) {
    // Close comes first because it still needs the previous file's mode_ and failed_.
    Close();
    failed_ = false;
    mode_ = mode;
    if (fileName.empty()) return false;
    if (mode == Mode::Read) {
        file_ = std::fopen(fileName.c_str(), "rb");
        if (file_) {
            struct stat st {};
            // fopen can open a directory for reading, so directories are turned away here.
            if (::fstat(::fileno(file_), &st) != 0 || S_ISDIR(st.st_mode)) {
                std::fclose(file_);
                file_ = nullptr;
            }
        }
        return file_ != nullptr;
    }

    target_ = ResolveTarget(fileName);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    // A file the user could not open for writing is not replaced behind
    // his back either.
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target_.c_str(), W_OK) != 0)) return false;

    int fd = -1;
    // O_EXCL refuses a name that is already taken: if "a.txt.~42-0" exists, the next try is
    // "a.txt.~42-1". Another error is no name clash, so it ends the loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary_ = target_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        temporary_.clear();
        return false;
    }
    // Without this the rename would give the target the new file's permissions in place of its old
    // ones.
    if (exists) ::fchmod(fd, existing.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    return true;
}

int TextFile::Get() {
    int c = getc_unlocked(file_);
    if (c != '\r') return c;
    // For "a\rb" the b is read here and pushed back, so the CR comes out as an ordinary character.
    const int next = getc_unlocked(file_);
    if (next == '\n') return '\n';
    // A CR that ends the file closes its last line like a line end would.
    if (next == EOF) return EOF;
    ungetc(next, file_);
    return '\r';
}

bool TextFile::ReadString(std::string& line) {
    line.clear();
    if (!file_ || mode_ != Mode::Read) return false;
    int c = Get();
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = Get();
    }
    return true;
}

char* TextFile::ReadString(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return nullptr;
    buffer[0] = '\0';
    if (!file_ || mode_ != Mode::Read || size < 2) return nullptr;
    std::size_t n = 0;
    // One place stays free for the NUL: with size 4, "abcdef\n" comes out as "abc", "def" and
    // "\n".
    while (n + 1 < size) {
        const int c = Get();
        if (c == EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return n == 0 ? nullptr : buffer;
}

bool TextFile::WriteString(std::string_view text) {
    if (!file_ || mode_ != Mode::Write) return false;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    return !failed_;
}

bool TextFile::Close() {
    if (!file_) return true;
    std::FILE* f = file_;
    file_ = nullptr;
    if (mode_ == Mode::Read) {
        std::fclose(f);
        return true;
    }
    // Buffered text may fail to reach the file only here or in fclose, so both are checked before
    // the rename.
    if (std::fflush(f) != 0 || std::ferror(f)) failed_ = true;
    if (std::fclose(f) != 0) failed_ = true;
    if (!failed_ && std::rename(temporary_.c_str(), target_.c_str()) != 0) failed_ = true;
    if (failed_) ::unlink(temporary_.c_str());
    temporary_.clear();
    target_.clear();
    return !failed_;
}

}  // namespace platform
