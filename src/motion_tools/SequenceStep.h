// One recorded robot pose of a teach sequence: up to ten joint values in
// user units, the speed the player leaves it with and a motion command. Its
// text line is written and read here; a step read from a file always holds
// at most ten values and a speed the player can advance with.
#pragma once

#include <cstdint>
#include <string>

#include "motion_tools/TextTokens.h"

class SequenceStep {
public:
    static constexpr int kMaxValues = 10;
    static constexpr float kDefaultSpeed = 10.0f;
    // The speeds the window accepts; speeds read from a file are held within them.
    static constexpr float kMinSpeed = 0.1f;
    static constexpr float kMaxSpeed = 10.0f;

    SequenceStep() = default;
    SequenceStep(const SequenceStep&) = default;
    SequenceStep& operator=(const SequenceStep&) = default;
    virtual ~SequenceStep() = default;

    // The step's line: "%d  %f  %d  " with command, speed and count, then
    // "%f " per value, then the line end.
    std::string FormatLine() const;
    // Reads command, speed, count and that many values (at most ten), then
    // drops the rest of the line. At the end of the text the fields not yet
    // read keep their values (End); a word that is not a number gives
    // NotANumber.
    TextTokens::Result Read(TextTokens& tokens);

    std::int32_t command = 0;  // index into the motion command list
    float values[kMaxValues] = {};
    std::int32_t valueCount = 0;
    float speed = kDefaultSpeed;
};

// The motion commands, index = command; -1 is none.
inline constexpr const char* kSequenceMotionCommands[] = {
    "Joint Space Move",     "Cartesian Space Move",    "Cylindric Space Move",    "Spheric Space Move",
    "Relative Joint Move",  "Relative Cartesian Move", "Relative Cylindric Move", "Relative Spheric Move",
    "Jump to Line # in J1", "Pause for J1 Duration"};
