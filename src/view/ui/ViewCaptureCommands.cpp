// Printing, the clipboard bitmap and the AVI and BMP capture of the view.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable CaptureCommands() { return {}; }
