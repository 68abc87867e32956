// Installs, for a test's lifetime, the factory the program's start-up
// installs from the control layer, so every robot made meanwhile gets its
// own control-program interpreter; the previous factory comes back after.
#pragma once

#include "control/Language.h"
#include "robot/Robot.h"

class ScopedInterpreterFactory {
public:
    ScopedInterpreterFactory() : previous_(Robot::interpreterFactory) { Language::Install(); }
    ~ScopedInterpreterFactory() { Robot::interpreterFactory = previous_; }
    ScopedInterpreterFactory(const ScopedInterpreterFactory&) = delete;
    ScopedInterpreterFactory& operator=(const ScopedInterpreterFactory&) = delete;

private:
    Robot::InterpreterFactory previous_;
};
