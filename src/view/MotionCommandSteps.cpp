/*
 * Links the motion commands to the document's robot and its single trajectory buffer. Driving the
 * tool computes a target, plans a path into that buffer and executes it; graphing, simulating and
 * writing use whatever plan the buffer holds. Graphing and writing first make sure the plan is
 * timed, and give up when it still is not.
 */
#include "view/MotionCommandSteps.h"

#include "document/CKovDoc.h"
#include "foundation/FloatArray.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"
#include "robot/Robot.h"
#include "view/CommandSteps.h"

bool LongOperationRunning(const CKovDoc& doc) {
    const Robot& robot = doc.robot;
    // Any one of the four is enough, and an open program observer window counts as a running
    // operation.
    return robot.motionRunning != 0 || robot.playing != 0 || robot.busy != 0 || doc.programObserverWindow != nullptr;
}

Transform DriveTarget(const CKovDoc& doc) {
    Transform groupWorld;
    const int k = doc.selectedObject;
    // Without a valid selection the result is a default-constructed Transform, so callers check
    // the selection first.
    if (k < 0 || static_cast<std::size_t>(k) >= doc.objects.size()) return groupWorld;
    const Blob& object = *doc.objects[static_cast<std::size_t>(k)];
    const std::uint16_t g = object.parentGroup;
    if (g != 0 && g < doc.groups.size()) groupWorld = doc.groups[g]->worldTransform;
    Transform placement;
    placement.SetFixedAngles(object.orientation);
    placement.SetPosition(object.position);
    Transform worldFromObject;
    // The object's placement is relative to its group, so the group's world transform goes on the
    // left. The inverse of the working frame is then applied on the left of that product to leave
    // world coordinates.
    worldFromObject.Product(groupWorld, placement);
    Transform workingFromWorld;
    doc.robot.workingFrame.Inverse(workingFromWorld);
    Transform target;
    target.Product(workingFromWorld, worldFromObject);
    return target;
}

int DriveToolToGroup(CKovDoc& doc) {
    if (!RequireSelection(doc)) return 1;
    const Transform target = DriveTarget(doc);
    // The earlier plan is dropped before planning starts, so it is gone even when no path is
    // found.
    doc.robot.trajectory.Clear();
    const int result = doc.robot.PathMove(target);
    if (result != 0) return result;
    // A stop during the planning ends the command: nothing of the part of the
    // path planned so far is played.
    if (platform::StopFlag::IsSet()) return 1;
    return doc.robot.ExecuteTrajectory();
}

bool RequireTrajectory(CKovDoc& doc, const char* emptyText) {
    if (!doc.robot.trajectory.IsEmpty()) return true;
    platform::GetHost().MessageBox(emptyText, kNoActionCaption, platform::Buttons::Ok, platform::Icon::Question);
    return false;
}

void OpenJointMotionGraph(CKovDoc& doc) {
    if (!RequireTrajectory(doc, kNothingToGraphText)) return;
    Trajectory& trajectory = doc.robot.trajectory;
    // The samples are only as good as the timing: a plan changed since its
    // last timing is timed first, so no blend row is read that is not there.
    trajectory.TimeIfNeeded();
    // Timing can fail to produce a timed plan; no window is opened then.
    if (!trajectory.IsTimed()) return;
    trajectory.Sample(trajectory.points, trajectory.timeSpacing);
    doc.OpenJointGraph();
}

void SimulateTrajectory(CKovDoc& doc) {
    if (!RequireTrajectory(doc, kNothingToSimulateText)) return;
    doc.robot.PlayTrajectory();
}

bool WriteTrajectory(CKovDoc& doc, const std::string& path) {
    Trajectory& trajectory = doc.robot.trajectory;
    // An empty buffer gets no message here; the false result is the only sign that nothing was
    // written.
    trajectory.TimeIfNeeded();
    if (!trajectory.IsTimed()) return false;
    return trajectory.WriteToFile(path);
}

void SolveToolPose(CKovDoc& doc, const Transform& target) {
    FloatArray joints;
    // Only result 2 brings the warning. The update, the modified mark and the redraw follow
    // whatever the solver returned.
    if (doc.robot.SolveInverse(target, joints) == 2) ShowWarning(kNotInWorkspaceText, kInverseSolverCaption);
    doc.UpdateRobot();
    doc.SetModifiedFlag();
    doc.Redraw();
}

void StopLongOperations(CKovDoc& doc) {
    // The flag is set before the status is sent, so the local stop does not wait for the sending.
    platform::StopFlag::Set();
    doc.robot.SendStatus(Robot::kStatusStop, 0);
}
