// The Group menu's commands on the selected object's group: adding,
// editing, copying and deleting groups, the checks before the windows that
// move objects between groups, showing and hiding a branch, and the start
// of a group-origin track. Each refusal is a message and changes nothing;
// the windows that follow are the caller's.
#pragma once

#include "view/CommandSteps.h"

class CKovDoc;

inline constexpr const char* kNoParentGroupText = "The selected object has no parent group!";
inline constexpr const char* kNotInGroupText = "The selected object is not attached to a group!";
inline constexpr const char* kTrackNeedsGroupText = "The selected object is not attached to\na Group.  Must track a group.";
inline constexpr const char* kRobotGroupText =
    "This group is a part of the robot.  It cannot be deleted.\nThe objects in it may, however, be deleted.";
inline constexpr const char* kReallyDeleteGroupText = "Are you sure you want to DELETE\nthe selected group?";
// The colour of a track's path: magenta.
inline constexpr std::uint32_t kTrackColour = 0x00FF00FF;

// True for the robot's base and tool groups and the group of any link.
bool IsRobotGroup(const CKovDoc& doc, int g);

// A new group under the selected object's group (the root when none is
// selected); its index.
int GroupAdd(CKovDoc& doc);
// The selected object's group, to be edited; -1 (after a message) when
// nothing is selected or the object is in the root.
int GroupToModify(CKovDoc& doc);
// A copy of the selected object's group with its objects, without child
// groups; its index, or -1.
int GroupCopy(CKovDoc& doc);
// Asks and deletes the selected object's group; robot groups are refused.
void GroupDelete(CKovDoc& doc);
// The group whose objects are to move, or -1.
int GroupToAttachObjects(CKovDoc& doc);
// Shows or hides every object of the selected object's branch.
void GroupShowBranch(CKovDoc& doc, bool show);

// A track of the selected object's group origin just begun: the group and
// its path, a wire-frame user mesh with one vertex at the origin.
struct TrackStart {
    int group = -1;  // -1: refused
    int path = -1;
};
TrackStart StartGroupTrack(CKovDoc& doc);
