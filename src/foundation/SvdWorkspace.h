// Singular-value decomposition of a small single-precision matrix (at most
// 6 rows and 19 columns), kept in fixed 1-based arrays so that solvers and
// diagnostics can fill and read it in place. After Decompose the matrix given
// equals U·diag(w)·Vᵀ, with every w[j] ≥ 0 and V orthogonal.
#pragma once

class SvdWorkspace {
public:
    static constexpr int kMaxRows = 6;
    static constexpr int kMaxColumns = 19;
    static constexpr int kRowLength = 20;

    SvdWorkspace();

    // Stores the size and clears U, V and w; the cut-off returns to 0.001.
    // Refuses (returns false, leaving an empty 0×0 workspace) a size that is
    // negative or larger than the arrays hold.
    bool Init(int rows, int columns);

    // Decomposes U[1..m][1..n] in place: U receives the left singular vectors,
    // w[1..n] the singular values (unsorted) and V[1..n][1..n] the right
    // singular vectors. A matrix holding a value that is not finite cannot be
    // decomposed: one box is shown and the result is w = 0, U = 0, V = I, so
    // that Solve gives the zero vector.
    void Decompose();

    // Discards the singular values below cut-off × the largest one and
    // returns minus the number discarded, or, when none was, the smallest
    // ratio to the largest (in (0, 1]); 1 000 000 when n ≤ 0. Also records
    // largest and smallest.
    float TruncateSingularValues();

    // Truncates, then stores in x[1..n] the minimum-norm least-squares
    // solution of A·x = b for the decomposed A; b is 1-based with m values.
    void Solve(const float* b, float* x);

    int m = 0;
    int n = 0;
    float U[kMaxRows + 1][kRowLength];
    float V[kRowLength][kRowLength];
    float w[kRowLength];
    float cutOff = 0.001f;
    float largest = 0.0f;
    float smallest = 0.0f;

private:
    // Superdiagonal of the bidiagonal form during Decompose.
    float superdiagonal_[kRowLength];
};
