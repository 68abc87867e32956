// The robot's motion commands: Cartesian paths planned into via points by
// inverse kinematics, single steps, joint moves and increments, execution of
// the trajectory by control mode (playback on the model or streaming to the
// peer), waiting for a peer signal and slave mode.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/AngleAxisInterpolator.h"
#include "foundation/AppendNumber.h"
#include "foundation/CartesianInterpolator.h"
#include "foundation/CylindricInterpolator.h"
#include "foundation/EulerParameterInterpolator.h"
#include "foundation/PumpMessages.h"
#include "foundation/SphericInterpolator.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"
#include "robot/Robot.h"

namespace {

constexpr float kSmall = 0.00001f;

// Result of a refused path, step or joint move.
constexpr int kRefused = 3;
// Result of a trajectory execution or a joint move that did not happen.
constexpr int kNotDone = 1;

// Marks the robot as moving for the length of one motion command.
class MotionScope {
public:
    explicit MotionScope(Robot& robot) : robot_(robot) { robot_.motionRunning = 1; }
    ~MotionScope() { robot_.motionRunning = 0; }
    MotionScope(const MotionScope&) = delete;
    MotionScope& operator=(const MotionScope&) = delete;

private:
    Robot& robot_;
};

void ShowStatus(const std::string& text) { platform::GetHost().SetStatusText(text); }

// The segment count of a path within 1 .. kMaxPathCount; when the bound
// changed the request, note says so (for the status bar).
int BoundPathCount(double wanted, std::string& note) {
    if (!(wanted >= 1.0)) {
        note = "Via point count raised to 1.";
        return 1;
    }
    if (wanted > double(Robot::kMaxPathCount)) {
        note = platform::Format("Via point count limited to %d.", Robot::kMaxPathCount);
        return Robot::kMaxPathCount;
    }
    note.clear();
    return int(wanted);
}

std::unique_ptr<MotionInterpolator> PositionInterpolator(std::int32_t kind) {
    switch (kind) {
        case 2: return std::make_unique<CylindricInterpolator>();
        case 3: return std::make_unique<SphericInterpolator>();
        default: return std::make_unique<CartesianInterpolator>();
    }
}

std::unique_ptr<MotionInterpolator> OrientationInterpolator(std::int32_t kind) {
    if (kind == 11) return std::make_unique<AngleAxisInterpolator>();
    return std::make_unique<EulerParameterInterpolator>();
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool Robot::RefuseNestedMotion() const {
    if (motionRunning == 0) return false;
    ShowStatus("Another motion is still running.");
    return true;
}

void Robot::UpdateModel() {
    if (document != nullptr) document->UpdateRobot(RobotUpdate::Normal);
}

void Robot::RedrawModel() {
    if (document != nullptr) document->Redraw();
}

// ---------------------------------------------------------------- paths

int Robot::PathMove(const Transform& target) {
    if (RefuseNestedMotion()) return kRefused;
    MotionScope scope(*this);
    if (positionInterpolation == 0) return DoStepMove(target);

    // The current tool pose in the working frame.
    Transform workingFromWorld;
    workingFrame.Inverse(workingFromWorld);
    Transform workingFromTool;
    workingFromTool.Product(workingFromWorld, GetToolWorld());

    std::unique_ptr<MotionInterpolator> position = PositionInterpolator(positionInterpolation);
    std::unique_ptr<MotionInterpolator> orientation = OrientationInterpolator(orientationInterpolation);
    for (MotionInterpolator* interpolator : {position.get(), orientation.get()}) {
        interpolator->SetStart(workingFromTool);
        interpolator->SetEnd(target);
        interpolator->referenceFrame = workingFrame;
    }

    Vector from, to;
    workingFromTool.GetPosition(from);
    target.GetPosition(to);
    const double dx = double(to.x) - from.x, dy = double(to.y) - from.y, dz = double(to.z) - from.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);

    double wanted = trajectory.minimalCount;
    if (trajectory.cartesianSpacing > kSmall)
        wanted = std::floor(std::max(double(trajectory.minimalCount), distance / trajectory.cartesianSpacing + 1.0));
    float time = 1.0f;
    if (trajectory.cartesianVelocity > kSmall) time = float(distance / trajectory.cartesianVelocity);
    std::string note;
    const int n = BoundPathCount(wanted, note);
    return DoRunPath(*position, *orientation, n, time, note);
}

int Robot::RunPath(MotionInterpolator& position, MotionInterpolator& orientation, int n, float time) {
    if (RefuseNestedMotion()) return kRefused;
    MotionScope scope(*this);
    std::string note;
    const int count = BoundPathCount(n, note);
    return DoRunPath(position, orientation, count, time, note);
}

int Robot::DoRunPath(MotionInterpolator& position, MotionInterpolator& orientation, int n, float time,
                     const std::string& boundNote) {
    // A bounded count is reported last, where the via-point texts cannot hide it.
    const auto reportBound = [&boundNote] {
        if (!boundNote.empty()) ShowStatus(boundNote);
    };
    busy = 1;
    FloatArray saved;
    GetJoints(saved);
    position.Prepare();
    orientation.Prepare();
    platform::StopFlag::Clear();

    // An empty trajectory takes the start as well; otherwise it already ends
    // at the current pose.
    const bool withStart = trajectory.IsEmpty();
    const int count = withStart ? n + 1 : n;
    const float segmentTime = float(double(time) / double(count));
    bool shownOnModel = false;
    for (int i = 0; i < count; ++i) {
        const int step = withStart ? i : i + 1;
        const float s = float(double(step) / double(n));
        Transform worldFromVia;
        position.Interpolate(s, worldFromVia);
        orientation.Interpolate(s, worldFromVia);

        // Each solution starts from the previous one: the solver leaves the
        // joints at its answer.
        auto joints = std::make_unique<FloatArray>();
        const int result = SolveInverse(worldFromVia, *joints);
        if (result != 0) {
            SetJoints(saved);
            // The model showed via points on the way: it follows the joints back.
            if (shownOnModel) UpdateModel();
            busy = 0;
            reportBound();
            if (PeerReady())
                SendStatus(kStatusNoSolution, requestId);
            else
                platform::GetHost().MessageBox("No Inverse Kinematic Solution Found.");
            return result;
        }

        const int k = trajectory.AddViaPoint(std::move(joints), segmentTime);
        if (onlyShowViaPoints != 0) {
            UpdateModel();
            RedrawModel();
            shownOnModel = true;
        }
        std::string text = "Via Point ";
        AppendNumber(text, std::int32_t(k));
        ShowStatus(text);

        PumpMessages();
        if (platform::StopFlag::IsSet()) {
            // The joints are at the last solution; the model follows them so
            // the tool pose it shows matches the joints.
            UpdateModel();
            busy = 0;
            reportBound();
            return 0;
        }
    }
    UpdateModel();
    busy = 0;
    reportBound();
    return 0;
}

int Robot::StepMove(const Transform& target) {
    if (RefuseNestedMotion()) return kRefused;
    MotionScope scope(*this);
    return DoStepMove(target);
}

int Robot::DoStepMove(const Transform& target) {
    Transform worldFromTarget;
    worldFromTarget.Product(workingFrame, target);
    FloatArray start;
    GetJoints(start);
    auto solution = std::make_unique<FloatArray>();
    const int result = SolveInverse(worldFromTarget, *solution);
    if (result != 0) {
        SetJoints(start);
        return result;
    }
    if (trajectory.IsEmpty()) trajectory.AddViaPoint(std::make_unique<FloatArray>(start), 0.0f);
    SetJoints(*solution);
    const int k = trajectory.AddViaPoint(std::move(solution), 1.0f);
    UpdateModel();
    std::string text = "Via Point ";
    AppendNumber(text, std::int32_t(k));
    ShowStatus(text);
    if (onlyShowViaPoints != 0) RedrawModel();
    return 0;
}

// ---------------------------------------------------------------- joint moves

int Robot::JointMoveLocal(const FloatArray& joints) {
    if (RefuseNestedMotion()) return kRefused;
    MotionScope scope(*this);
    return DoJointMoveLocal(joints);
}

int Robot::DoJointMoveLocal(const FloatArray& joints) {
    if (CheckMove(joints, true) != 0) return kRefused;
    if (trajectory.IsEmpty()) {
        auto current = std::make_unique<FloatArray>();
        GetJoints(*current);
        trajectory.AddViaPoint(std::move(current), 0.0f);
    }
    // The via point is the whole joint vector after the move, so a short
    // joint set never makes a short via point.
    SetJoints(joints);
    auto target = std::make_unique<FloatArray>();
    GetJoints(*target);
    trajectory.AddViaPoint(std::move(target), 1.0f);
    UpdateModel();
    return 0;
}

int Robot::JointMove(const FloatArray& joints, float speed) {
    if (RefuseNestedMotion()) return kRefused;
    MotionScope scope(*this);
    if (controlMode == kSimulate) return DoJointMoveLocal(joints);
    if (!PeerReady()) {
        ShowStatus("No peer is connected to the Link.");
        return kNotDone;
    }
    // Joints the move does not name keep their current values.
    FloatArray target;
    GetJoints(target);
    for (int i = 0; i < joints.GetSize(); ++i) target.SetAtGrow(i, joints[i]);
    peer->SendJointMove(target, speed);
    return 0;
}

void Robot::IncrementJoint(int joint, float increment) {
    if (links.empty() || joint < 0 || joint >= LinkCount()) return;
    if (RefuseNestedMotion()) return;
    MotionScope scope(*this);
    links[std::size_t(joint)]->AddUserValue(increment);
    links[std::size_t(joint)]->dirty = 1;
    UpdateModel();
    RedrawModel();
}

void Robot::SetJointsAndUpdate(const FloatArray& joints) {
    SetJoints(joints);
    UpdateModel();
    RedrawModel();
}

int Robot::GetCurrentJoints(FloatArray& out) const {
    if (controlMode == kSimulate) GetJoints(out);
    return 0;
}

int Robot::OpenSerial(int) { return 0; }

// ---------------------------------------------------------------- execution

int Robot::ExecuteTrajectory() {
    if (RefuseNestedMotion()) return kNotDone;
    MotionScope scope(*this);
    trajectory.ComputeTiming();
    // A stop that came during planning or timing means no motion; the flag
    // stays set for whoever polls it next.
    if (controlMode == kSimulate) return platform::StopFlag::IsSet() ? 0 : DoPlayTrajectory();
    if (!PeerReady()) {
        ShowStatus("No peer is connected to the Link.");
        return kNotDone;
    }
    if ((controlMode & 1) != 0 || (controlMode & kLinkMode) == 0) return kNotDone;
    if (platform::StopFlag::IsSet()) return 0;
    StreamTrajectory();
    return 0;
}

void Robot::StreamTrajectory() {
    trajectory.Sample(0, trajectory.timeSpacing);
    const FloatArray& times = trajectory.SampleTimes();
    const FloatArrayArray& poses = trajectory.SamplePositions();
    const int count = times.GetSize();  // at most Trajectory::kMaxSamples
    // The step the samples were actually taken at (the setting, unless it
    // was unusable or the count had to be bounded).
    const float spacing = count >= 2 ? times[1] - times[0] : trajectory.timeSpacing;
    peer->SendTrajectoryMark(PeerLink::kTrajectoryBegins, std::uint16_t(count), spacing);
    // One value per link: a joint the plan does not cover keeps its current value.
    FloatArray joints;
    GetJoints(joints);
    for (int j = 0; j < count; ++j) {
        const FloatArray& pose = *poses[j];
        for (int i = 0; i < pose.GetSize(); ++i) joints.SetAtGrow(i, pose[i]);
        peer->SendJointValues(joints);
    }
    peer->SendTrajectoryMark(PeerLink::kTrajectoryEnded, 0, 0.0f);
}

int Robot::PlayTrajectory() {
    if (RefuseNestedMotion()) return kNotDone;
    MotionScope scope(*this);
    return DoPlayTrajectory();
}

int Robot::DoPlayTrajectory() {
    platform::Host& host = platform::GetHost();
    // Playback owns the run from its start; the timing (when the plan changed
    // since the last one) belongs to it, so a stop during it ends it.
    platform::StopFlag::Clear();
    trajectory.TimeIfNeeded();
    if (onlyShowViaPoints != 0) {
        host.SetStatusText(platform::Format("Path Time: %f sec.", double(trajectory.TotalTime())));
        return 0;
    }
    if (platform::StopFlag::IsSet() || trajectory.IsEmpty()) return 0;

    const double scale = std::isfinite(timeScale) && timeScale > 0.0f ? double(timeScale) : 1.0;
    playing = 1;
    const std::uint32_t startTicks = host.TickCount();
    float t = 0.0f;
    trajectory.ResetCursor();
    FloatArray positions;
    bool stopped = false;
    do {
        if (platform::StopFlag::IsSet()) {
            stopped = true;
            break;
        }
        trajectory.Evaluate(t, &positions);
        SetJointsAndUpdate(positions);
        PumpMessages();
        // Unsigned difference: right across a wrap of the tick count.
        const std::uint32_t elapsed = host.TickCount() - startTicks;
        t = float(double(elapsed) * scale * 0.001);
        host.SetStatusText(platform::Format("Time: %f sec.", double(t)));
    } while (t <= trajectory.TotalTime());

    // The motion ends exactly at its last pose, unless it was stopped: then
    // the robot stays at the last pose shown.
    if (!stopped && !platform::StopFlag::IsSet()) {
        trajectory.Evaluate(trajectory.TotalTime(), &positions);
        SetJointsAndUpdate(positions);
    }
    playing = 0;
    return 0;
}

// ---------------------------------------------------------------- peer-driven

void Robot::WaitForSignal(int n) {
    lastPeerSignal = -1;
    if (n == -1) return;
    // The signal and a stop both arrive as events: sleep until one comes.
    for (;;) {
        if (platform::StopFlag::IsSet()) return;
        platform::GetHost().WaitForEvents();
        if (lastPeerSignal == n) return;
    }
}

void Robot::RunSlaveMode() {
    if (controlMode == kSimulate) return;
    if (RefuseNestedMotion()) return;
    MotionScope scope(*this);
    platform::StopFlag::Clear();
    while (!platform::StopFlag::IsSet()) {
        // The peer's joint messages set the joints without an update, which
        // leaves their links dirty: then the model follows them.
        const bool pending = std::any_of(links.begin(), links.end(), [](const auto& link) { return link->dirty != 0; });
        if (pending) {
            FloatArray joints;
            GetCurrentJoints(joints);
            SetJointsAndUpdate(joints);
        }
        platform::GetHost().WaitForEvents();
    }
}
