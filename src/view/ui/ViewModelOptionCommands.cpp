// The model-wide option commands: Scale Entire Model and Facet Resolution,
// each through its modal window on this view's model.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/FacetingDialog.h"
#include "dialogs/ui/ScaleModelDialog.h"
#include "document/CKovDoc.h"
#include "view/ModelOptionCommands.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

#include <QPointer>

namespace {

void OnScaleModel(CKovView& view) {
    CKovDoc* doc = view.GetDocument();
    ScaleModelDialog dialog(1.0f, &view);
    QPointer<CKovView> alive(&view);
    if (dialog.exec() != QDialog::Accepted || !alive) return;
    ScaleEntireModel(*doc, dialog.factor);
}

void OnFacetResolution(CKovView& view) {
    FacetingDialog dialog(*view.GetDocument(), &view);
    dialog.exec();
}

const ViewCommand kModelOptionCommands[] = {
    {cmd::kObjectScaleModel, OnScaleModel},
    {cmd::kViewFacetResolution, OnFacetResolution},
};

}  // namespace

ViewCommandTable ModelOptionCommands() { return kModelOptionCommands; }
