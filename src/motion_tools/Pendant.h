// The working part of a Teach Pendant window: its mode (which six joints,
// or the world or tool axes, its spins move) and its speed factor, and the
// jogs themselves. Each window keeps its own mode and speed. It acts on the
// document the window was opened for; without one nothing moves.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CKovDoc;
class Transform;

class Pendant {
public:
    static constexpr std::int32_t kJoints1to6 = 0;
    static constexpr std::int32_t kWorld = 1;
    static constexpr std::int32_t kTool = 2;
    static constexpr std::int32_t kJoints7to12 = 3;
    static constexpr std::int32_t kJoints13to18 = 4;
    static constexpr int kModeCount = 5;
    static constexpr double kSpeedStep = 1.2;

    // The mode list's entries, index = mode.
    static const char* ModeName(int mode);
    // The six axis labels of the current mode.
    std::array<std::string, 6> AxisLabels() const;

    // Axis spin k (1 to 6) with the spin change d.
    void OnSpinAxis(int k, int d);
    // The speed spin: × 1.2 for up (d < 0), ÷ 1.2 otherwise.
    void OnSpinSpeed(int d);
    // Joint k of the mode's six (1 to 6) by one step in the direction (±1).
    void JogJoint(int k, int direction);
    // The tool by the delta: in the tool's own axes ("Tool") or about and
    // along the world axes through the tool's origin ("World").
    void JogCartesian(const Transform& delta);

    std::int32_t mode = kJoints1to6;
    float speedFactor = 1.0f;
    CKovDoc* document = nullptr;
};
