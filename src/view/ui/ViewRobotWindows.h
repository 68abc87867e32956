// The robot's base and tool transform windows opened from the model view:
// a transform window kept in the document's base or tool slot, whose applied
// pose moves the base or drives the tool, and whose closing clears the slot.
#pragma once

class CKovDoc;
class CKovView;

// "Move Robot Base...": activates the open window or makes one.
void ShowRobotBaseWindow(CKovDoc& doc, CKovView& view);
// "Tool Transform...".
void ShowRobotToolWindow(CKovDoc& doc, CKovView& view);
// "Denavit-Hartenberg Parameters...": activates the open window, or makes
// one after the pre-action step when the robot has links.
void ShowDhParameters(CKovView& view);
