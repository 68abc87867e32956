// The commands that open the system-parameters sheet.
#include "app/ui/CommandIds.h"
#include "dialogs/ui/CMonsterPropSheet.h"
#include "view/ui/CKovView.h"
#include "view/ui/ViewCommandTable.h"

namespace {

const ViewCommand kParameterCommands[] = {
    {cmd::kUserOptions, [](CKovView& v) { v.EditSystemParameters(0); }},
    // One past the last page: the sheet starts at its first page.
    {cmd::kObjectOptions, [](CKovView& v) { v.EditSystemParameters(CMonsterPropSheet::kPageCount); }},
};

}  // namespace

ViewCommandTable ParameterCommands() { return kParameterCommands; }
