#include "foundation/LeastSquaresSolver.h"

#include <cmath>

LeastSquaresSolver::LeastSquaresSolver() = default;

LeastSquaresSolver::~LeastSquaresSolver() = default;

void LeastSquaresSolver::Evaluate(float*) {}

void LeastSquaresSolver::AdjustStep() {}

bool LeastSquaresSolver::Setup(int residualCount, int parameterCount) {
    const bool fits = workspace.Init(residualCount, parameterCount);
    m = workspace.m;
    n = workspace.n;
    return fits;
}

double LeastSquaresSolver::SumOfSquares() const {
    // In double: a large residual must not swallow the last bits of a small
    // one, or a search on the sum stops short of the small one's tolerance.
    double sum = 0.0;
    for (int i = 1; i <= m; ++i) {
        sum += double(r[i]) * double(r[i]);
    }
    return sum;
}

int LeastSquaresSolver::Solve() {
    Evaluate(r);
    double before = SumOfSquares();
    int steps = 0;
    for (;;) {
        Step();
        const double after = SumOfSquares();
        if (std::fabs(after - before) < double(tolerance)) {
            return 1;
        }
        ++steps;
        if (steps >= iterationLimit) {
            return 0;
        }
        before = after;
    }
}

float LeastSquaresSolver::Step() {
    ComputeJacobian();
    workspace.Decompose();
    workspace.Solve(r, dx);
    AdjustStep();
    for (int j = 1; j <= n; ++j) {
        x0[j] = x[j];
    }

    // Moves x to x0 − t·dx; t = 0 restores x0 exactly, whatever dx holds.
    auto moveTo = [this](float t) {
        for (int j = 1; j <= n; ++j) {
            x[j] = t == 0.0f ? x0[j] : x0[j] - t * dx[j];
        }
    };

    // Try the fractions 0, increment, 2·increment, ... while they do not
    // exceed the line length, and at most lineSteps + 1 of them. An increment
    // that is not a positive finite number cannot advance, so only t = 0 is
    // tried then.
    const float increment = lineLength / static_cast<float>(lineSteps);
    const bool advances = increment > 0.0f && std::isfinite(increment);
    const long long maxTries = advances ? static_cast<long long>(lineSteps) + 1 : 1;
    double best = 1.0e9;
    float chosen = 0.0f;
    if (!(lineLength < 0.0f)) {
        float t = 0.0f;
        for (long long tried = 0; tried < maxTries; ++tried) {
            moveTo(t);
            Evaluate(r);
            const double sum = SumOfSquares();
            if (sum < best) {
                best = sum;
                chosen = t;
            }
            // Compare the sum before it is rounded, so that a running sum just
            // past the line length ends the search.
            const double nextT = static_cast<double>(t) + static_cast<double>(increment);
            if (nextT > static_cast<double>(lineLength)) {
                break;
            }
            t = static_cast<float>(nextT);
        }
    }

    moveTo(chosen);
    Evaluate(r);
    return chosen;
}

void LeastSquaresSolver::ComputeJacobian() {
    for (int j = 1; j <= n; ++j) {
        const float saved = x[j];
        x[j] += h[j];
        Evaluate(dx);
        for (int i = 1; i <= m; ++i) {
            workspace.U[i][j] = (dx[i] - r[i]) / h[j];
        }
        x[j] = saved;
    }
}
