// The reference library's forward and inverse position kinematics on the
// same PUMA-like arm, joint set and seeded targets as the robot's own
// benchmarks (BM_PumaForwardKinematics, BM_PumaSolveInverse), judged by the
// same check. Built only where the library is installed.
#include <benchmark/benchmark.h>

#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_nr_jl.hpp>
#include <kdl/chainiksolvervel_pinv.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>

#include "../PumaArm.h"

namespace {

constexpr double kMetresPerMm = 0.001;
constexpr double kRadPerDeg = puma::kPi / 180.0;

// Modified parameters put the twist and length before the joint's rotation,
// so every joint's segment ends with the next link's (or the tool's) fixed
// part. d commutes with the
// rotation about z, so it rides with the fixed part after it.
KDL::Chain MakeChain() {
    KDL::Chain chain;
    auto fixedPart = [](int k) {
        const puma::LinkRow& row = puma::kLinks[k];
        return KDL::Frame::DH_Craig1989(row.a * kMetresPerMm, row.alphaDeg * kRadPerDeg, row.d * kMetresPerMm, 0.0);
    };
    // The first link's fixed part is the identity for this arm, so the chain
    // starts with the first joint, as the robot's own does.
    static_assert(puma::kLinks[0].alphaDeg == 0 && puma::kLinks[0].a == 0 && puma::kLinks[0].d == 0);
    for (int k = 0; k < puma::kJoints; ++k) {
        const KDL::Frame next = k + 1 < puma::kJoints
                                    ? fixedPart(k + 1)
                                    : KDL::Frame(KDL::Vector(0, 0, puma::kToolLength * kMetresPerMm));
        chain.addSegment(KDL::Segment(KDL::Joint(KDL::Joint::RotZ), next));
    }
    return chain;
}

KDL::Frame ToFrame(const puma::Pose& p) {
    return KDL::Frame(KDL::Rotation(p.m[0][0], p.m[0][1], p.m[0][2], p.m[1][0], p.m[1][1], p.m[1][2], p.m[2][0],
                                    p.m[2][1], p.m[2][2]),
                      KDL::Vector(p.m[0][3] * kMetresPerMm, p.m[1][3] * kMetresPerMm, p.m[2][3] * kMetresPerMm));
}

void BM_KdlForwardKinematics(benchmark::State& state) {
    const KDL::Chain chain = MakeChain();
    KDL::ChainFkSolverPos_recursive fk(chain);
    KDL::JntArray q(puma::kJoints);
    for (int i = 0; i < puma::kJoints; ++i) q(i) = puma::kFkJointsDeg[i] * kRadPerDeg;
    KDL::Frame tool;
    // The library agrees with the shared forward kinematics (metres against millimetres).
    fk.JntToCart(q, tool);
    const puma::Pose expected = puma::ForwardKinematics(puma::kFkJointsDeg);
    if (std::fabs(tool.p.x() / kMetresPerMm - expected.m[0][3]) > 1e-6) {
        state.SkipWithError("the reference chain does not match the arm");
        return;
    }
    for (auto _ : state) {
        fk.JntToCart(q, tool);
        benchmark::DoNotOptimize(tool.p.data[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KdlForwardKinematics);

// The library's defaults (100 iterations, 1e-6 on every twist component);
// limits of ±360° leave the joints as free as the robot's unlimited ones.
void BM_KdlSolveInverse(benchmark::State& state) {
    const KDL::Chain chain = MakeChain();
    KDL::ChainFkSolverPos_recursive fk(chain);
    KDL::ChainIkSolverVel_pinv velocity(chain);
    KDL::JntArray qMin(puma::kJoints), qMax(puma::kJoints);
    for (int i = 0; i < puma::kJoints; ++i) {
        qMin(i) = -2.0 * puma::kPi;
        qMax(i) = 2.0 * puma::kPi;
    }
    KDL::ChainIkSolverPos_NR_JL ik(chain, qMin, qMax, fk, velocity);
    const std::vector<puma::Target> targets = puma::MakeTargets(double(state.range(0)));
    std::vector<KDL::Frame> frames;
    for (const puma::Target& t : targets) frames.push_back(ToFrame(t.pose));
    KDL::JntArray start(puma::kJoints), out(puma::kJoints);
    puma::RunSolveSet(state, targets, [&](const puma::Target& t, double joints[puma::kJoints]) {
        for (int i = 0; i < puma::kJoints; ++i) start(i) = t.startDeg[i] * kRadPerDeg;
        const std::size_t k = std::size_t(&t - targets.data());
        if (ik.CartToJnt(start, frames[k], out) < 0) return false;
        for (int i = 0; i < puma::kJoints; ++i) joints[i] = out(i) / kRadPerDeg;
        return true;
    });
}
BENCHMARK(BM_KdlSolveInverse)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
