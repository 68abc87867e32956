#include "robot/RobotHost.h"

RobotHost::~RobotHost() = default;
