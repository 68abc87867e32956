// Base of the system's nonlinear least-squares problems: minimises the sum of
// squares of up to 6 residuals over up to 19 parameters by damped
// Gauss–Newton steps, each solved through the embedded SvdWorkspace and
// followed by a bounded line search. A derived solver supplies Evaluate, and
// may supply an analytic Jacobian and a step adjustment. Arrays are 1-based.
#pragma once

#include "foundation/SvdWorkspace.h"

class LeastSquaresSolver {
public:
    static constexpr int kMaxResiduals = SvdWorkspace::kMaxRows;
    static constexpr int kMaxParameters = SvdWorkspace::kMaxColumns;

    LeastSquaresSolver();

    // Computes the residuals at the current x into residuals[1..m].
    virtual void Evaluate(float* residuals);
    // Steps until the sum of squares changes by less than the tolerance
    // (returns 1) or the iteration limit is reached (returns 0); x holds the
    // result either way.
    virtual int Solve();
    // One damped Gauss–Newton step with line search; returns the fraction of
    // the step taken (0 when nothing improved, x then unchanged). r holds the
    // residuals at the new x.
    virtual float Step();
    // May rescale dx[1..n] once the step is solved.
    virtual void AdjustStep();
    // Fills workspace.U[1..m][1..n] with ∂r_i/∂x_j; by default forward
    // differences with the increments h, which needs r to hold the residuals at x.
    virtual void ComputeJacobian();
    virtual ~LeastSquaresSolver();

    // Sets the problem size and clears the workspace. Refuses (returns false,
    // leaving an empty 0×0 problem) more than 6 residuals, more than 19
    // parameters or a negative count.
    bool Setup(int residualCount, int parameterCount);
    // Σ r[i]² over i = 1..m; 0 when m ≤ 0.
    double SumOfSquares() const;

    int m = 0;
    int n = 0;
    int lineSteps = 10;
    int iterationLimit = 30;
    float tolerance = 0.001f;
    float lineLength = 0.7f;
    float x[SvdWorkspace::kRowLength] = {};
    float h[SvdWorkspace::kRowLength] = {};
    float r[kMaxResiduals + 1] = {};
    float dx[SvdWorkspace::kRowLength] = {};
    float x0[SvdWorkspace::kRowLength] = {};
    SvdWorkspace workspace;
};
