// The SpaceBall entries of the View menu.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable SpaceBallCommands() { return {}; }
