// The figures the About box shows: the computer's total physical memory and
// the free space of the file system that holds a directory, named by its
// mount point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "%lu KB" of a size in KB.
std::string FormatMemoryText(std::uint64_t kilobytes);
// "%lu KB Free on %s" of a free size in KB and a mount point.
std::string FormatDiskText(std::uint64_t kilobytes, const std::string& mountPoint);
// The text shown when the free space cannot be read.
inline constexpr const char* kDiskUnavailableText = "Unavailable";

// Total physical memory in KB, when the system tells it.
std::optional<std::uint64_t> TotalMemoryKilobytes();
// Space available to the user on the directory's file system, in KB.
std::optional<std::uint64_t> FreeDiskKilobytes(const std::string& directory);
// The mount point of the file system holding the directory, or "" when it
// cannot be found.
std::string MountPointOf(const std::string& directory);

// The two About-box texts for the current machine and a directory.
std::string MemoryFigureText();
std::string DiskFigureText(const std::string& directory);
