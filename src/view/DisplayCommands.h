// The View menu's commands that change what one view shows, kept apart from
// the window so they run headless: the camera riding on a group's frame.
#pragma once

class CKovDoc;
class ViewCamera;

// The viewer rides on the selected object's group, or returns to the
// orthographic view when it rode on one already. True when the camera
// changed (the view then repaints); false after a refusal.
bool ToggleViewer(CKovDoc& doc, ViewCamera& camera);
