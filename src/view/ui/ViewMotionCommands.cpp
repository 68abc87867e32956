// The Control menu's commands that move the robot and run programs and trajectories.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable MotionCommands() { return {}; }
