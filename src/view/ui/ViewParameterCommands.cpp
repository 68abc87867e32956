// The commands that open the system-parameters sheet.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable ParameterCommands() { return {}; }
