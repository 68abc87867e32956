/*
 * Carries joint values in user units between the six fields and the robot's links. Refresh and
 * Paste change just the fields, so pasted numbers move nothing until Apply sends them to the robot
 * as one set. StepJoint works the other way round: it changes one link first and then copies the
 * result into its field. Both moving paths end in UpdateMovedModel.
 */
#include "motion_tools/JointControl.h"

#include <cmath>

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/NumberText.h"

void UpdateMovedModel(CKovDoc& doc) {
    doc.UpdateRobot();
    doc.SetModifiedFlag();
    doc.Redraw();
}

void JointControl::Refresh() {
    for (int i = 0; i < kFields; ++i) {
        const bool has = document != nullptr && i < document->robot.LinkCount();
        values[static_cast<std::size_t>(i)] = has ? document->robot.links[static_cast<std::size_t>(i)]->GetUserValue() : 0.0f;
    }
}

bool JointControl::Apply() {
    if (document == nullptr) return false;
    FloatArray joints;
    joints.SetSize(kFields);
    for (int i = 0; i < kFields; ++i) joints[i] = values[static_cast<std::size_t>(i)];
    Robot& robot = document->robot;
    // The whole set is checked before SetJoints, so a refusal returns with the robot's joints not
    // yet set.
    if (robot.CheckMove(joints, true) != 0) return false;
    robot.SetJoints(joints);
    UpdateMovedModel(*document);
    return true;
}

void JointControl::StepJoint(int n, int steps) {
    if (document == nullptr || n < 1 || n > kFields || n > document->robot.LinkCount()) return;
    Link& link = *document->robot.links[static_cast<std::size_t>(n - 1)];
    const UserDefaultParameters& p = document->preferences;
    // The sign of steps gives the direction: with a rotation increment of 5, steps = -2 turns a
    // revolute joint by -10.
    const float step = (link.IsRevolute() ? p.rotationIncrement : p.positionIncrement) * static_cast<float>(steps);
    const int limit = link.AddUserValueChecked(step);
    if (limit != 0) {
        document->robot.ReportLimit(n - 1, limit);
        return;
    }
    UpdateMovedModel(*document);
    // Just this field is read back, so numbers typed into the other fields but not yet applied
    // survive the step.
    values[static_cast<std::size_t>(n - 1)] = link.GetUserValue();
}

std::string JointControl::CopyText() const {
    std::string text;
    if (document == nullptr) return text;
    for (const auto& link : document->robot.links) text += platform::Format("  %f", double(link->GetUserValue()));
    return text;
}

int JointControl::Paste(const std::string& text) {
    const std::string cut = text.substr(0, kPasteLimit);
    float v[kFields] = {};
    const int scanned = platform::Scan(cut.c_str(), "%f%f%f%f%f%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    // For "1 2 x 4" the scan stops at x with two values, so fields 0 and 1 change and the other
    // four stay.
    int read = 0;
    // A value that is no finite number ends the paste there.
    for (; read < scanned && read < kFields && std::isfinite(v[read]); ++read) values[static_cast<std::size_t>(read)] = v[read];
    return read;
}
