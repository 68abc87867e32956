// The model window's File commands: merge, backup, the robot generator, exports and import.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable FileCommands() { return {}; }
