/*
 * Prefers the installed data directory when it exists on disk and otherwise falls back to the
 * executable's own, with an empty argument read as the current directory.
 */
#include "app/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

std::string ProgramDirectory(const std::string& executableDirectory) {
    namespace fs = std::filesystem;
    // With an error code, a failed lookup counts as "not a directory" instead of throwing.
    std::error_code ec;
    fs::path exe = executableDirectory.empty() ? fs::path(".") : fs::path(executableDirectory);
    fs::path installed = (exe / ".." / "share" / "armivo").lexically_normal();
    std::string dir = fs::is_directory(installed, ec) ? installed.string() : exe.lexically_normal().string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}
