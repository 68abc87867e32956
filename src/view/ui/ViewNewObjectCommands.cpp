// The New menu's commands, which place a new shape, and the editing of the selected object.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable NewObjectCommands() { return {}; }
