// The Object menu's commands on the selected object and on every object.
#include "app/ui/CommandIds.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

const ViewCommand kObjectCommands[] = {
    {cmd::kObjectDelete, [](CKovView& v) { v.OnObjectDelete(); }},
};

}  // namespace

ViewCommandTable ObjectCommands() { return kObjectCommands; }
