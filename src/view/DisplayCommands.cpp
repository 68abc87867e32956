/*
 * Switches one view between riding on a group and its free state: ViewerGroup holds the group
 * index or -1, and the result tells the caller whether it changed.
 */
#include "view/DisplayCommands.h"

#include "document/CKovDoc.h"
#include "view/CommandSteps.h"
#include "view/GroupCommands.h"
#include "view/ViewCamera.h"

bool ToggleViewer(CKovDoc& doc, ViewCamera& camera) {
    // Leaving comes before the selection check, so it works with nothing selected.
    if (camera.ViewerGroup >= 0) {
        camera.ViewerGroup = -1;
        return true;
    }
    if (!RequireSelection(doc)) return false;
    const std::uint16_t g = SelectedGroup(doc);
    if (g == 0) {
        ShowWarning(kNoParentGroupText, kGroupErrorCaption);
        return false;
    }
    camera.ViewerGroup = g;
    // Only the selection goes: the document is not redrawn for it.
    doc.selectedObject = -1;
    return true;
}
