/*
 * Runs LeastSquaresSolver on problems small enough to work out by hand, from a single line search
 * up to whole fits. Small subclasses replace its virtual hooks: one supplies only the residuals,
 * another also fixes the Jacobian and the step, and a third scripts Step outright, so that one
 * layer can be tested alone. Each test calls Setup first and then fills in the values its case
 * needs, such as the starting x, the increments h and the limits. Residuals and parameters count
 * from 1, and slot 0 stays unused. Where reports matter, a recording host keeps the message boxes
 * for the test to inspect.
 */
#include "foundation/LeastSquaresSolver.h"

#include "platform/Host.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Residuals given by a function of the parameters; counts evaluations.
class FunctionSolver : public LeastSquaresSolver {
public:
    std::function<void(const float* x, float* r)> residuals;
    int evaluations = 0;

    void Evaluate(float* out) override {
        ++evaluations;
        residuals(x, out);
    }
};

// One parameter moved along a unit step (dx = −1, so x = t on a line search
// from 0); records every x the search evaluates.
class LineProbe : public LeastSquaresSolver {
public:
    bool nanResiduals = false;
    std::vector<float> evaluatedAt;

    void Evaluate(float* out) override {
        evaluatedAt.push_back(x[1]);
        // The square of 5 − x falls from x = 0 up to 5, and the fractions tried stay at or below
        // 1, so a later fraction beats an earlier one. A NaN sum is never less than another, so in
        // that mode no fraction can win.
        out[1] = nanResiduals ? kNaN : 5.0f - x[1];
    }
    // A constant Jacobian costs no evaluations, so evaluatedAt holds nothing but the line search
    // and its closing evaluation.
    void ComputeJacobian() override { workspace.U[1][1] = 1.0f; }
    // Fixes the step whatever r holds. The search moves x by minus the fraction times dx, so
    // fraction 0.07 puts x at 0.07.
    void AdjustStep() override { dx[1] = -1.0f; }
};

struct LineCase {
    const char* name;
    int lineSteps;
    float lineLength;
    bool nanResiduals;
    int tries;  // fractions the search evaluates, before the final evaluation
};

TEST(LeastSquaresSolverTest, LineSearchAlwaysEnds) {
    // With length 1 and 4 steps the increment 0.25 is exact in float, so 0, 0.25, 0.5, 0.75 and 1
    // are all tried, the end included. Degenerate lengths and step counts still try fraction 0; a
    // negative length does not, because 0 already lies beyond it.
    const LineCase cases[] = {
        {"defaults: 0, 0.07 ... 0.63", 10, 0.7f, false, 10},
        {"the line length itself when reached exactly", 4, 1.0f, false, 5},
        {"at most line steps + 1 fractions", 10970, 1.0f, false, 10971},
        {"no line steps", 0, 0.7f, false, 1},
        {"negative line steps", -2, 0.7f, false, 1},
        {"zero line length", 10, 0.0f, false, 1},
        {"infinite line length", 10, kInf, false, 1},
        {"line length not a number", 10, kNaN, false, 1},
        {"negative line length: nothing tried", 10, -0.5f, false, 0},
        {"residuals not a number: nothing improves", 10, 0.7f, true, 10},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineProbe solver;
        ASSERT_TRUE(solver.Setup(1, 1));
        solver.lineSteps = c.lineSteps;
        solver.lineLength = c.lineLength;
        solver.nanResiduals = c.nanResiduals;
        solver.x[1] = 0.0f;

        const float chosen = solver.Step();

        // The one extra evaluation comes after the choice and is made at the chosen x, so the last
        // residuals computed belong to the x that is kept.
        ASSERT_EQ(solver.evaluatedAt.size(), static_cast<size_t>(c.tries) + 1);
        const double increment = double(c.lineLength) / c.lineSteps;
        for (int k = 0; k < c.tries; ++k) {
            // Fraction 0 is written out because the increment may be infinite, as for 0.7 / 0 in
            // double, or NaN, and zero times either is NaN.
            const double fraction = k == 0 ? 0.0 : k * increment;
            // The allowance grows with k, since rounding error can build up along the fractions;
            // the case with 10971 of them needs that room.
            EXPECT_NEAR(solver.evaluatedAt[k], fraction, 1e-6 * (k + 1)) << "fraction " << k;
        }
        // The sum falls along the line, so the last fraction tried wins.
        const float expected = (c.tries == 0 || c.nanResiduals) ? 0.0f : solver.evaluatedAt[c.tries - 1];
        EXPECT_EQ(chosen, expected);
        EXPECT_EQ(solver.x[1], expected);
        EXPECT_EQ(solver.evaluatedAt.back(), expected);
    }
}

TEST(LeastSquaresSolverTest, SetupRefusesSizesBeyondTheFixedArrays) {
    const struct {
        int m, n;
        bool accepted;
    } cases[] = {{6, 19, true}, {1, 1, true}, {0, 0, true}, {7, 3, false}, {6, 20, false}, {-1, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + " residuals, " + std::to_string(c.n) + " parameters");
        FunctionSolver solver;
        // An empty std::function throws when called, so even a problem of size zero needs
        // something callable here.
        solver.residuals = [](const float*, float*) {};
        // A value other than the default, so the check below proves that Setup puts the cut-off
        // back, for refused sizes as well.
        solver.workspace.cutOff = 0.2f;
        EXPECT_EQ(solver.Setup(c.m, c.n), c.accepted);
        EXPECT_EQ(solver.m, c.accepted ? c.m : 0);
        EXPECT_EQ(solver.n, c.accepted ? c.n : 0);
        EXPECT_EQ(solver.workspace.m, solver.m);
        EXPECT_EQ(solver.workspace.n, solver.n);
        EXPECT_EQ(solver.workspace.cutOff, 0.001f);
        // A refused size leaves a problem that solves over nothing.
        EXPECT_EQ(solver.Solve(), 1);
    }
}

TEST(LeastSquaresSolverTest, ForwardDifferencesFillTheJacobianAndRestoreX) {
    FunctionSolver solver;
    solver.residuals = [](const float* x, float* r) {
        r[1] = x[1] * x[1];
        r[2] = 3.0f * x[2];
        r[3] = x[1] * x[2];
    };
    ASSERT_TRUE(solver.Setup(3, 2));
    solver.x[1] = 2.0f;
    solver.x[2] = 5.0f;
    solver.h[1] = 0.01f;
    solver.h[2] = 0.01f;
    // The differences are taken against the residuals already in r, so r must match x before
    // ComputeJacobian runs. The counter is then cleared to leave only the evaluations of the
    // Jacobian itself.
    solver.Evaluate(solver.r);
    solver.evaluations = 0;

    solver.ComputeJacobian();

    // One evaluation for each parameter; the base point is not evaluated again.
    EXPECT_EQ(solver.evaluations, 2);
    // Exact equality is meant: adding h and subtracting it again could leave x off by a rounding
    // error.
    EXPECT_EQ(solver.x[1], 2.0f);
    EXPECT_EQ(solver.x[2], 5.0f);
    // Row and column 0 are padding for the 1-based indices. The 4.01 is the forward difference
    // (2.01² − 2²) / 0.01, not the derivative 4, because the increment's own error of 0.01 exceeds
    // the tolerance below.
    const float expected[4][3] = {{}, {0, 4.01f, 0}, {0, 0, 3}, {0, 5, 2}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 2; ++j) {
            EXPECT_NEAR(solver.workspace.U[i][j], expected[i][j], 2e-3f) << "J[" << i << "][" << j << "]";
        }
    }
}

struct FitCase {
    const char* name;
    int m, n;
    // These two lists count from 0, so entry j − 1 belongs to the solver's x[j].
    std::vector<float> start;
    std::vector<float> expected;
    std::function<void(const float* x, float* r)> residuals;
};

TEST(LeastSquaresSolverTest, SmallFitsConverge) {
    const FitCase cases[] = {
        {"exponential decay through six samples", 6, 2, {1.0f, 0.0f}, {2.0f, -0.5f},
         [](const float* x, float* r) {
             for (int i = 1; i <= 6; ++i) {
                 const double t = i - 1;
                 r[i] = static_cast<float>(x[1] * std::exp(x[2] * t) - 2.0 * std::exp(-0.5 * t));
             }
         }},
        {"a point from its distances to three anchors", 3, 2, {1.0f, 1.0f}, {3.0f, 4.0f},
         [](const float* x, float* r) {
             // Distances from two anchors alone would also fit the mirror image of (3, 4) across
             // the line joining them; the third rules that out.
             const float anchors[3][2] = {{0, 0}, {10, 0}, {0, 10}};
             const float target[2] = {3, 4};
             for (int i = 0; i < 3; ++i) {
                 const float ax = anchors[i][0];
                 const float ay = anchors[i][1];
                 r[i + 1] = std::hypot(x[1] - ax, x[2] - ay) - std::hypot(target[0] - ax, target[1] - ay);
             }
         }},
        {"a parabola through five points and a parameter that does not enter", 5, 4, {0, 0, 0, 0},
         {1.0f, -2.0f, 0.5f, 0.0f},
         [](const float* x, float* r) {
             // The fourth parameter does not enter: the minimum-norm step leaves it alone.
             for (int i = 1; i <= 5; ++i) {
                 // Samples sit at t = −2 to 2.
                 const float t = static_cast<float>(i) - 3.0f;
                 r[i] = x[1] + x[2] * t + x[3] * t * t - (1.0f - 2.0f * t + 0.5f * t * t);
             }
         }},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        FunctionSolver solver;
        solver.residuals = c.residuals;
        ASSERT_TRUE(solver.Setup(c.m, c.n));
        for (int j = 1; j <= c.n; ++j) {
            solver.x[j] = c.start[j - 1];
            solver.h[j] = 1e-3f;
        }
        solver.tolerance = 1e-9f;
        solver.iterationLimit = 60;

        EXPECT_EQ(solver.Solve(), 1);

        for (int j = 1; j <= c.n; ++j) {
            EXPECT_NEAR(solver.x[j], c.expected[j - 1], 2e-3f) << "x[" << j << "]";
        }
        EXPECT_LT(solver.SumOfSquares(), 1e-5f);
        // The parameter that does not enter gives a Jacobian column of zeros; a singular matrix
        // like that must not raise a report.
        EXPECT_TRUE(host.boxes.empty());
    }
}

// Each step lowers the sum of squares by a fixed amount.
class ScriptedSolver : public LeastSquaresSolver {
public:
    float start = 10.0f;
    float fallPerStep = 0.0f;
    int steps = 0;

    // Residuals are stored as square roots because Solve works with the sum of squares, which
    // therefore starts at 10.
    void Evaluate(float* out) override { out[1] = std::sqrt(start); }
    float Step() override {
        ++steps;
        // After k steps the sum is 10 − k · fallPerStep: with 0.002 it is 9.94 after 30 steps,
        // still falling by the same amount each time.
        r[1] = std::sqrt(start - static_cast<float>(steps) * fallPerStep);
        return 0.0f;
    }
};

TEST(LeastSquaresSolverTest, SolveStopsOnASmallChangeOrAtTheIterationLimit) {
    // Solve returns 1 when the sum settles and 0 when the limit ends it. The default tolerance
    // lies between the falls of 0.0005 and 0.002, and no change at all counts as settled.
    const struct {
        const char* name;
        float fallPerStep;
        int iterationLimit;
        int result;
        int steps;
    } cases[] = {
        {"falls by 0.0005: converged at once", 0.0005f, 30, 1, 1},
        {"falls by 0.002: the limit", 0.002f, 30, 0, 30},
        {"a lower limit", 0.01f, 5, 0, 5},
        {"no fall", 0.0f, 30, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSolver solver;
        ASSERT_TRUE(solver.Setup(1, 1));
        solver.fallPerStep = c.fallPerStep;
        solver.iterationLimit = c.iterationLimit;
        EXPECT_EQ(solver.Solve(), c.result);
        EXPECT_EQ(solver.steps, c.steps);
    }
}

TEST(LeastSquaresSolverTest, ZeroResidualAtTheStartKeepsX) {
    FunctionSolver solver;
    solver.residuals = [](const float* x, float* r) {
        r[1] = x[1] - 3.0f;
        r[2] = x[1] + x[2] - 1.0f;
    };
    ASSERT_TRUE(solver.Setup(2, 2));
    solver.x[1] = 3.0f;
    solver.x[2] = -2.0f;
    solver.h[1] = solver.h[2] = 0.01f;

    // Both residuals are exactly zero at (3, −2), so no step can lower the sum and x must come
    // back bit for bit.
    EXPECT_EQ(solver.Solve(), 1);
    EXPECT_EQ(solver.x[1], 3.0f);
    EXPECT_EQ(solver.x[2], -2.0f);
}

TEST(LeastSquaresSolverTest, NonFiniteJacobianGivesAZeroStepAndOneReport) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    FunctionSolver solver;
    solver.residuals = [](const float* x, float* r) {
        r[1] = x[1] - 1.0f;
        r[2] = x[2] - 2.0f;
        r[3] = x[3] + x[1];
    };
    ASSERT_TRUE(solver.Setup(3, 3));
    solver.x[1] = 4.0f;
    solver.x[2] = 5.0f;
    solver.x[3] = 6.0f;
    solver.h[1] = 0.01f;
    solver.h[2] = 0.0f;  // no increment: the differences divide by zero
    solver.h[3] = 0.01f;

    // Column 2 of the Jacobian is 0 / 0, hence NaN. The zero step leaves the sum unchanged, which
    // counts as converged, so the result is 1 although nothing was fitted, and the loop ends
    // before a second report.
    EXPECT_EQ(solver.Solve(), 1);

    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Matrix Iteration Problem\n");
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(solver.dx[j], 0.0f);
    }
    EXPECT_EQ(solver.x[1], 4.0f);
    EXPECT_EQ(solver.x[2], 5.0f);
    EXPECT_EQ(solver.x[3], 6.0f);
}

}  // namespace
