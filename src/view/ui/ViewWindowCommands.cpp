// The Window menu's commands of a model window: the four preset views. Tile
// Vertically is the main frame's, the same for every kind of window.
#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

const ViewCommand kWindowCommands[] = {
    {cmd::kWindowFourViews, [](CKovView& v) { v.GetDocument()->OpenFourViews(); }},
};

}  // namespace

ViewCommandTable WindowCommands() { return kWindowCommands; }
