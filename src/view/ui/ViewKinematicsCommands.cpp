// The Kinematics menu's inspection and calibration windows.
#include "view/ui/ViewCommandTable.h"

ViewCommandTable KinematicsCommands() { return {}; }
