// The working part of the Joint Control window: the values of the first six
// joints in user units, applied together after the joint-limit check,
// stepped one at a time by the spin buttons, and copied and pasted as text.
// It acts on the document the window was opened for; without one (it has
// closed) nothing moves.
#pragma once

#include <array>
#include <string>

class CKovDoc;

// The model after a hand move: updated, modified and redrawn.
void UpdateMovedModel(CKovDoc& doc);

class JointControl {
public:
    static constexpr int kFields = 6;
    // The most clipboard characters a paste reads.
    static constexpr std::size_t kPasteLimit = 250;

    // The six fields := the user values of joints 1 to 6 (0 where the robot
    // has no such joint).
    void Refresh();
    // Enter, once the window read the fields: the joint-limit check with its
    // messages, then the move. False when nothing moved.
    bool Apply();
    // Spin of joint n (1 to 6) by steps increments (the negated spin change):
    // the rotation increment for a revolute joint, the position increment
    // otherwise; a step past a limit is reported and moves nothing.
    void StepJoint(int n, int steps);
    // Two blanks and "%f" per joint of the robot (all of them), no line end.
    std::string CopyText() const;
    // Up to six numbers of the text into the fields in order; fields without
    // a number keep their values. The number of values read.
    int Paste(const std::string& text);

    std::array<float, kFields> values{};
    CKovDoc* document = nullptr;
};
