// Copy State and the point-of-view window.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable StateCommands() { return {}; }
