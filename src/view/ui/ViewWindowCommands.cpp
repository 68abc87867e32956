// The Window menu's commands of a model window: the four preset views and
// the side-by-side tiling of every child window.
#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Side by side, each the full height of the client area.
void TileVertically(CKovView& v) {
    QMdiArea* area = nullptr;
    for (QWidget* w = &v; w != nullptr && area == nullptr; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
    if (area == nullptr) return;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
    if (windows.isEmpty()) return;
    const QRect client = area->viewport()->rect();
    const int width = client.width() / static_cast<int>(windows.size());
    int x = 0;
    for (QMdiSubWindow* w : windows) {
        if (w->isMaximized()) w->showNormal();
        w->setGeometry(x, 0, width, client.height());
        x += width;
    }
}

const ViewCommand kWindowCommands[] = {
    {cmd::kWindowFourViews, [](CKovView& v) { v.GetDocument()->OpenFourViews(); }},
    {cmd::kWindowTileVert, TileVertically},
};

}  // namespace

ViewCommandTable WindowCommands() { return kWindowCommands; }
