/*
 * Formats the robot's Jacobian as text and keeps running statistics over a stream of samples.
 * JacobianText first computes the tool pose, because the Jacobian is evaluated for that pose.
 * RobustnessTracker updates its extremes, sum and mean with each sample, and Text formats
 * whichever one is asked for.
 */
#include "motion_tools/KinematicsTools.h"

#include <array>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "robot/Robot.h"

std::string JacobianText(Robot& robot) {
    Transform worldFromTool;
    robot.ForwardKinematics(worldFromTool);
    std::array<FloatArray, 6> rows;
    robot.ComputeJacobian(worldFromTool, rows);
    std::string text;
    for (const FloatArray& row : rows) {
        for (int i = 0; i < row.GetSize(); ++i) text += platform::Format("%10.4f  ", double(row[i]));
        text += "\r\r\n";
    }
    return text;
}

void RobustnessTracker::AddSample(float value) {
    current = value;
    if (value < minimum) minimum = value;
    if (value > maximum) maximum = value;
    ++samples;
    sum += value;
    average = sum / static_cast<float>(samples);
}

// The last sample in current is left alone, so Text(3) still shows it after a reset.
void RobustnessTracker::Reset() {
    minimum = kResetMinimum;
    maximum = average = sum = 0.0f;
    samples = 0;
}

bool RobustnessTracker::SetTruss(bool on) {
    truss = on ? 1 : 0;
    if (on && (document == nullptr || document->LinkageCount() < 6)) {
        platform::GetHost().MessageBox(kTrussRefusedText, platform::kAppTitle, platform::Buttons::Ok,
                                       platform::Icon::Warning);
        // The flag is cleared before it is copied to the robot, so a refusal also switches the
        // robot's flag off. With four linkages, SetTruss(true) ends with truss 0 and returns
        // false, while SetTruss(false) returns true.
        truss = 0;
    }
    if (document != nullptr) document->robot.trussJacobian = static_cast<std::uint8_t>(truss);
    return truss == (on ? 1 : 0);
}

std::string RobustnessTracker::Text(int field) const {
    switch (field) {
        case 0: return platform::Format("%f", double(minimum));
        case 1: return platform::Format("%f", double(maximum));
        case 2: return platform::Format("%f", double(average));
        case 3: return platform::Format("%f", double(current));
        default: return platform::Format("%d", samples);
    }
}
