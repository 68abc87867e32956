// The Group menu's commands on the selected object's group and the group tree.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable GroupCommands() { return {}; }
