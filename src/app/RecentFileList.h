// The most recently opened and saved files, newest first, at most a fixed
// number of them (16 for the application). Every entry is an absolute,
// normalised path and appears once. The list lives in the profile under its
// own section as "File1", "File2", ... .
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class Host;
}

class RecentFileList {
public:
    static constexpr std::size_t kApplicationSize = 16;

    explicit RecentFileList(std::size_t capacity = kApplicationSize, std::string section = "Recent File List");

    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return entries_.size(); }
    const std::string& operator[](std::size_t index) const { return entries_[index]; }
    const std::vector<std::string>& Entries() const { return entries_; }

    // Puts the file first; an entry of the same file moves up rather than
    // appearing twice, and the oldest entry drops off a full list. An empty
    // name is ignored.
    void Add(const std::string& path);
    // Removes the entry at the index; an index past the end does nothing.
    void Remove(std::size_t index);

    // Reads the list from the profile (missing and empty keys are skipped,
    // repeated ones kept once) and writes it back, every slot up to the
    // capacity, empty slots as empty texts.
    void Load(platform::Host& host);
    void Save(platform::Host& host) const;

    // The menu text of an entry: "&1 ", ... "&9 ", "1&0 ", then the plain
    // number, followed by the path, shown relative to the given directory
    // when the file lies inside it. Ampersands in the path are doubled so
    // they show as themselves.
    std::string MenuText(std::size_t index, const std::string& currentDirectory) const;

    // The absolute, normalised form of a path (relative paths are taken
    // against the current directory).
    static std::string Normalise(const std::string& path);

private:
    std::size_t capacity_;
    std::string section_;
    std::vector<std::string> entries_;
};
