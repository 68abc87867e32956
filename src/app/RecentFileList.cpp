/*
 * Keeps the list as a vector of normalised paths, newest at the front. Add and Load both pass
 * names through Normalise before comparing, so plain text equality finds duplicates. Load and Save
 * move the list between the vector and the host's profile, and MenuText only reads it.
 */
#include "app/RecentFileList.h"

#include "platform/Host.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

RecentFileList::RecentFileList(std::size_t capacity, std::string section)
    : capacity_(capacity), section_(std::move(section)) {}

std::string RecentFileList::Normalise(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    // If the absolute form cannot be found, the path is still tidied as given, so the entry may
    // stay relative.
    if (ec) p = path;
    std::string text = p.lexically_normal().string();
    // A trailing separator names the same file as the path without it.
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty() || capacity_ == 0) return;
    // The entry is a separate copy, so the path may refer to an element of this list even though
    // the erase and insert below move the elements.
    std::string entry = Normalise(path);
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it != entries_.end()) entries_.erase(it);
    entries_.insert(entries_.begin(), entry);
    if (entries_.size() > capacity_) entries_.resize(capacity_);
}

void RecentFileList::Remove(std::size_t index) {
    if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::Load(platform::Host& host) {
    entries_.clear();
    for (std::size_t i = 0; i < capacity_; ++i) {
        // Gaps close up here: with File1 and File3 set and File2 empty, File3's path becomes the
        // second entry. At most one entry comes from each slot, so the capacity holds.
        std::string value = host.GetProfileString(section_, "File" + std::to_string(i + 1), "");
        if (value.empty()) continue;
        std::string entry = Normalise(value);
        if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
    }
}

void RecentFileList::Save(platform::Host& host) const {
    for (std::size_t i = 0; i < capacity_; ++i) {
        // Writing the unused slots too clears paths left from a longer list, which Load would
        // otherwise bring back.
        host.WriteProfileString(section_, "File" + std::to_string(i + 1), i < entries_.size() ? entries_[i] : "");
    }
}

std::string RecentFileList::MenuText(std::size_t index, const std::string& currentDirectory) const {
    if (index >= entries_.size()) return {};
    const std::size_t number = index + 1;
    std::string text;
    // The ampersand marks the access key, so the first ten entries get the digits 1 to 9 and 0;
    // later ones have none.
    if (number < 10) {
        text = "&" + std::to_string(number) + " ";
    } else if (number == 10) {
        text = "1&0 ";
    } else {
        text = std::to_string(number) + " ";
    }
    std::string shown = entries_[index];
    std::string dir = currentDirectory.empty() ? std::string() : Normalise(currentDirectory);
    if (!dir.empty()) {
        // The closing slash makes the match end at a whole directory name: "/work/arm" must not
        // shorten "/work/arm2/a.kov".
        if (dir.back() != '/') dir += '/';
        if (shown.size() > dir.size() && shown.compare(0, dir.size(), dir) == 0) shown = shown.substr(dir.size());
    }
    for (char c : shown) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}
