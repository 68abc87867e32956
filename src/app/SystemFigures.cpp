/*
 * Reads memory and disk figures from the system and turns them into display text. The query
 * functions report failure as an empty optional or an empty string, and the two functions at the
 * end choose what is shown then: zero for memory, a fixed text for the disk.
 */
#include "app/SystemFigures.h"

#include "platform/NumberText.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

std::string FormatMemoryText(std::uint64_t kilobytes) {
    return platform::Format("%llu KB", static_cast<unsigned long long>(kilobytes));
}

std::string FormatDiskText(std::uint64_t kilobytes, const std::string& mountPoint) {
    return platform::Format("%llu KB Free on %s", static_cast<unsigned long long>(kilobytes), mountPoint.c_str());
}

std::optional<std::uint64_t> TotalMemoryKilobytes() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0) return std::nullopt;
    // Dividing before multiplying keeps the product small, and the remainder is added so nothing
    // is lost. For 2050 pages of 4096 bytes: 2 * 4096 + 2 * 4096 / 1024 = 8200 KB.
    return static_cast<std::uint64_t>(pages) / 1024u * static_cast<std::uint64_t>(pageSize) +
           static_cast<std::uint64_t>(pages) % 1024u * static_cast<std::uint64_t>(pageSize) / 1024u;
}

std::optional<std::uint64_t> FreeDiskKilobytes(const std::string& directory) {
    struct statvfs fs {};
    if (statvfs(directory.c_str(), &fs) != 0) return std::nullopt;
    // f_bavail leaves out the blocks reserved for privileged users.
    const std::uint64_t blocks = fs.f_bavail;
    // The block counts are in units of f_frsize; f_bsize stands in when that is zero.
    const std::uint64_t size = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    // Split so that the product never overflows.
    return blocks / 1024u * size + blocks % 1024u * size / 1024u;
}

std::string MountPointOf(const std::string& directory) {
    // Resolving symbolic links first matters because the climb below cuts the path as text.
    // realpath allocates the result, which must be released with free.
    char* resolved = realpath(directory.c_str(), nullptr);
    if (!resolved) return {};
    std::string path = resolved;
    std::free(resolved);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    const dev_t device = info.st_dev;
    // Climb while the parent lies on the same file system.
    while (path != "/") {
        std::string parent = path.substr(0, path.find_last_of('/'));
        // For "/home" the cut leaves nothing, and the parent is the root.
        if (parent.empty()) parent = "/";
        struct stat up {};
        // A different device number means the parent belongs to another file system, so the
        // current path is the mount point.
        if (stat(parent.c_str(), &up) != 0 || up.st_dev != device) break;
        path = parent;
    }
    return path;
}

std::string MemoryFigureText() {
    std::optional<std::uint64_t> kb = TotalMemoryKilobytes();
    return FormatMemoryText(kb.value_or(0));
}

std::string DiskFigureText(const std::string& directory) {
    std::optional<std::uint64_t> kb = FreeDiskKilobytes(directory);
    std::string mount = MountPointOf(directory);
    if (!kb || mount.empty()) return kDiskUnavailableText;
    return FormatDiskText(*kb, mount);
}
