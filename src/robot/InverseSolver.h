// The robot's inverse-kinematics solver: a least-squares problem whose
// parameters x[1..n] are the user values of the robot's joints and whose six
// residuals are the tool's position and orientation error against the
// robot's target. The robot sets the sizes and settings before every solve;
// the base class steps and line-searches. Also gives the robustness measure
// of the current pose.
#pragma once

#include "foundation/LeastSquaresSolver.h"
#include "robot/EvaluationMemory.h"

class Robot;

class InverseSolver : public LeastSquaresSolver {
public:
    explicit InverseSolver(Robot* owner) : robot(owner) {}
    InverseSolver(const InverseSolver&) = delete;
    InverseSolver& operator=(const InverseSolver&) = delete;
    ~InverseSolver() override = default;

    // Sets the joints from x, computes the tool pose and writes the pose
    // error (world position error times the position weight, then the world
    // rotation axis times the angle in degrees) into residuals[1..6]; records
    // the robot's last position and orientation errors.
    void Evaluate(float* residuals) override;
    // The step was solved in joint variables; turns it into user values.
    void AdjustStep() override;
    // The robot's analytic Jacobian of the current joints into U.
    void ComputeJacobian() override;

    // The smallest singular value over the largest of the current pose's
    // Jacobian (or of the six-legged truss), or minus the number of singular
    // values below the robot's robustness threshold. −10 when there is
    // nothing to measure: no links, more joints than the solver holds, or a
    // truss measure with fewer than six linkages.
    float GetRobustness();

    Robot* robot;
    // Active during the robot's solves only (see EvaluationMemory).
    EvaluationMemory memory;
};
