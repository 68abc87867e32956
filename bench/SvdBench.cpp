#include "foundation/SvdWorkspace.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// A 6×6 matrix shaped like a robot Jacobian: mixed magnitudes, full rank.
void FillJacobian(SvdWorkspace& svd) {
    unsigned state = 12345u;
    for (int i = 1; i <= 6; ++i) {
        for (int j = 1; j <= 6; ++j) {
            state = state * 1664525u + 1013904223u;
            const float unit = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
            svd.U[i][j] = i <= 3 ? 500.0f * unit : unit;
        }
    }
}

// Each iteration reloads the matrix (a 7×20 copy) and decomposes it in place.
void BM_SvdDecompose6x6(benchmark::State& state) {
    SvdWorkspace svd;
    svd.Init(6, 6);
    FillJacobian(svd);
    float matrix[SvdWorkspace::kMaxRows + 1][SvdWorkspace::kRowLength];
    std::memcpy(matrix, svd.U, sizeof matrix);
    for (auto _ : state) {
        std::memcpy(svd.U, matrix, sizeof matrix);
        svd.Decompose();
        benchmark::DoNotOptimize(svd.w);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SvdDecompose6x6);

}  // namespace
