/*
 * Times a transform product and a round trip from fixed angles to a transform and back, with
 * inputs fixed before timing.
 */
#include <benchmark/benchmark.h>

#include "foundation/Transform.h"
#include "foundation/Vector.h"

namespace {

void BM_TransformProduct(benchmark::State& state) {
    Transform a(10, -30, 50), b(-70, 15, 100), out;
    a.SetPosition(Vector(1, -2, 3));
    b.SetPosition(Vector(-4, 0.5f, 2));
    for (auto _ : state) {
        out.Product(a, b);
        // Nothing else reads the product, so without this the optimiser could drop it.
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransformProduct);

void BM_FixedAnglesSetGet(benchmark::State& state) {
    Transform t;
    Vector angles(12.5f, -33, 147), out;
    for (auto _ : state) {
        t.SetFixedAngles(angles);
        // Reads back what the set just stored, so one iteration times both conversions.
        t.GetFixedAngles(out);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FixedAnglesSetGet);

}  // namespace
