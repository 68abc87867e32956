// The model window's commands, one table per concern. Each entry binds a
// command number to its handler on the active model view and to the rules
// of its enabled and checked states, so a command's action and its state
// live together. The view serves every command of every table; a command
// that no table holds is left to the frame, the main frame and the
// application (and shown disabled when none serves it).
#pragma once

#include <span>

class CKovView;

struct ViewCommand {
    int id;
    void (*run)(CKovView& view);
    // Null: enabled whenever the view is active.
    bool (*enabled)(CKovView& view) = nullptr;
    // Null: not a checked entry.
    bool (*checked)(CKovView& view) = nullptr;
};

using ViewCommandTable = std::span<const ViewCommand>;

// ---- the tables, each in its own file
ViewCommandTable DisplayCommands();     // View menu: render modes, background, viewer, presets, faceting
ViewCommandTable ObjectCommands();      // Object menu
ViewCommandTable GroupCommands();       // Group menu
ViewCommandTable WindowCommands();      // Window menu: four views, tile vertically
ViewCommandTable NewObjectCommands();   // the New menu, Object/Modify and Object/Copy
ViewCommandTable ParameterCommands();   // the system-parameters sheet: User Options, Object Options
ViewCommandTable FileCommands();        // the model window's File entries: merge, backup, exports, import
ViewCommandTable MotionCommands();      // Control menu: pendant, joints, sequences, runs, trajectories
ViewCommandTable KinematicsCommands();  // Kinematics menu
ViewCommandTable CaptureCommands();     // printing, clipboard bitmap, AVI and BMP capture
ViewCommandTable StateCommands();       // Copy State, Point of View
ViewCommandTable SpaceBallCommands();   // the SpaceBall entries
ViewCommandTable ModelOptionCommands(); // Scale Entire Model, Facet Resolution

// Every table, in the order above.
std::span<const ViewCommandTable> AllViewCommandTables();
// The entry serving the command, or null.
const ViewCommand* FindViewCommand(int id);
