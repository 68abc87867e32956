// The robot's inverse kinematics: the damped Gauss–Newton solve with its
// pattern-search fallback, the analytic and truss Jacobians, and the tool
// drive built on them.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/DegToRad.h"
#include "platform/Host.h"
#include "robot/Robot.h"
#include "scene/Group.h"
#include "scene/Linkage.h"

namespace {

// A group's world origin, or the world origin itself for an index that names no group.
Vector GroupOrigin(RobotHost& document, int index) {
    Vector origin;
    if (index >= 0 && index < document.GroupCount()) document.GetGroup(index).worldTransform.GetPosition(origin);
    return origin;
}

}  // namespace

void Robot::ShowStop(const char* text, const char* caption) {
    platform::GetHost().MessageBox(text, caption, platform::Buttons::Ok, platform::Icon::Error);
}

bool Robot::MeetsStoppingConditions() const {
    // A cleared bit waives its test: with stoppingConditions 1, an orientation error of 40 degrees
    // still passes. The comparison is strict, so an error equal to the tolerance does not.
    const bool positionHolds = (stoppingConditions & 1) == 0 || lastPositionError < positionTolerance;
    const bool orientationHolds = (stoppingConditions & 2) == 0 || lastOrientationError < orientationTolerance;
    return positionHolds && orientationHolds;
}

// Runs in three stages: solver steps from the current joints, PatternSearch if those fail, then
// CheckMove on the result. Evaluations move the robot's own joints, which is why the starting
// values are saved first and put back on failure.
int Robot::SolveInverse(const Transform& worldFromTarget, FloatArray& out) {
    const int n = LinkCount();
    if (n < 1) {
        ShowStop("There are no joint variables.\nInverse Kinematics is impossible!\nGive me something to work with.",
                 "Not Enough Data.");
        return 2;
    }
    if (n > kMaxSolverJoints) {
        ShowStop("The fixed matrix size is too small for your manipulator.\nContact your software vendor for an update.",
                 "Maxrix size Error.");
        return 2;
    }

    solver.Setup(6, n);
    solver.lineLength = damping;
    solver.lineSteps = lineSteps;
    solver.iterationLimit = iterationLimit;
    solver.workspace.cutOff = robustnessThreshold;

    FloatArray saved;
    GetJoints(saved);
    worldFromTarget.Inverse(targetInverse);
    for (int i = 0; i < n; ++i) {
        Link& link = *links[i];
        // The solver's arrays count from 1 and the links from 0. h is the probe length of
        // PatternSearch: a step of 0.5 with authority 2 gives 1.0.
        solver.h[i + 1] = (link.IsRevolute() ? revoluteStep : prismaticStep) * link.authority;
        solver.x[i + 1] = saved[i];
        link.dirty = 1;
    }

    // Evaluations are remembered while the solve runs: the searches come back
    // to points they have just evaluated.
    struct Remembering {
        EvaluationMemory& memory;
        explicit Remembering(EvaluationMemory& m) : memory(m) { memory.Begin(); }
        ~Remembering() { memory.End(); }
    };
    // Held in an optional so that remembering covers both the steps and the fallback, yet can be
    // ended before CheckMove. On the early return the destructor ends it.
    std::optional<Remembering> remembering(std::in_place, solver.memory);

    lastIterationCount = 0;
    solver.Evaluate(solver.r);
    bool converged = false;
    for (;;) {
        const float taken = solver.Step();
        // Tested before the step length, so a step of 0 still counts as solved when the errors
        // already hold.
        if (MeetsStoppingConditions()) {
            converged = true;
            break;
        }
        ++lastIterationCount;
        // "At least" rather than "equal": a limit of 0 ends the loop at once.
        if (lastIterationCount >= iterationLimit) break;
        if (taken <= 0.0f) break;
    }
    // The search goes on from x as the steps left it, not from the saved joints, and restarts
    // lastIterationCount.
    if (!converged && PatternSearch() != 0) {
        SetJoints(saved);
        return 2;
    }
    remembering.reset();

    GetJoints(out);
    // On refusal the robot gets its old joints back, but out keeps the refused ones, so callers
    // must look at the result first.
    if (CheckMove(out, true) != 0) {
        SetJoints(saved);
        return 3;
    }
    return 0;
}

// Each pass tries every joint one probe up and one down, then makes only the single move that
// lowers the sum of squares most. When none helps, the probe is halved. It never grows again.
int Robot::PatternSearch() {
    // With h at 0.5 the first probes reach 1.5 to either side.
    float multiplier = 3.0f;
    const long budget = 20L * iterationLimit;
    lastIterationCount = 0;
    solver.Evaluate(solver.r);
    for (;;) {
        // The last probe left the joints and errors at another point. Evaluating x again makes the
        // stopping test, and the joints kept on success, belong to x itself.
        solver.Evaluate(solver.r);
        double best = solver.SumOfSquares();
        ++lastIterationCount;
        if (MeetsStoppingConditions()) return 0;

        int chosen = 0;
        float chosenSign = 0.0f;
        for (int i = 1; i <= solver.n; ++i) {
            const float xi = solver.x[i];
            for (const float sign : {1.0f, -1.0f}) {
                solver.x[i] = xi + sign * multiplier * solver.h[i];
                solver.Evaluate(solver.r);
                const double sum = solver.SumOfSquares();
                if (sum < best) {
                    best = sum;
                    chosen = i;
                    chosenSign = sign;
                }
            }
            // Puts back the stored value instead of subtracting the probe, so no rounding builds
            // up.
            solver.x[i] = xi;
        }

        if (chosen != 0) {
            // Changes x alone; the evaluation that opens the next pass moves the links.
            solver.x[chosen] += chosenSign * multiplier * solver.h[chosen];
        } else {
            multiplier *= 0.5f;
            // From 3 the multiplier falls to about 0.0000014 after 21 halvings and below the bound
            // at the 22nd, which ends the search.
            if (multiplier < 0.000001f) return 2;
        }
        if (lastIterationCount > budget) return 2;
    }
}

// Needs link frames from a ForwardKinematics run at the same joints as the tool position;
// otherwise the column mixes two poses.
void Robot::JacobianColumn(int i, const Vector& toolPosition, float column[6]) const {
    const Link& link = *links[i];
    const Transform& worldFromLink = link.frame;
    const double w = link.authority;
    if (link.IsRevolute()) {
        // z × (p − o) from the tool's position (x', y') in the link frame:
        // x'·(frame's y axis) − y'·(frame's x axis).
        const double dp[3] = {double(toolPosition.x) - worldFromLink.m[0][3],
                              double(toolPosition.y) - worldFromLink.m[1][3],
                              double(toolPosition.z) - worldFromLink.m[2][3]};
        double xLocal = 0.0;
        double yLocal = 0.0;
        // With an identity frame and the tool at (2, 0, 0), x' is 2 and y' is 0, so the linear
        // part is (0, 2, 0), about 0.035 length units per degree once scaled below at authority 1.
        for (int r = 0; r < 3; ++r) {
            xLocal += double(worldFromLink.m[r][0]) * dp[r];
            yLocal += double(worldFromLink.m[r][1]) * dp[r];
        }
        for (int r = 0; r < 3; ++r) {
            const double zCrossP = xLocal * worldFromLink.m[r][1] - yLocal * worldFromLink.m[r][0];
            column[r] = float(zCrossP * w * platform::DegToRad);  // per degree of theta
            // No DegToRad here: one degree of the joint turns the tool by one degree, so these
            // rows are degrees per degree.
            column[r + 3] = float(worldFromLink.m[r][2] * w);
        }
    } else {
        for (int r = 0; r < 3; ++r) {
            // A sliding joint shifts the tool along the frame's z axis wherever the tool is, and
            // does not turn it.
            column[r] = float(worldFromLink.m[r][2] * w);
            column[r + 3] = 0.0f;
        }
    }
}

void Robot::ComputeJacobian(const Transform& worldFromTool, std::array<FloatArray, 6>& rows) const {
    Vector toolPosition;
    worldFromTool.GetPosition(toolPosition);
    // Emptied first, so that columns from an earlier call with more links cannot remain.
    for (FloatArray& row : rows) row.SetSize(0);
    for (int i = 0; i < LinkCount(); ++i) {
        float column[6];
        JacobianColumn(i, toolPosition, column);
        for (int k = 0; k < 6; ++k) rows[k].SetAtGrow(i, column[k]);
    }
}

void Robot::ComputeTrussJacobian() {
    // A 6 × 6 matrix needs six legs; with fewer, the solver's matrix keeps what it held.
    if (document == nullptr || document->LinkageCount() <= 5) return;
    Vector q;
    // The tool position and the leg ends both come from the group tree, so they match each other
    // as of its last update.
    GetToolWorld().GetPosition(q);
    for (int k = 0; k < 6; ++k) {
        const Linkage& leg = document->GetLinkage(k);
        const Vector a = GroupOrigin(*document, leg.groupA);
        const Vector b = GroupOrigin(*document, leg.groupB);
        Vector u = b;
        u.Subtract(a);
        u.Normalize();
        Vector bFromTool = b;
        bFromTool.Subtract(q);
        Vector v;
        // The arm runs from the tool to b. A leg whose line passes through the tool point gives a
        // zero v: a at (0, 0, 0), b at (0, 0, 5) and the tool at (0, 0, 9) make u and the arm
        // parallel.
        v.Cross(u, bFromTool);
        const float row[6] = {u.x, u.y, u.z, v.x, v.y, v.z};
        for (int j = 0; j < 6; ++j) solver.workspace.U[k + 1][j + 1] = row[j];
    }
}

float Robot::GetRobustness() { return solver.GetRobustness(); }

void Robot::MoveToolBy(const Transform& toolFromNewTool) {
    Transform worldFromTarget;
    // The offset multiplies on the right, so a shift of 10 along z follows the tool's z axis and
    // not the world's.
    worldFromTarget.Product(GetToolWorld(), toolFromNewTool);
    FloatArray solution;
    // Result 3 gets no box here because CheckMove has already shown its reasons.
    if (SolveInverse(worldFromTarget, solution) == 2) {
        platform::GetHost().MessageBox("Destination either not in workspace,\nor solver parameters need adjusting.",
                                       platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
    }
    // Done whatever the result: the solve, or a trial update inside it, may have left the groups
    // elsewhere. Flagging everything makes the update follow the joints now held, either the
    // solution or the restored start.
    for (auto& link : links) {
        link->dirty = 1;
        if (Group* group = FindGroup(link->group)) group->changed = 1;
    }
    if (Group* base = FindGroup(baseGroup)) base->changed = 1;
    if (document != nullptr) {
        document->UpdateRobot(RobotUpdate::Normal);
        document->Redraw();
    }
}
