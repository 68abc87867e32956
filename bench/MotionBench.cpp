// Planning a Cartesian line on the six-joint arm: 100 via points, each an
// inverse solution started from the one before (the headless host pumps
// nothing and shows no status).
#include <benchmark/benchmark.h>

#include "../tests/robot/FakeDocument.h"
#include "foundation/AngleAxisInterpolator.h"
#include "foundation/CartesianInterpolator.h"

namespace {

void BM_RunPathCartesianLine(benchmark::State& state) {
    ArmFixture f;
    const FloatArray start = Joints({20, -35, 15, 60, -45, 120});
    f.robot.SetJointsAndUpdate(start);
    const Transform worldFromStart = f.doc.groups[f.robot.toolGroup]->worldTransform;
    Vector p;
    worldFromStart.GetPosition(p);
    Transform worldFromEnd = worldFromStart;
    worldFromEnd.SetPosition(Vector(p.x + 6.0f, p.y - 6.0f, p.z + 6.0f));
    const int segments = int(state.range(0)) - 1;  // an empty trajectory also takes the start

    int result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.robot.trajectory.Clear();
        f.robot.SetJoints(start);
        f.doc.log.clear();
        f.doc.updatedJoints.clear();
        CartesianInterpolator position;
        AngleAxisInterpolator orientation;
        for (MotionInterpolator* interpolator : {static_cast<MotionInterpolator*>(&position),
                                                 static_cast<MotionInterpolator*>(&orientation)}) {
            interpolator->SetStart(worldFromStart);
            interpolator->SetEnd(worldFromEnd);
        }
        state.ResumeTiming();

        result |= f.robot.RunPath(position, orientation, segments, 1.0f);
        benchmark::DoNotOptimize(f.robot.trajectory.ViaPoints().GetSize());
    }
    state.counters["via_points"] = f.robot.trajectory.ViaPoints().GetSize();
    state.counters["all_solved"] = result == 0 ? 1 : 0;
}
BENCHMARK(BM_RunPathCartesianLine)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
