// The View menu's commands that change what this view shows.
#include "app/ui/CommandIds.h"
#include "document/CKovDoc.h"
#include "view/DisplayCommands.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

// The mode is a template argument because the table holds plain function pointers, which cannot
// carry a captured value.
template <int Mode>
void SetRenderMode(CKovView& v) {
    v.RenderMode = Mode;
    v.Repaint();
}

// In a mode other than the table's 2, 3 and 4, none of the three entries is checked.
template <int Mode>
bool InRenderMode(CKovView& v) {
    return v.RenderMode == Mode;
}

// The handlers use the document unchecked: RunCommand and UpdateCommand return early without one.
// A null third field means no enabled rule and makes room for the checked rule.
const ViewCommand kDisplayCommands[] = {
    {cmd::kViewAutoscale, [](CKovView& v) { v.OnViewAutoscale(); }},
    {cmd::kViewTop, [](CKovView& v) { v.OnViewTop(); }},
    {cmd::kViewFront, [](CKovView& v) { v.OnViewFront(); }},
    {cmd::kViewSide, [](CKovView& v) { v.OnViewSide(); }},
    {cmd::kViewOblique, [](CKovView& v) { v.OnViewOblique(); }},
    {cmd::kViewBackground,
     [](CKovView& v) {
         // Only this view repaints; the others follow at their next drawing.
         std::uint8_t& white = v.GetDocument()->preferences.whiteBackground;
         white = white != 0 ? 0 : 1;
         v.Repaint();
     }},
    {cmd::kViewAttachViewer,
     [](CKovView& v) {
         // Repaints only when ToggleViewer returns true.
         if (ToggleViewer(*v.GetDocument(), v.Camera())) v.Repaint();
     },
     nullptr, [](CKovView& v) { return v.Camera().ViewerGroup >= 0; }},
    {cmd::kModeWireFrame, SetRenderMode<2>, nullptr, InRenderMode<2>},
    {cmd::kModeFlat, SetRenderMode<3>, nullptr, InRenderMode<3>},
    {cmd::kModeAdvanced, SetRenderMode<4>, nullptr, InRenderMode<4>},
};

}  // namespace

ViewCommandTable DisplayCommands() { return kDisplayCommands; }
