/*
 * Checks SvdWorkspace by multiplying its factors back together and by solving small systems whose
 * answers are known. A matrix goes into U after Init, Decompose replaces it there with the left
 * factor and fills w and V, and then TruncateSingularValues or Solve works from those. Since the
 * input is overwritten, the tests keep their own copy to compare with. The workspace counts from 1
 * while the test matrices count from 0, so the helpers shift every index by one. A recording host
 * collects the message boxes in the tests that check reports.
 */
#include "foundation/SvdWorkspace.h"

#include "platform/Host.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<float>>;

// A fixed pseudo-random matrix with entries in [-1, 1).
Matrix Scrambled(int rows, int columns, unsigned seed) {
    Matrix a(rows, std::vector<float>(columns));
    unsigned state = seed;
    for (auto& row : a) {
        for (float& value : row) {
            // Unsigned overflow wraps, so a given seed yields the same matrix on each run.
            state = state * 1664525u + 1013904223u;
            // The shift leaves 24 bits, which a float holds exactly. Dividing by 2²³ gives a value
            // in [0, 2), and subtracting 1 moves it to [−1, 1).
            value = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
        }
    }
    return a;
}

Matrix Zero(int rows, int columns) { return Matrix(rows, std::vector<float>(columns, 0.0f)); }

// Column 3 is column 1 plus twice column 2.
Matrix RankTwo() {
    Matrix a = Scrambled(5, 3, 7);
    for (auto& row : a) {
        // The dependent column brings one singular value down to rounding level, which the default
        // cut-off then drops.
        row[2] = row[0] + 2.0f * row[1];
    }
    return a;
}

void Load(SvdWorkspace& svd, const Matrix& a) {
    const int rows = static_cast<int>(a.size());
    const int columns = static_cast<int>(a.front().size());
    // Init must come before the copy because it clears U. A failed assertion returns from this
    // helper only, not from the test that called it. The matrix needs at least one row, as front()
    // is read above.
    ASSERT_TRUE(svd.Init(rows, columns));
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            svd.U[i][j] = a[i - 1][j - 1];
        }
    }
}

float LargestMagnitude(const Matrix& a) {
    float largest = 0.0f;
    for (const auto& row : a) {
        for (float value : row) {
            largest = std::max(largest, std::fabs(value));
        }
    }
    return largest;
}

// Checks U·diag(w)·Vᵀ = A, VᵀV = I and w ≥ 0 after Decompose.
void ExpectDecomposition(const SvdWorkspace& svd, const Matrix& a) {
    const int rows = svd.m;
    const int columns = svd.n;
    // Rounding error grows with the size of the entries, so the allowance does too, but it never
    // goes below 2e-5.
    const float tolerance = 2e-5f * std::max(1.0f, LargestMagnitude(a));
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            double product = 0.0;
            for (int k = 1; k <= columns; ++k) {
                // Summing in double keeps the rounding of the check itself well below the float
                // error it measures.
                product += double(svd.U[i][k]) * svd.w[k] * svd.V[j][k];
            }
            EXPECT_NEAR(product, a[i - 1][j - 1], tolerance) << "A[" << i << "][" << j << "]";
        }
    }
    // Only V is held to orthonormal columns. With more columns than rows, as in 6x19, the columns
    // of U have too few entries to be all orthonormal.
    for (int i = 1; i <= columns; ++i) {
        for (int j = 1; j <= columns; ++j) {
            double dot = 0.0;
            for (int k = 1; k <= columns; ++k) {
                dot += double(svd.V[k][i]) * svd.V[k][j];
            }
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 2e-6) << "VᵀV[" << i << "][" << j << "]";
        }
    }
    for (int j = 1; j <= columns; ++j) {
        EXPECT_GE(svd.w[j], 0.0f) << "w[" << j << "]";
    }
}

std::vector<float> SortedSingularValues(const SvdWorkspace& svd) {
    // Slot 0 of w is unused, so the range starts at w + 1. Sorting frees the comparison from the
    // order in which Decompose leaves the values.
    std::vector<float> values(svd.w + 1, svd.w + 1 + svd.n);
    std::sort(values.begin(), values.end());
    return values;
}

struct DecomposeCase {
    const char* name;
    Matrix a;
    int discarded;                 // values the default cut-off drops
    std::vector<float> singular;   // ascending, when known exactly
};

TEST(SvdWorkspaceTest, DecomposesAndReconstructs) {
    // For {{3, 0}, {4, 5}}, AᵀA is {{25, 20}, {20, 25}} with eigenvalues 5 and 45, whose roots are
    // √5 and 3√5. A wide matrix has at least columns minus rows zero values: 19 − 6 = 13 for the
    // widest. The 1x1 case shows a negative entry giving a positive value, with the sign left to
    // the factors.
    const DecomposeCase cases[] = {
        {"2x2 with known values", {{3, 0}, {4, 5}}, 0, {std::sqrt(5.0f), 3.0f * std::sqrt(5.0f)}},
        {"3x3 full rank", Scrambled(3, 3, 1), 0, {}},
        {"6x6 full rank", Scrambled(6, 6, 2), 0, {}},
        {"6x2 tall", Scrambled(6, 2, 3), 0, {}},
        {"2x5 wide", Scrambled(2, 5, 4), 3, {}},
        {"6x7 more parameters than residuals", Scrambled(6, 7, 5), 1, {}},
        {"6x19 widest", Scrambled(6, 19, 6), 13, {}},
        {"5x3 rank deficient", RankTwo(), 1, {}},
        {"diagonal with a tiny value", {{1, 0}, {0, 0.0005f}}, 1, {0.0005f, 1.0f}},
        {"1x1", {{-2.5f}}, 0, {2.5f}},
        {"3x3 zero", Zero(3, 3), 3, {0, 0, 0}},
    };
    for (const DecomposeCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        SvdWorkspace svd;
        Load(svd, c.a);
        svd.Decompose();
        ExpectDecomposition(svd, c.a);
        EXPECT_TRUE(host.boxes.empty());
        if (!c.singular.empty()) {
            const std::vector<float> values = SortedSingularValues(svd);
            ASSERT_EQ(values.size(), c.singular.size());
            for (size_t k = 0; k < values.size(); ++k) {
                EXPECT_NEAR(values[k], c.singular[k], 2e-6f * std::max(1.0f, c.singular.back()));
            }
        }
        // This has to follow the checks above, because it overwrites the small values in w with
        // zero. The result is minus the number discarded, or, when none are, smallest over
        // largest, which cannot exceed 1.
        const float measure = svd.TruncateSingularValues();
        if (c.discarded > 0) {
            EXPECT_EQ(measure, -static_cast<float>(c.discarded));
        } else {
            EXPECT_GT(measure, 0.0f);
            EXPECT_LE(measure, 1.0f);
        }
    }
}

struct TruncateCase {
    const char* name;
    std::vector<float> w;
    float expected;
    std::vector<float> kept;  // w afterwards
    float largest;
    float smallest;
};

TEST(SvdWorkspaceTest, TruncatesSmallSingularValues) {
    // The extremes are recorded before anything is zeroed, so smallest is still 0.0005 in the
    // first case. When every value is under 0.00001, largest is reported as 1 rather than 5e-6. A
    // ratio equal to the cut-off survives, so the comparison is strict. With no columns the
    // starting extremes remain, and the measure is a fixed 1000000.
    const TruncateCase cases[] = {
        {"ratio below the cut-off", {1.0f, 0.0005f}, -1.0f, {1.0f, 0.0f}, 1.0f, 0.0005f},
        {"nothing discarded", {2.0f, 0.5f}, 0.25f, {2.0f, 0.5f}, 2.0f, 0.5f},
        {"all below 0.00001", {5e-6f, 1e-6f, 0.0f}, -3.0f, {0, 0, 0}, 1.0f, 0.0f},
        {"ratio at the cut-off is kept", {1.0f, 0.001f}, 0.001f, {1.0f, 0.001f}, 1.0f, 0.001f},
        {"no columns", {}, 1000000.0f, {}, 1.0f, 1e9f},
    };
    for (const TruncateCase& c : cases) {
        SCOPED_TRACE(c.name);
        SvdWorkspace svd;
        ASSERT_TRUE(svd.Init(2, static_cast<int>(c.w.size())));
        // The values are written straight into w, so the truncation is tested without a
        // decomposition.
        std::copy(c.w.begin(), c.w.end(), svd.w + 1);
        EXPECT_FLOAT_EQ(svd.TruncateSingularValues(), c.expected);
        EXPECT_EQ(std::vector<float>(svd.w + 1, svd.w + 1 + svd.n), c.kept);
        EXPECT_FLOAT_EQ(svd.largest, c.largest);
        EXPECT_FLOAT_EQ(svd.smallest, c.smallest);
    }
}

struct SolveCase {
    const char* name;
    Matrix a;
    std::vector<float> b;
    std::vector<float> x;
};

TEST(SvdWorkspaceTest, SolvesForTheMinimumNormLeastSquaresSolution) {
    // In the rank-deficient case each point with x1 + x2 = 1 fits, and (0.5, 0.5) is the shortest.
    // In the nearly singular one, dividing by 0.0005 would give x2 = 2000; dropping that direction
    // gives 0 instead.
    const SolveCase cases[] = {
        {"square", {{2, 1}, {1, 3}}, {3, 5}, {0.8f, 1.4f}},
        {"overdetermined: the mean", {{1}, {1}, {1}}, {1, 3, 5}, {3}},
        {"underdetermined: the shortest", {{1, 1}}, {2}, {1, 1}},
        {"rank deficient: the shortest", {{1, 1}, {2, 2}}, {1, 2}, {0.5f, 0.5f}},
        {"nearly singular direction dropped", {{1, 0}, {0, 0.0005f}}, {1, 1}, {1, 0}},
        {"zero matrix", {{0, 0}, {0, 0}}, {1, 2}, {0, 0}},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SvdWorkspace svd;
        Load(svd, c.a);
        svd.Decompose();
        std::vector<float> b(c.b.size() + 1, 0.0f);
        std::copy(c.b.begin(), c.b.end(), b.begin() + 1);
        // Filled with 99 so that an entry Solve failed to write would show, above all where the
        // answer is 0.
        std::vector<float> x(c.x.size() + 1, 99.0f);
        // Nothing here calls TruncateSingularValues, and Decompose leaves small values in w, so
        // Solve has to apply the cut-off itself.
        svd.Solve(b.data(), x.data());
        for (size_t j = 0; j < c.x.size(); ++j) {
            EXPECT_NEAR(x[j + 1], c.x[j], 1e-5f) << "x[" << j + 1 << "]";
        }
    }
}

TEST(SvdWorkspaceTest, NonFiniteMatrixGivesOneReportAndTheZeroSolution) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Matrix matrices[] = {
        {{1, 2, 3}, {4, nan, 6}, {7, 8, 10}, {1, 1, 1}, {0, 2, 0}, {5, 5, 1}},
        {{inf, 0}, {0, 1}},
        {{-inf}},
    };
    for (const Matrix& a : matrices) {
        platform::RecordingHost host;
        platform::ScopedHost scoped(host);
        SvdWorkspace svd;
        Load(svd, a);
        svd.Decompose();
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Matrix Iteration Problem\n");
        EXPECT_EQ(host.boxes[0].caption, "Armivo");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Error);
        // Each column counts as discarded, which is what makes Solve give zeros instead of passing
        // NaN on.
        EXPECT_EQ(svd.TruncateSingularValues(), -static_cast<float>(svd.n));
        // Sized for the largest number of rows; the smaller matrices use only the first entries
        // after slot 0.
        float b[SvdWorkspace::kMaxRows + 1] = {0, 1, 2, 3, 4, 5, 6};
        float x[SvdWorkspace::kRowLength];
        std::fill(std::begin(x), std::end(x), 7.0f);
        svd.Solve(b, x);
        for (int j = 1; j <= svd.n; ++j) {
            EXPECT_EQ(x[j], 0.0f);
        }
    }
}

TEST(SvdWorkspaceTest, InitRefusesSizesBeyondTheArrays) {
    const struct {
        int rows, columns;
        bool accepted;
    } cases[] = {{6, 19, true}, {0, 0, true}, {1, 1, true}, {7, 3, false},
                 {3, 20, false}, {-1, 3, false}, {3, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.columns));
        SvdWorkspace svd;
        // Dirties the workspace first, so the checks below show that Init clears U and restores
        // the cut-off even when it refuses the size.
        svd.U[1][1] = 5.0f;
        svd.cutOff = 0.5f;
        EXPECT_EQ(svd.Init(c.rows, c.columns), c.accepted);
        EXPECT_EQ(svd.m, c.accepted ? c.rows : 0);
        EXPECT_EQ(svd.n, c.accepted ? c.columns : 0);
        EXPECT_EQ(svd.U[1][1], 0.0f);
        EXPECT_EQ(svd.cutOff, 0.001f);
    }
}

// Each workspace keeps its own working values: decompositions in two
// threads at once both come out right.
TEST(SvdWorkspaceTest, WorkspacesAreIndependent) {
    const Matrix first = Scrambled(6, 6, 11);
    const Matrix second = Scrambled(6, 7, 12);
    // The outcome goes into a flag, which each thread owns for itself. Many rounds make it likely
    // that the two decompositions overlap, and the first mismatch ends the loop.
    auto run = [](const Matrix& a, bool& ok) {
        ok = true;
        for (int round = 0; round < 200 && ok; ++round) {
            SvdWorkspace svd;
            Load(svd, a);
            svd.Decompose();
            const float tolerance = 2e-5f;
            for (int i = 1; i <= svd.m; ++i) {
                for (int j = 1; j <= svd.n; ++j) {
                    double product = 0.0;
                    for (int k = 1; k <= svd.n; ++k) {
                        product += double(svd.U[i][k]) * svd.w[k] * svd.V[j][k];
                    }
                    // A NaN product also fails here, since NaN is not less than the tolerance.
                    ok = ok && std::fabs(product - a[i - 1][j - 1]) < tolerance;
                }
            }
        }
    };
    bool firstOk = false;
    bool secondOk = false;
    // std::thread copies its arguments, so std::ref is needed for the result to reach firstOk.
    std::thread other(run, std::cref(first), std::ref(firstOk));
    run(second, secondOk);
    // The join must come before firstOk is read; until then the other thread may still be writing
    // it.
    other.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
}

}  // namespace
