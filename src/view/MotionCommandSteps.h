// The headless steps of the model window's Control and Kinematics commands
// that do more than hand over to a window: driving the tool to a selected
// object, the checks and timing before the trajectory is graphed, simulated
// or written, the tool window's inverse solve, and the stop of every long
// operation. Every command that plans and then executes executes nothing
// once a stop came during the planning.
#pragma once

#include <string>

class CKovDoc;
class Transform;

inline constexpr const char* kNoActionCaption = "No Action";
inline constexpr const char* kNothingToGraphText = "Trajectory buffer is empty!\nNothing to Graph.";
inline constexpr const char* kNothingToSimulateText = "Trajectory buffer is empty!\nNothing to Simulate!";
inline constexpr const char* kNothingToWriteText = "Trajectory buffer is empty!\nNothing to Write to Disk!";
inline constexpr const char* kKinematicsErrorCaption = "Kinematics Error";
inline constexpr const char* kNoBaseText = "There is no BASE yet!";
inline constexpr const char* kNoRobotText = "There is no Robot yet!";
inline constexpr const char* kNoJointsText = "There are no joint variables!\nGive me something to work with.";
inline constexpr const char* kKinematicsProblemCaption = "Kinematics Problem";
inline constexpr const char* kNoLinkTableText = "No Link Parameter Table exists.\nRun the robot wizard.";
inline constexpr const char* kNoPeripheralsText = "There are currently no Peripheral Devices.\nTry adding one!";
inline constexpr const char* kNotInWorkspaceText =
    "Destination either not in workspace,\nor solver parameters need adjusting.\n";
inline constexpr const char* kInverseSolverCaption = "Inverse Solver Error";
inline constexpr const char* kBaseWindowTitle = "Base To World";
inline constexpr const char* kExecuteProgramTitle = "Execute Motion Control Program";

// True while one of the document's long operations runs (a motion command,
// a trajectory playback, a teach-sequence run or a control program): the
// commands that would start another one are disabled meanwhile.
bool LongOperationRunning(const CKovDoc& doc);

// The selected object's frame expressed in the robot's working frame.
Transform DriveTarget(const CKovDoc& doc);
// Drive Tool to Group: the selection requirement, the path to the selected
// object's frame, and its execution when the path was found and no stop came
// during the planning. 0 when executed, non-zero otherwise.
int DriveToolToGroup(CKovDoc& doc);

// True when the robot's trajectory has via points; otherwise the "No Action"
// question box with the text.
bool RequireTrajectory(CKovDoc& doc, const char* emptyText);
// Joint Motion Graph: the timing when the plan is stale, the samples, and a
// joint-graph window on the document.
void OpenJointMotionGraph(CKovDoc& doc);
// Simulate Current Trajectory.
void SimulateTrajectory(CKovDoc& doc);
// Write Trajectory to Disk... once the file was chosen.
bool WriteTrajectory(CKovDoc& doc, const std::string& path);

// The tool window's pose applied: the inverse solution for the pose of the
// position and X-Y-Z fixed angles; a pose out of reach is warned about. The
// robot stays where the solver leaves it and the views redraw.
void SolveToolPose(CKovDoc& doc, const Transform& target);

// "Stop!": the global stop flag, and the stop reported to a connected peer.
void StopLongOperations(CKovDoc& doc);
