#include "robot/InverseSolver.h"

#include <algorithm>
#include <cmath>

#include "robot/Robot.h"

void InverseSolver::Evaluate(float* residuals) {
    robot->SetUserValues(&x[1], std::min(n, robot->LinkCount()));
    if (memory.Recall(*robot, x, n, residuals, m)) return;
    Transform worldFromTool;
    robot->ForwardKinematics(worldFromTool);

    // The tool seen from the target, kept rigid so its angle is meaningful.
    Transform targetFromTool;
    targetFromTool.Product(robot->targetInverse, worldFromTool);
    targetFromTool.Orthonormalize();
    Transform worldFromTarget;
    robot->targetInverse.Inverse(worldFromTarget);

    Vector offsetInTarget;
    targetFromTool.GetPosition(offsetInTarget);
    Vector positionError;  // tool minus target, world axes
    worldFromTarget.RotateVector(offsetInTarget, positionError);
    residuals[1] = positionError.x * robot->positionWeight;
    residuals[2] = positionError.y * robot->positionWeight;
    residuals[3] = positionError.z * robot->positionWeight;

    Vector axis;
    float angle = 0.0f;  // degrees
    targetFromTool.GetAxisAngle(axis, angle);
    Vector worldAxis;
    worldFromTarget.RotateVector(axis, worldAxis);
    residuals[4] = worldAxis.x * angle;
    residuals[5] = worldAxis.y * angle;
    residuals[6] = worldAxis.z * angle;

    robot->lastPositionError = positionError.Length();
    robot->lastOrientationError = angle;
    Vector toolPosition;
    memory.Remember(*robot, x, n, residuals, m, worldFromTool.GetPosition(toolPosition));
}

void InverseSolver::AdjustStep() {
    // The Jacobian is taken in joint variables (offset + scale × user value),
    // so a user-value step is the joint step divided by the scale. A scale
    // too small to convert anything leaves its step alone.
    const int count = std::min(n, robot->LinkCount());
    for (int i = 1; i <= count; ++i) {
        const float scale = robot->links[i - 1]->scale;
        if (std::fabs(scale) >= Link::kMinScale) dx[i] /= scale;
    }
}

void InverseSolver::ComputeJacobian() {
    // The links usually still hold the frames of the evaluation at x.
    Vector toolPosition;
    if (!memory.CurrentFrames(x, n, toolPosition)) {
        Transform worldFromTool;
        robot->ForwardKinematics(worldFromTool);
        worldFromTool.GetPosition(toolPosition);
        memory.FramesChanged();
    }
    const int count = std::min(n, robot->LinkCount());
    for (int i = 0; i < count; ++i) {
        float column[6];
        robot->JacobianColumn(i, toolPosition, column);
        for (int k = 0; k < 6; ++k) workspace.U[k + 1][i + 1] = column[k];
    }
}

float InverseSolver::GetRobustness() {
    constexpr float kNothingToMeasure = -10.0f;
    const int joints = robot->LinkCount();
    if (joints == 0) return kNothingToMeasure;
    if (robot->trussJacobian != 0) {
        // The truss needs six legs; with fewer there is no matrix to measure.
        if (robot->document == nullptr || robot->document->LinkageCount() < 6) return kNothingToMeasure;
        Setup(6, 6);
        workspace.cutOff = robot->robustnessThreshold;
        robot->ComputeTrussJacobian();
    } else {
        if (joints > kMaxParameters) return kNothingToMeasure;
        Setup(6, joints);
        workspace.cutOff = robot->robustnessThreshold;
        ComputeJacobian();
    }
    workspace.Decompose();
    return workspace.TruncateSingularValues();
}
