/*
 * Turns pendant spins into robot motion. OnSpinAxis sends a spin to JogJoint in the three joint
 * modes, and otherwise builds a small transform for JogCartesian, which finds the new tool pose
 * and asks the inverse solver for it. The speed factor scales both kinds of jog. A negative spin
 * change means up, so signs are reversed on the way in.
 */
#include "motion_tools/Pendant.h"

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "foundation/Transform.h"
#include "motion_tools/JointControl.h"
#include "platform/Host.h"

const char* Pendant::ModeName(int mode) {
    static const char* const kNames[kModeCount] = {"Joints 1-6", "World", "Tool", "Joints 7-12", "Joints 13-18"};
    return mode >= 0 && mode < kModeCount ? kNames[mode] : "";
}

std::array<std::string, 6> Pendant::AxisLabels() const {
    std::array<std::string, 6> labels;
    if (mode == kWorld || mode == kTool) return {"X", "Y", "Z", "Rx", "Ry", "Rz"};
    const int first = mode == kJoints7to12 ? 7 : mode == kJoints13to18 ? 13 : 1;
    for (int i = 0; i < 6; ++i) labels[static_cast<std::size_t>(i)] = "J" + std::to_string(first + i);
    return labels;
}

void Pendant::OnSpinAxis(int k, int d) {
    if (k < 1 || k > 6 || document == nullptr) return;
    if (mode == kJoints1to6 || mode == kJoints7to12 || mode == kJoints13to18) {
        // Joint jogs use just the sign of d, one step per event, while the Cartesian branches
        // below scale with its size.
        JogJoint(k, d < 0 ? +1 : -1);
        return;
    }
    const UserDefaultParameters& p = document->preferences;
    Transform delta;
    if (k <= 3) {
        Vector t;
        // With d = -2, a position increment of 10 and a speed factor of 1.2, the tool moves by
        // +24.
        const float amount = -static_cast<float>(d) * p.positionIncrement * speedFactor;
        (k == 1 ? t.x : k == 2 ? t.y : t.z) = amount;
        delta.SetPosition(t);
    } else {
        Vector angles;
        const float amount = -static_cast<float>(d) * p.rotationIncrement * speedFactor;
        (k == 4 ? angles.x : k == 5 ? angles.y : angles.z) = amount;
        delta.SetFixedAngles(angles);
    }
    JogCartesian(delta);
}

void Pendant::OnSpinSpeed(int d) {
    speedFactor = static_cast<float>(d < 0 ? double(speedFactor) * kSpeedStep : double(speedFactor) / kSpeedStep);
}

void Pendant::JogJoint(int k, int direction) {
    if (document == nullptr || k < 1 || k > 6) return;
    // In the mode for joints 7 to 12, k = 2 gives index 1 + 6 = 7, which is joint 8. An index past
    // the robot's last link is ignored.
    const int index = k - 1 + (mode == kJoints7to12 ? 6 : mode == kJoints13to18 ? 12 : 0);
    Robot& robot = document->robot;
    if (index >= robot.LinkCount()) return;
    Link& link = *robot.links[static_cast<std::size_t>(index)];
    const UserDefaultParameters& p = document->preferences;
    const float step = (link.IsRevolute() ? p.rotationIncrement : p.positionIncrement) *
                       static_cast<float>(direction) * speedFactor;
    const int limit = link.AddUserValueChecked(step);
    if (limit != 0) {
        robot.ReportLimit(index, limit);
        return;
    }
    UpdateMovedModel(*document);
}

void Pendant::JogCartesian(const Transform& delta) {
    if (document == nullptr) return;
    Robot& robot = document->robot;
    const Transform tool = robot.GetToolWorld();
    Transform target;
    if (mode == kTool) {
        target.Product(tool, delta);
    } else if (mode == kWorld) {
        // The rotation is combined apart from the position, which is set below as a plain sum. A
        // turn therefore leaves the tool's origin in place instead of swinging it around the world
        // origin.
        target.RotationProduct(delta, tool);
        Vector from, by;
        tool.GetPosition(from);
        delta.GetPosition(by);
        target.SetPosition(Vector(from.x + by.x, from.y + by.y, from.z + by.z));
    } else {
        // Reached when this is called directly in a joint mode, since OnSpinAxis sends those modes
        // to JogJoint.
        platform::GetHost().MessageBox("Invalid Coordinate System\n", "Inverse Request Error", platform::Buttons::Ok,
                                       platform::Icon::Warning);
        return;
    }
    FloatArray joints;
    // Result 2 adds a message but does not return, so the model is updated and redrawn either way.
    if (robot.SolveInverse(target, joints) == 2) {
        platform::GetHost().MessageBox("Destination either not in workspace,\nor solver parameters need adjusting.",
                                       "Inverse Solver Error", platform::Buttons::Ok, platform::Icon::Warning);
    }
    UpdateMovedModel(*document);
}
