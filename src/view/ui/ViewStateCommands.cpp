// Copy State and the point-of-view window.
#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "foundation/ClipboardText.h"
#include "view/CopyState.h"
#include "view/ui/CKovView.h"
#include "view/ui/CopyStateDialog.h"
#include "view/ui/PointOfViewDialog.h"
#include "view/ui/ViewCommandTable.h"

namespace {

void CopyStateToClipboard(CKovView& v) {
    CKovDoc& doc = *v.GetDocument();
    CopyStateDialogCore core(doc);
    CopyStateDialog dialog(core, &v);
    // Cancelling leaves the clipboard untouched. The camera and window size are read only after
    // acceptance, so the text describes the view as it is then.
    if (dialog.exec() != QDialog::Accepted) return;
    CopyStateView view;
    const ViewCamera& camera = v.Camera();
    view.angles = camera.viewAngles;
    view.zoom = camera.Zoom();
    view.panX = camera.panX;
    view.panY = camera.panY;
    view.clientWidth = v.width();
    view.clientHeight = v.height();
    // The core that served the dialog also makes the text, so it must outlive the dialog's run.
    CopyTextToClipboard(core.Text(doc, view));
}

void OpenPointOfView(CKovView& v) {
    // show() returns at once, so the dialog cannot be a local object. No slot remembers it, and
    // each command makes another.
    auto* dialog = new PointOfViewDialog(&v);
    dialog->setWindowFlag(Qt::Window);
    dialog->show();
}

const ViewCommand kStateCommands[] = {
    {cmd::kCopyState, CopyStateToClipboard},
    {cmd::kViewPointOfView, OpenPointOfView},
};

}  // namespace

ViewCommandTable StateCommands() { return kStateCommands; }
