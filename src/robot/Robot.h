// The serial manipulator of a model: an ordered list of links (joint 1
// first), the indices of its base and tool groups in the owning document,
// the inverse solver and its settings, the path and trajectory settings, the
// control mode and the peer link. Joint vectors are user values. The robot
// reaches its groups only through its document (RobotHost) and reads an
// index that names no group as no group at all: a missing group reads as the
// identity pose and is never written.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FloatArray.h"
#include "foundation/Transform.h"
#include "platform/Archive.h"
#include "robot/InverseSolver.h"
#include "robot/Link.h"
#include "robot/PeerLink.h"
#include "robot/RobotHost.h"
#include "robot/Trajectory.h"

class Group;
class Language;
class MotionInterpolator;

class Robot : public platform::Serializable, public TrajectoryLimits {
public:
    // Control modes: where motion goes.
    static constexpr std::uint8_t kSimulate = 0;
    static constexpr std::uint8_t kVal = 1;
    static constexpr std::uint8_t kLinkMode = 4;

    // Status kinds reported to the peer.
    static constexpr int kStatusStop = 1;
    static constexpr int kStatusInterference = 2;
    static constexpr int kStatusNoSolution = 3;
    static constexpr int kStatusLimit = 4;

    // The most joints the inverse solver holds.
    static constexpr int kMaxSolverJoints = LeastSquaresSolver::kMaxParameters;

    Robot();
    ~Robot() override;
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    int LinkCount() const { return static_cast<int>(links.size()); }

    // ---- joints (user values, joint 1 first)
    // Sets the first min(link count, size) joints; the others keep their values.
    void SetJoints(const FloatArray& joints);
    // One element per link; the array grows as needed.
    void GetJoints(FloatArray& out) const;

    // ---- poses
    Transform GetBaseWorld() const;
    // The tool's offset from the last link's frame.
    Transform GetToolRelative() const;
    // The tool pose as the group tree last computed it.
    Transform GetToolWorld() const;
    void GetBaseTransform(Transform& out) const;
    // base world × every link's transform × tool relative; records each link's frame.
    void ForwardKinematics(Transform& worldFromTool);
    // Forward kinematics of the given joints; the robot's joints are restored
    // afterwards (its links stay dirty).
    void ForwardKinematicsAt(const FloatArray& joints, Transform& worldFromTool);

    // ---- checks
    // 1 when the move is refused by a limit or an interference, else 0; with
    // show set the reasons are shown under "Limit Error". The joints are as before.
    int CheckMove(const FloatArray& joints, bool show);
    // 1 when the document reports an interference for the given joints (only
    // while interference checking and aborting on interference are both on).
    int TestInterference(const FloatArray& joints);
    // A box naming the exceeded limit of the joint (0-based index) when the
    // limit result is not 0.
    void ReportLimit(int jointIndex, int limitResult);

    // ---- peer
    // Hands the status to a connected peer; returns 1.
    int SendStatus(int kind, std::uint16_t id);
    // Sends the description, only in "LINK" mode with a peer connected.
    void SendRobotDescription();

    // ---- model changes
    void SetBaseTransform(const Transform& baseFromParent);
    // Either may be null; then one update (no redraw).
    void SetBaseAndJoints(const Transform* baseFromParent, const FloatArray* joints);
    // Multiplies every link's a and d; returns the link count.
    int Scale(float factor);
    void DeleteLinks();

    // ---- inverse kinematics
    // 0 solved (out and the joints hold the solution, not yet updated into the
    // model), 2 no solution, 3 refused by a limit or interference; the joints
    // are restored unless the result is 0.
    int SolveInverse(const Transform& worldFromTarget, FloatArray& out);
    // The fallback coordinate search on the solver's x: 0 converged, 2 failed.
    int PatternSearch();
    // The geometric Jacobian of the last forward kinematics for the given tool
    // pose: rows[k][i] for joint i, per degree or length unit of the joint variable.
    void ComputeJacobian(const Transform& worldFromTool, std::array<FloatArray, 6>& rows) const;
    // The 6 × 6 truss Jacobian of the first six linkages into the solver's
    // matrix; nothing with five linkages or fewer.
    void ComputeTrussJacobian();
    float GetRobustness();
    // Moves the tool by a pose given in the tool's own frame, then updates and redraws.
    void MoveToolBy(const Transform& toolFromNewTool);
    // Whether the last evaluated errors satisfy the stopping conditions.
    bool MeetsStoppingConditions() const;

    // ---- motion commands
    // Planning appends via points to the trajectory; the trajectory moves the
    // robot (or the peer) when it is executed. A motion command started while
    // another motion command of this robot is still running (they pump
    // messages) is refused: it changes nothing, says so in the status bar and
    // returns its failure value.

    // The most segments of one Cartesian path; with at least one, the counts
    // of the peer's messages stay within 16 bits.
    static constexpr int kMaxPathCount = 65535;

    // A path to the target (a pose in the working frame) with the position
    // and orientation interpolation kinds, the via-point spacing and the path
    // velocity; a single inverse-kinematics step when the position
    // interpolation is 0. 0 done (or stopped), else the failing inverse
    // solution's result (2 or 3).
    int PathMove(const Transform& target);
    // Prepares the interpolators (start, end and reference frame already
    // set), samples them at n segments (1 .. kMaxPathCount) and appends one
    // via point per inverse solution, each with the segment time
    // time / (number of via points); an empty trajectory also gets the
    // start. Clears the stop flag first; a stop ends the planning with the
    // model brought up to date (no redraw). 0 done or stopped; 2 or 3 when a
    // via point has no acceptable solution (the joints return to the start,
    // the via points found so far stay).
    int RunPath(MotionInterpolator& position, MotionInterpolator& orientation, int n, float time);
    // One inverse-kinematics step to the target (in the working frame),
    // appended to the trajectory and shown on the model: 0, 2 or 3.
    int StepMove(const Transform& target);
    // Moves the model to the joints and appends the robot's full joint vector
    // (preceded by the current joints on an empty trajectory): 0, or 3 when
    // a limit or an interference refuses the move.
    int JointMoveLocal(const FloatArray& joints);
    // "SIMULATE": JointMoveLocal. Other modes: the joints (missing ones padded
    // with the current values) and the speed go to the peer and the model
    // stays: 0 sent, 1 when no peer is connected.
    int JointMove(const FloatArray& joints, float speed);
    // Adds the increment (user units) to joint i (0-based) without a limit
    // test, then updates and redraws; an index naming no joint does nothing.
    void IncrementJoint(int joint, float increment);
    void SetJointsAndUpdate(const FloatArray& joints);
    // Times the trajectory, then by mode: "SIMULATE" plays it back (0);
    // "LINK" streams its samples to the peer (0, or 1 without a peer); "VAL"
    // and the other modes return 1. A stop pending after the timing moves
    // nothing (0, the flag stays set).
    int ExecuteTrajectory();
    // Real-time playback on the model, paced by the clock and the time scale
    // (a scale that is not a positive number plays at 1); clears the stop
    // flag, which ends it at the pose last shown. 0.
    int PlayTrajectory();
    // Forgets the last peer signal and, unless n is −1, pumps messages until
    // the peer delivers signal n or the stop flag is set (never cleared here).
    void WaitForSignal(int n);
    // Outside "SIMULATE", follows the joints the peer sets until the stop
    // flag is set: waits for events between passes and updates and redraws
    // the model whenever its joints changed since the last update.
    void RunSlaveMode();
    // "SIMULATE": the robot's joints; other modes leave out untouched. 0.
    int GetCurrentJoints(FloatArray& out) const;
    // The robot's serial channel is reserved: nothing happens. 0.
    int OpenSerial(int port);

    // ---- trajectory limits
    int JointCount() const override { return LinkCount(); }
    float VelocityLimit(int joint) const override;
    float AccelerationLimit(int joint) const override;

    // Version 3: version, base and tool groups, iteration limit, line steps,
    // the six solver floats and the stopping conditions, the link list, the
    // trajectory settings.
    void Serialize(platform::Archive& ar) override;

    // ---- state
    std::uint16_t requestId = 0;       // id of the peer request being served
    RobotHost* document = nullptr;     // the owning document (not owned)
    float positionTolerance = 0.01f;
    float orientationTolerance = 0.01f;  // degrees
    float minPerturbation = 0.0001f;     // shown and archived only
    float damping = 1.0f;                // line length of the solver
    float robustnessThreshold = 0.001f;  // relative singular-value cut-off; not archived
    float revoluteStep = 0.5f;           // pattern-search step, degrees
    float prismaticStep = 0.5f;          // pattern-search step, length units
    std::uint16_t iterationLimit = 50;
    std::uint16_t lineSteps = 10;
    // Bit 0: the position tolerance must hold; bit 1: the orientation tolerance must hold.
    std::uint8_t stoppingConditions = 7;
    std::int32_t lastIterationCount = 0;
    float lastPositionError = 0.0f;
    float lastOrientationError = 0.0f;  // degrees
    float repeatError = 0.0f;           // shown, never computed
    float positionWeight = 1.0f;
    Transform targetInverse;            // targetFromWorld of the current solve
    std::vector<std::unique_ptr<Link>> links;
    std::int32_t lastPeerSignal = 0;
    std::uint16_t baseGroup = 0;
    std::uint16_t toolGroup = 0;
    // 0 joint (single step), 1 Cartesian, 2 cylindrical, 3 spherical.
    std::int32_t positionInterpolation = 1;
    // 11 angle-axis, anything else quaternion.
    std::int32_t orientationInterpolation = 11;
    Transform workingFrame;             // frame of path-move targets
    std::uint8_t controlMode = kSimulate;
    Trajectory trajectory;
    // The control-program interpreter. It belongs to this robot alone; the
    // pointer is shared only because its class lives in the control layer,
    // which creates it through the factory it installs. Without a factory a
    // robot has no interpreter.
    std::shared_ptr<Language> interpreter;
    using InterpreterFactory = std::shared_ptr<Language> (*)(Robot& robot);
    static inline InterpreterFactory interpreterFactory = nullptr;
    void MakeInterpreter() {
        if (interpreterFactory != nullptr) interpreter = interpreterFactory(*this);
    }
    std::uint8_t onlyShowViaPoints = 0;
    float timeScale = 1.0f;
    std::uint8_t playing = 0;
    std::uint8_t trussJacobian = 0;     // robustness from the six-linkage truss
    std::uint8_t peerConnected = 0;
    std::uint8_t socketsOpen = 0;
    std::uint8_t jointEcho = 1;
    std::uint8_t busy = 0;              // a Cartesian path is being planned
    std::uint8_t motionRunning = 0;     // a motion command is running
    std::uint16_t requestPort = 700;
    std::uint16_t sendPort = 701;
    // The transport to the peer (the link layer's sockets); none until installed.
    std::unique_ptr<PeerLink> peer;
    // Listens for the controller-link peer on the request and send ports
    // through the starter the link layer installs; without one nothing
    // listens and the peer is never connected.
    using PeerSocketStarter = void (*)(Robot& robot);
    static inline PeerSocketStarter peerSocketStarter = nullptr;
    void StartPeerSockets() {
        if (peerSocketStarter != nullptr) peerSocketStarter(*this);
    }
    InverseSolver solver;

private:
    friend class InverseSolver;

    // The group the index names, or null when there is no such group.
    Group* FindGroup(int index) const;
    // Sets the user values of the first min(link count, count) links from values[0..count-1].
    void SetUserValues(const float* values, int count);
    // Column i of the Jacobian for the tool position p, from the link's last frame.
    void JacobianColumn(int i, const Vector& toolPosition, float column[6]) const;
    // Shows the stop box of the solver's refusals.
    static void ShowStop(const char* text, const char* caption);

    // The motion commands without the refusal of nested motion, so that one
    // command can build on another.
    int DoStepMove(const Transform& target);
    // boundNote (when not empty) tells the status bar that the count was bounded.
    int DoRunPath(MotionInterpolator& position, MotionInterpolator& orientation, int n, float time,
                  const std::string& boundNote);
    int DoJointMoveLocal(const FloatArray& joints);
    int DoPlayTrajectory();
    // Streams the sampled trajectory to the peer: begin mark, samples, end mark.
    void StreamTrajectory();
    // True (after a status text) when another motion command is running.
    bool RefuseNestedMotion() const;
    bool PeerReady() const { return peerConnected != 0 && peer != nullptr; }
    // The document's update of the robot, and its redraw.
    void UpdateModel();
    void RedrawModel();
};
