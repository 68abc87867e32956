// "Copy State To Clipboard...": the choices of its dialog and the text it
// puts on the clipboard, declarations of the control-program language that
// bring the robot, its base and tool, the view and the peripheral devices
// back to where they are now. The text reads back through the interpreter,
// so a name the interpreter would read as several words is refused.
#pragma once

#include <string>

#include "foundation/Vector.h"

class CKovDoc;

// What the view tells of itself for the view line.
struct CopyStateView {
    Vector angles;  // degrees
    float zoom = 1.0f;
    float panX = 0.0f;
    float panY = 0.0f;
    int clientWidth = 0;
    int clientHeight = 0;
};

class CopyStateDialogCore {
public:
    static constexpr const char* kCaption = "Copy State to Clipboard";
    static constexpr const char* kJoints = "Robot Joint Values";
    static constexpr const char* kBase = "Robot Base Transform";
    static constexpr const char* kView = "View Transform";
    static constexpr const char* kName = "State Name";
    static constexpr const char* kPeripherals = "Peripheral Device Values";
    static constexpr const char* kTool = "Robot Tool Transform";
    static constexpr const char* kNameMissing = "Please enter a state name.";
    static constexpr const char* kNameUnreadable =
        "A state name cannot hold blanks or \"//\": the program would not read it back.";

    // The initial choices for the document: the robot's boxes when it has
    // links, the peripheral box when there are devices, the view always.
    explicit CopyStateDialogCore(const CKovDoc& doc);

    bool joints = false;
    bool base = false;
    bool view = true;
    bool peripherals = false;
    bool tool = false;
    std::string name;

    // Whether the robot's boxes and the peripheral box can be checked.
    bool RobotBoxesEnabled() const { return hasLinks_; }
    bool PeripheralBoxEnabled() const { return hasPeripherals_; }

    // Empty when the name can be used, else the message to show.
    std::string NameProblem() const;

    // The text, every line ending in CR LF, every number locale-free "%f".
    std::string Text(const CKovDoc& doc, const CopyStateView& view) const;

private:
    bool hasLinks_ = false;
    bool hasPeripherals_ = false;
};
