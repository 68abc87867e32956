#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "robot/Trajectory.h"

namespace {

// A six-joint arm with the default link limits.
class SixJoints : public TrajectoryLimits {
public:
    int JointCount() const override { return 6; }
    float VelocityLimit(int) const override { return 10.0f; }
    float AccelerationLimit(int) const override { return 3.0f; }
};

// 100 via points of a smooth joint-space sweep, timed and sampled every 0.25 s
// (the headless host pumps nothing).
void BM_TrajectoryTimingAndSampling(benchmark::State& state) {
    const SixJoints limits;
    const int viaPoints = int(state.range(0));
    for (auto _ : state) {
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        for (int k = 0; k < viaPoints; ++k) {
            auto joints = std::make_unique<FloatArray>();
            for (int i = 0; i < 6; ++i) joints->SetAtGrow(i, float(30.0 * std::sin(0.1 * k + i)));
            trajectory.AddViaPoint(std::move(joints), k == 0 ? 0.0f : 0.2f);
        }
        trajectory.ComputeTiming();
        trajectory.Sample(0, trajectory.timeSpacing);
        benchmark::DoNotOptimize(trajectory.TotalTime());
        state.counters["samples"] = trajectory.SampleTimes().GetSize();
    }
}
BENCHMARK(BM_TrajectoryTimingAndSampling)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
