// Forward kinematics and the inverse solve of the six-joint arm. The solve
// runs over a fixed seeded set of reachable targets (poses of random joint
// sets) from starts 10° and 30° away from the answer on every joint; the
// share of targets solved within the tolerances is reported with the timing.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/robot/FakeDocument.h"
#include "PumaArm.h"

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

// The PUMA-like arm of the reference comparison (bench/kdl), base at the
// world origin and the tool point on the last z axis.
struct PumaFixture {
    FakeDocument doc;
    Robot robot;
    PumaFixture() {
        std::vector<LinkParameters> links;
        for (const puma::LinkRow& row : puma::kLinks)
            links.push_back(Revolute(float(row.alphaDeg), float(row.a), float(row.d)));
        doc.BuildRobot(robot, links);
        doc.groups[robot.toolGroup]->relativeTransform.SetPosition(Vector(0.0f, 0.0f, float(puma::kToolLength)));
        doc.Resolve();
    }
};

void BM_PumaForwardKinematics(benchmark::State& state) {
    PumaFixture f;
    FloatArray joints;
    for (int i = 0; i < puma::kJoints; ++i) joints.SetAtGrow(i, float(puma::kFkJointsDeg[i]));
    f.robot.SetJoints(joints);
    Transform tool;
    for (auto _ : state) {
        f.robot.ForwardKinematics(tool);
        benchmark::DoNotOptimize(tool.m[0][3]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PumaForwardKinematics);

// Every seeded target from its start; success by the shared check.
void BM_PumaSolveInverse(benchmark::State& state) {
    PumaFixture f;
    const std::vector<puma::Target> targets = puma::MakeTargets(double(state.range(0)));
    std::vector<Transform> poses(targets.size());
    for (std::size_t k = 0; k < targets.size(); ++k) {
        float elements[16] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) elements[i * 4 + j] = float(targets[k].pose.m[i][j]);
        elements[15] = 1.0f;
        poses[k].SetElements(elements);
    }
    FloatArray start, out;
    puma::RunSolveSet(state, targets, [&](const puma::Target& t, double joints[puma::kJoints]) {
        for (int i = 0; i < puma::kJoints; ++i) start.SetAtGrow(i, float(t.startDeg[i]));
        f.robot.SetJoints(start);
        const std::size_t k = std::size_t(&t - targets.data());
        if (f.robot.SolveInverse(poses[k], out) != 0) return false;
        for (int i = 0; i < puma::kJoints; ++i) joints[i] = out[i];
        return true;
    });
}
BENCHMARK(BM_PumaSolveInverse)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
