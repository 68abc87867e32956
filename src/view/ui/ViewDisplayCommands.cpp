// The View menu's commands that change what this view shows.
#include "app/ui/CommandIds.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

const ViewCommand kDisplayCommands[] = {
    {cmd::kViewAutoscale, [](CKovView& v) { v.OnViewAutoscale(); }},
    {cmd::kViewTop, [](CKovView& v) { v.OnViewTop(); }},
    {cmd::kViewFront, [](CKovView& v) { v.OnViewFront(); }},
    {cmd::kViewSide, [](CKovView& v) { v.OnViewSide(); }},
    {cmd::kViewOblique, [](CKovView& v) { v.OnViewOblique(); }},
};

}  // namespace

ViewCommandTable DisplayCommands() { return kDisplayCommands; }
