// A window that serves menu and tool-bar commands. The main frame offers
// each command to the active child window's view first, then to the child
// frame, then to itself and last to the application; the first target that
// handles it runs it or reports its state. A command no target handles is
// shown disabled.
#pragma once

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when this target serves the command; it then fills the state.
    virtual bool UpdateCommand(int id, CommandState& state) = 0;
    // True when this target served (ran) the command.
    virtual bool RunCommand(int id) = 0;
};
