/*
 * Gives the robot its joint access, poses, move checks, model edits and archive record. Joint
 * values live in the links. Poses come either from the group tree as last updated or, through
 * ForwardKinematics, fresh from the links, whose stored frames then feed the Jacobian. Work on
 * other joints saves the current values, sets the tried ones and puts the saved ones back, but
 * frames and group poses stay at the tried joints until something recomputes them. The document
 * and the peer may both be absent, so calls to them are guarded.
 */
#include "robot/Robot.h"

#include <algorithm>
#include <string>

#include "foundation/AppendNumber.h"
#include "platform/Host.h"
#include "scene/Group.h"

ARMIVO_REGISTER_CLASS(Robot, "Robot", 0)

namespace {

constexpr std::uint8_t kRobotVersion = 3;

}  // namespace

// Members are built in declaration order and the solver is last, so the links, settings and
// trajectory exist before it is handed this robot's address.
Robot::Robot() : solver(this) { trajectory.SetRobot(this); }

Robot::~Robot() = default;

// With 4 groups, index 4 yields null just as -1 does, so callers test the pointer and not the
// index.
Group* Robot::FindGroup(int index) const {
    if (document == nullptr || index < 0 || index >= document->GroupCount()) return nullptr;
    return &document->GetGroup(index);
}

// ---------------------------------------------------------------- joints

void Robot::SetUserValues(const float* values, int count) {
    // Four values on a six-link robot set joints 1 to 4 and leave 5 and 6; eight values lose their
    // last two.
    const int n = std::min(LinkCount(), count);
    for (int i = 0; i < n; ++i) links[i]->SetUserValue(values[i]);
}

void Robot::SetJoints(const FloatArray& joints) { SetUserValues(joints.GetData(), joints.GetSize()); }

void Robot::GetJoints(FloatArray& out) const {
    for (int i = 0; i < LinkCount(); ++i) out.SetAtGrow(i, links[i]->GetUserValue());
}

float Robot::VelocityLimit(int joint) const {
    return joint >= 0 && joint < LinkCount() ? links[joint]->velocityLimit : 0.0f;
}

float Robot::AccelerationLimit(int joint) const {
    return joint >= 0 && joint < LinkCount() ? links[joint]->accelerationLimit : 0.0f;
}

// ---------------------------------------------------------------- poses

Transform Robot::GetBaseWorld() const {
    const Group* base = FindGroup(baseGroup);
    return base != nullptr ? base->worldTransform : Transform();
}

Transform Robot::GetToolRelative() const {
    const Group* tool = FindGroup(toolGroup);
    return tool != nullptr ? tool->relativeTransform : Transform();
}

Transform Robot::GetToolWorld() const {
    const Group* tool = FindGroup(toolGroup);
    return tool != nullptr ? tool->worldTransform : Transform();
}

void Robot::GetBaseTransform(Transform& out) const {
    const Group* base = FindGroup(baseGroup);
    out = base != nullptr ? base->relativeTransform : Transform();
}

void Robot::ForwardKinematics(Transform& worldFromTool) {
    static const Transform identity;
    // The base's world pose is taken as it stands, so a changed relative pose counts only once the
    // group tree has been resolved.
    const Group* base = FindGroup(baseGroup);
    // Each link's frame is built straight from the one before it.
    const Transform* worldFromPrevious = base != nullptr ? &base->worldTransform : &identity;
    for (auto& link : links) {
        // Reads the frame written by the pass before, so the links must be walked in list order.
        // JacobianColumn later reads these frames.
        link->frame.ProductDH(*worldFromPrevious, link->parameters);
        worldFromPrevious = &link->frame;
    }
    const Group* tool = FindGroup(toolGroup);
    if (tool != nullptr)
        worldFromTool.Product(*worldFromPrevious, tool->relativeTransform);
    else
        worldFromTool.CopyFrom(*worldFromPrevious);
}

void Robot::ForwardKinematicsAt(const FloatArray& joints, Transform& worldFromTool) {
    FloatArray saved;
    GetJoints(saved);
    SetJoints(joints);
    ForwardKinematics(worldFromTool);
    // Only the values go back: the link frames still describe the tried joints, so a Jacobian
    // taken now belongs to those.
    SetJoints(saved);
}

// ---------------------------------------------------------------- checks

int Robot::CheckMove(const FloatArray& joints, bool show) {
    bool violated = false;
    std::string list;
    const int count = std::min(LinkCount(), joints.GetSize());
    for (int i = 0; i < count; ++i) {
        if (links[i]->CheckLimit(joints[i]) == 0) continue;
        violated = true;
        if (show) {
            // The list shows joint numbers counted from 1, so index 2 appears as joint 3.
            AppendNumber(list, std::int32_t(i + 1));
            list += "  ";
        }
    }
    std::string limitMessage;
    if (violated) {
        if (show) limitMessage = "Move would violate the position limits\nfor joint(s):  " + list + "\n";
        SendStatus(kStatusLimit, requestId);
    }
    // Tested even after a limit violation, so that the box can name both reasons. The peer gets a
    // single status, and the limit takes precedence: with both present it receives 4 and not 2.
    const bool interferes = TestInterference(joints) != 0;
    if (interferes && !violated) SendStatus(kStatusInterference, requestId);
    if (!violated && !interferes) return 0;
    if (show) {
        platform::GetHost().MessageBox(limitMessage + (interferes ? "Interference Detected!" : ""), "Limit Error",
                                       platform::Buttons::Ok, platform::Icon::Error);
    }
    return 1;
}

int Robot::TestInterference(const FloatArray& joints) {
    // With either setting off, the result is 0 and the joints are never touched.
    if (document == nullptr || !document->InterferenceCheckingEnabled() ||
        !document->AbortPathsWithInterferences())
        return 0;
    FloatArray saved;
    GetJoints(saved);
    SetJoints(joints);
    // A trial: the model and its interference result follow the tried joints,
    // but neither the tool windows nor the peer hear of them.
    document->UpdateRobot(RobotUpdate::Trial);
    // No second update follows, so the groups keep the tried pose until the next UpdateRobot. The
    // result returned below is the one the trial update left.
    SetJoints(saved);
    return document->LastInterferenceResult() ? 1 : 0;
}

void Robot::ReportLimit(int jointIndex, int limitResult) {
    if (limitResult == 0) return;
    std::string text = "Move would exceed the ";
    text += limitResult < 0 ? "lower" : "upper";
    text += " limit of joint ";
    AppendNumber(text, std::int32_t(jointIndex + 1));
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Error);
}

// ---------------------------------------------------------------- peer

int Robot::SendStatus(int kind, std::uint16_t id) {
    // The return value is 1 even when no peer took the status, so it does not show delivery.
    if (peerConnected != 0 && peer != nullptr) peer->SendStatus(std::uint16_t(kind), id);
    return 1;
}

void Robot::SendRobotDescription() {
    if (controlMode == kLinkMode && peerConnected != 0 && peer != nullptr) peer->SendRobotDescription(*this);
}

// ---------------------------------------------------------------- model changes

void Robot::SetBaseTransform(const Transform& baseFromParent) {
    if (Group* base = FindGroup(baseGroup)) {
        base->relativeTransform.CopyFrom(baseFromParent);
        base->changed = 1;
    }
    if (document != nullptr) {
        // The table is resolved after the new pose is written and before the redraw, so that the
        // views render world poses that include it.
        document->ResolveGroupTable();
        document->Redraw();
    }
    SendRobotDescription();
}

void Robot::SetBaseAndJoints(const Transform* baseFromParent, const FloatArray* joints) {
    if (baseFromParent != nullptr) {
        if (Group* base = FindGroup(baseGroup)) {
            base->relativeTransform.CopyFrom(*baseFromParent);
            base->changed = 1;
        }
    }
    // Base and joints are both written before the one update, so the model is never brought up to
    // date with a new base and old joints. Unlike SetBaseTransform, this sends no robot
    // description.
    if (joints != nullptr) SetJoints(*joints);
    if (document != nullptr) document->UpdateRobot(RobotUpdate::Normal);
}

int Robot::Scale(float factor) {
    for (auto& link : links) {
        // Only lengths scale: with factor 2 an a of 10 becomes 20, while angles and the base and
        // tool poses stay. The dirty flag lets the next document update carry the link into its
        // group.
        link->parameters.a *= factor;
        link->parameters.d *= factor;
        link->dirty = 1;
    }
    return LinkCount();
}

// The list owns the links, so every Link pointer or reference taken earlier is dead after this.
void Robot::DeleteLinks() { links.clear(); }

// ---------------------------------------------------------------- archive

void Robot::Serialize(platform::Archive& ar) {
    std::uint8_t version = kRobotVersion;
    // Storing writes the current version; loading replaces it with the record's own, which steers
    // the branches below. The order of the calls is the record's layout for both directions.
    ar.Byte(version);
    ar.Word(baseGroup);
    ar.Word(toolGroup);
    // Older records carry the two solver words without meaning them.
    std::uint16_t iterations = iterationLimit;
    std::uint16_t steps = lineSteps;
    // Read into locals for every version to keep the stream position right; a record below version
    // 2 then leaves the robot's own settings in place.
    ar.Word(iterations);
    ar.Word(steps);
    if (ar.IsLoading() && version >= 2) {
        iterationLimit = iterations;
        lineSteps = steps;
    }
    if (ar.IsStoring() || version >= 2) {
        ar.Float(positionTolerance);
        ar.Float(orientationTolerance);
        ar.Float(minPerturbation);
        ar.Float(damping);
        ar.Float(revoluteStep);
        ar.Float(prismaticStep);
        ar.Byte(stoppingConditions);
    }
    ar.ObjectList(links);
    if (ar.IsStoring() || version >= 1) ar.Embedded(trajectory);
    // A version 2 record does hold the two steps, and they were read above to stay in sync, but
    // they are replaced here: a stored 2.0 ends as 0.5.
    if (ar.IsLoading() && version < 3) {
        revoluteStep = 0.5f;
        prismaticStep = 0.5f;
    }
}
