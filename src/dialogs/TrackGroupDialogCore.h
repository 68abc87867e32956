// The group-origin tracker's logic: after every robot update the tracked
// group's world origin is appended to the path, a wire-frame user mesh,
// joined to the previous point by an edge. Group and path are held by their
// serials, so deleting other objects or groups never makes the tracker
// draw into, or delete, anything else. The path stops growing when its mesh
// is full, and takes no points while the robot plays a trajectory back.
#pragma once

#include <cstdint>
#include <string>

class CKovDoc;

class TrackGroupDialogCore {
public:
    static constexpr const char* kFullText = "The track holds 65535 points and grows no further.";

    TrackGroupDialogCore(CKovDoc& doc, int group, int path);

    const std::string& GroupName() const { return name_; }
    int GroupIndex() const;
    // The path's present index, -1 once it is gone.
    int PathIndex() const;

    // Appends the group's world origin to the path (no redraw).
    void AddTrackPoint();
    // "Clear": deletes the path (only it; nothing when it is gone) and redraws.
    void Clear();

    void Detach() { doc_ = nullptr; }

private:
    CKovDoc* doc_;
    std::uint64_t group_;
    std::uint64_t path_;
    std::string name_;
    bool fullReported_ = false;
};
