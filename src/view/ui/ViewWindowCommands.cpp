// The Window menu's commands that arrange the model's windows.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable WindowCommands() { return {}; }
