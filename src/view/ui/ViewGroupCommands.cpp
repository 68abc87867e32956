// The Group menu's commands on the selected object's group and the group tree.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/AttachGroupDialog.h"
#include "dialogs/ui/GroupDisplayDialog.h"
#include "dialogs/ui/LinkageDialog.h"
#include "dialogs/ui/ModifyGroupDialog.h"
#include "dialogs/ui/PeripheralDevicesDialog.h"
#include "dialogs/ui/TrackGroupDialog.h"
#include "document/CKovDoc.h"
#include "view/GroupCommands.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

// The group steps return an index, and a negative one opens no editor. Group 0 passes.
void OpenEditor(CKovView& v, int g) {
    if (g >= 0) ModifyGroupDialog::Open(*v.GetDocument(), g, v.window());
}

void TrackGroupOrigin(CKovView& v) {
    CKovDoc& doc = *v.GetDocument();
    // The start is worked out inside the factory, so StartGroupTrack runs only if ShowToolWindow
    // asks for a new window.
    ShowToolWindow(doc.trackGroupWindow, [&doc, &v]() -> QWidget* {
        const TrackStart start = StartGroupTrack(doc);
        // Without a group to track the factory returns null instead of a dialog.
        return start.group >= 0 ? new TrackGroupDialog(doc, start.group, start.path, v.window()) : nullptr;
    });
}

// In the add, modify and copy entries the inner call runs first and its group index goes straight
// to OpenEditor, so a step that yields no group ends quietly there.
const ViewCommand kGroupCommands[] = {
    {cmd::kGroupAdd, [](CKovView& v) { OpenEditor(v, GroupAdd(*v.GetDocument())); }},
    {cmd::kGroupModify, [](CKovView& v) { OpenEditor(v, GroupToModify(*v.GetDocument())); }},
    {cmd::kGroupCopy, [](CKovView& v) { OpenEditor(v, GroupCopy(*v.GetDocument())); }},
    {cmd::kGroupDelete, [](CKovView& v) { GroupDelete(*v.GetDocument()); }},
    {cmd::kGroupAttachObjects,
     [](CKovView& v) {
         CKovDoc& doc = *v.GetDocument();
         const int g = GroupToAttachObjects(doc);
         // Stricter than OpenEditor: group 0 is turned away here as well as negative indices.
         if (g > 0) AttachGroupDialog::Open(doc, g, v.window());
     }},
    {cmd::kGroupVisibility,
     [](CKovView& v) {
         GroupDisplayDialog dialog(*v.GetDocument(), v.window());
         // Blocks until the dialog closes; its result is not used.
         dialog.exec();
     }},
    {cmd::kGroupShowBranch, [](CKovView& v) { GroupShowBranch(*v.GetDocument(), true); }},
    {cmd::kGroupHideBranch, [](CKovView& v) { GroupShowBranch(*v.GetDocument(), false); }},
    {cmd::kGroupTrackOrigin, TrackGroupOrigin},
    {cmd::kGroupPeripheralDevices, [](CKovView& v) { PeripheralDevicesDialog::Run(*v.GetDocument(), v.window()); }},
    {cmd::kGroupLinkageDatabase,
     [](CKovView& v) {
         CKovDoc& doc = *v.GetDocument();
         ShowToolWindow(doc.linkageWindow, [&doc, &v] {
             // Runs before the dialog is constructed, so the dialog starts from the document as
             // this step leaves it.
             RunPreActionStep(doc);
             return new LinkageDialog(doc, v.window());
         });
     }},
};

}  // namespace

ViewCommandTable GroupCommands() { return kGroupCommands; }
