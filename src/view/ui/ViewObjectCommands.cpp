// The Object menu's commands on the selected object and on every object.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/DimensionsDialog.h"
#include "dialogs/ui/AttachObjectDialog.h"
#include "document/CKovDoc.h"
#include "view/ObjectCommands.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

// No entry here gives a condition as a third member, unlike the motion commands that pass Idle.
const ViewCommand kObjectCommands[] = {
    {cmd::kObjectDelete, [](CKovView& v) { v.OnObjectDelete(); }},
    {cmd::kObjectAttach,
     [](CKovView& v) {
         CKovDoc& doc = *v.GetDocument();
         const int k = ObjectToAttach(doc);
         // The result is an index, so zero is a valid object and only a negative value leaves the
         // dialog unopened.
         if (k >= 0) AttachObjectDialog::Open(doc, k, v.window());
     }},
    {cmd::kObjectHideShow, [](CKovView& v) { ObjectHideShow(*v.GetDocument()); }},
    {cmd::kObjectDisplayAll, [](CKovView& v) { ObjectDisplayAll(*v.GetDocument()); }},
    {cmd::kObjectTransparent, [](CKovView& v) { ObjectTransparentToggle(*v.GetDocument()); }},
    {cmd::kObjectDimension,
     [](CKovView& v) {
         CKovDoc& doc = *v.GetDocument();
         // The pre-action step sits inside the maker, so it runs only when a new window is wanted,
         // and before the dialog is built on the document.
         ShowToolWindow(doc.dimensionsWindow, [&doc, &v] {
             RunPreActionStep(doc);
             return new DimensionsDialog(doc, v.window());
         });
     }},
};

}  // namespace

ViewCommandTable ObjectCommands() { return kObjectCommands; }
