// The working parts of the two small kinematic inspection windows: the text
// of the Jacobian window and the statistics of the Robustness Tracker.
#pragma once

#include <cstdint>
#include <string>

class CKovDoc;
class Robot;

// The 6 × n Jacobian at the robot's current pose: per row (V x, V y, V z,
// W x, W y, W z) one "%10.4f  " per joint and "\r\r\n".
std::string JacobianText(Robot& robot);

class RobustnessTracker {
public:
    static constexpr float kInitialMinimum = 1e10f;
    static constexpr float kResetMinimum = 1e6f;
    static constexpr const char* kTrussRefusedText =
        "The truss Jacobian needs a model with six linkages.";

    void AddSample(float value);
    void Reset();
    // The check box: the robot's truss flag, refused (false, the flag
    // cleared) on a model with fewer than six linkages.
    bool SetTruss(bool on);
    // "%f" of each value and "%d" of the samples, in the order minimum,
    // maximum, average, current, samples.
    std::string Text(int field) const;

    float minimum = kInitialMinimum;
    float maximum = 0.0f;
    float average = 0.0f;
    float sum = 0.0f;
    std::int32_t samples = 0;
    float current = 0.0f;
    std::int32_t truss = 0;
    CKovDoc* document = nullptr;
};
