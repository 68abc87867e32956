// A PUMA-560-like six-joint arm (lengths in millimetres, modified
// Denavit–Hartenberg), the seeded set of reachable targets the arm's solvers
// are compared on, and one independent double-precision forward kinematics
// that judges every solution, whichever solver produced it.
#pragma once

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace puma {

constexpr int kJoints = 6;
constexpr int kTargets = 1000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kToolLength = 56.25;  // flange to tool point along the last z axis, mm

// Twist (degrees) and length of the previous link, offset of this joint.
struct LinkRow {
    double alphaDeg, a, d;
};
constexpr std::array<LinkRow, kJoints> kLinks = {{
    {0, 0, 0}, {-90, 0, 0}, {0, 431.8, 149.09}, {-90, 20.32, 433.07}, {90, 0, 0}, {-90, 0, 0}}};

// A pose as a 3×4 matrix of doubles: rotation columns are the frame's axes.
struct Pose {
    double m[3][4];
};

// The tool pose for the joint angles (degrees), base at the world origin.
inline Pose ForwardKinematics(const double jointsDeg[kJoints]) {
    double t[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    auto multiply = [&t](const double b[3][4]) {
        double r[3][4];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                r[i][j] = t[i][0] * b[0][j] + t[i][1] * b[1][j] + t[i][2] * b[2][j] + (j == 3 ? t[i][3] : 0.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) t[i][j] = r[i][j];
    };
    for (int k = 0; k < kJoints; ++k) {
        const double al = kLinks[k].alphaDeg * kPi / 180.0, th = jointsDeg[k] * kPi / 180.0;
        const double ca = std::cos(al), sa = std::sin(al), ct = std::cos(th), st = std::sin(th);
        const double d = kLinks[k].d;
        const double link[3][4] = {{ct, -st, 0, kLinks[k].a},
                                   {st * ca, ct * ca, -sa, -sa * d},
                                   {st * sa, ct * sa, ca, ca * d}};
        multiply(link);
    }
    const double tool[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, kToolLength}};
    multiply(tool);
    Pose p;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) p.m[i][j] = t[i][j];
    return p;
}

// The shared check: within 1 mm and 1e-3 rad of the target.
constexpr double kPositionLimit = 1.0;      // mm
constexpr double kOrientationLimit = 1e-3;  // rad

inline bool Reaches(const double jointsDeg[kJoints], const Pose& target) {
    const Pose p = ForwardKinematics(jointsDeg);
    double d2 = 0.0;
    for (int i = 0; i < 3; ++i) d2 += (p.m[i][3] - target.m[i][3]) * (p.m[i][3] - target.m[i][3]);
    // Angle of targetᵀ·p from its cosine and sine.
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = target.m[0][i] * p.m[0][j] + target.m[1][i] * p.m[1][j] + target.m[2][i] * p.m[2][j];
    const double c = (r[0][0] + r[1][1] + r[2][2] - 1.0) / 2.0;
    const double sx = r[2][1] - r[1][2], sy = r[0][2] - r[2][0], sz = r[1][0] - r[0][1];
    const double angle = std::atan2(std::sqrt(sx * sx + sy * sy + sz * sz) / 2.0, c);
    return std::sqrt(d2) < kPositionLimit && angle < kOrientationLimit;
}

struct Target {
    double answerDeg[kJoints];  // the joints the target was made from
    double startDeg[kJoints];   // the answer moved by the start offset on every joint
    Pose pose;
};

// Poses of random joint sets, the wrist kept away from its singularity; each
// start is the answer moved by ±startOffset degrees on every joint.
inline std::vector<Target> MakeTargets(double startOffsetDeg) {
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> joint(-150.0, 150.0);
    std::uniform_real_distribution<double> wrist(20.0, 130.0);
    std::bernoulli_distribution sign(0.5);
    std::vector<Target> targets(kTargets);
    for (Target& t : targets) {
        for (int i = 0; i < kJoints; ++i) {
            double value = joint(random);
            if (i == 4) value = sign(random) ? wrist(random) : -wrist(random);
            t.answerDeg[i] = value;
            t.startDeg[i] = value + (sign(random) ? startOffsetDeg : -startOffsetDeg);
        }
        t.pose = ForwardKinematics(t.answerDeg);
    }
    return targets;
}

// The seeded joint set every forward-kinematics benchmark evaluates.
constexpr double kFkJointsDeg[kJoints] = {20, -35, 15, 60, -45, 120};

}  // namespace puma

#include <time.h>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace puma {

// The processor time of this thread, in microseconds: a solve is timed by
// what it costs, not by how long other programs held the processor meanwhile.
inline double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

// Runs every target through solve(target, joints out in degrees) → solved,
// timing each call, and reports the share that passes the shared check and
// the median time of one solve. One benchmark iteration is the whole set.
template <typename Solve>
void RunSolveSet(benchmark::State& state, const std::vector<Target>& targets, Solve solve) {
    std::vector<double> micros(targets.size());
    int reached = 0;
    for (auto _ : state) {
        reached = 0;
        for (std::size_t k = 0; k < targets.size(); ++k) {
            double joints[kJoints];
            const double begin = ThreadMicros();
            const bool solved = solve(targets[k], joints);
            micros[k] = ThreadMicros() - begin;
            if (solved && Reaches(joints, targets[k].pose)) ++reached;
        }
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["success_rate"] = double(reached) / double(targets.size());
    state.counters["median_us"] = micros[micros.size() / 2];
}

}  // namespace puma
