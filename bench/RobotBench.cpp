// Forward kinematics and the inverse solve of the six-joint arm. The solve
// runs over a fixed seeded set of reachable targets (poses of random joint
// sets) from starts 10° and 30° away from the answer on every joint; the
// share of targets solved within the tolerances is reported with the timing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/robot/FakeDocument.h"

namespace {

constexpr int kTargets = 1000;

struct SolveCase {
    Transform target;
    FloatArray answer;
    FloatArray start;
};

std::vector<SolveCase> MakeCases(ArmFixture& f, float startOffset) {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<float> joint(-150.0f, 150.0f);
    std::uniform_real_distribution<float> wrist(20.0f, 130.0f);  // away from the wrist singularity
    std::bernoulli_distribution sign(0.5);
    std::vector<SolveCase> cases(kTargets);
    for (SolveCase& c : cases) {
        for (int i = 0; i < 6; ++i) {
            float value = joint(random);
            if (i == 4) value = sign(random) ? wrist(random) : -wrist(random);
            c.answer.SetAtGrow(i, value);
            c.start.SetAtGrow(i, value + (sign(random) ? startOffset : -startOffset));
        }
        f.robot.ForwardKinematicsAt(c.answer, c.target);
    }
    return cases;
}

void BM_ForwardKinematics(benchmark::State& state) {
    ArmFixture f;
    f.robot.SetJoints(Joints({20, -35, 15, 60, -45, 120}));
    Transform tool;
    for (auto _ : state) {
        f.robot.ForwardKinematics(tool);
        benchmark::DoNotOptimize(tool.m[0][3]);
    }
}
BENCHMARK(BM_ForwardKinematics);

void BM_SolveInverse(benchmark::State& state) {
    ArmFixture f;
    const float offset = float(state.range(0));
    const std::vector<SolveCase> cases = MakeCases(f, offset);

    // The success rate over the whole set, measured once outside the timing.
    int solved = 0;
    long iterations = 0;
    FloatArray out;
    for (const SolveCase& c : cases) {
        f.robot.SetJoints(c.start);
        if (f.robot.SolveInverse(c.target, out) != 0) continue;
        Transform reached;
        f.robot.ForwardKinematicsAt(out, reached);
        if (DistanceBetween(reached, c.target) < f.robot.positionTolerance &&
            AngleBetween(reached, c.target) < 2 * f.robot.orientationTolerance) {
            ++solved;
            iterations += f.robot.lastIterationCount;
        }
    }

    std::size_t next = 0;
    for (auto _ : state) {
        const SolveCase& c = cases[next];
        next = (next + 1) % cases.size();
        f.robot.SetJoints(c.start);
        benchmark::DoNotOptimize(f.robot.SolveInverse(c.target, out));
    }
    state.counters["success_rate"] = double(solved) / double(cases.size());
    state.counters["mean_steps"] = solved > 0 ? double(iterations) / solved : 0.0;
}
BENCHMARK(BM_SolveInverse)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
