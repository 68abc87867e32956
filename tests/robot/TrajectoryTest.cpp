/*
 * Checks how a trajectory is timed, evaluated, sampled, dumped to text and archived. A plan is a
 * list of via points, each with joint values and the time of the segment leading to it. Timing
 * first raises segment times to respect the velocity limits, then derives blends from the
 * acceleration limits and lengthens segments until the blends fit. Evaluation and sampling work
 * from that result and time the plan first if it is out of date. The fixture installs a recording
 * host and clears the process-wide stop flag around each test.
 */
#include "robot/Trajectory.h"
#include "support/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"

namespace fs = std::filesystem;

namespace {

// Per-joint limits as a robot would report them.
class FakeLimits : public TrajectoryLimits {
public:
    // The joint count is the length of the velocity list, and lookups are not range checked, so
    // the acceleration list must be at least as long. The tests use a limit of 0 to mean no limit.
    FakeLimits(std::vector<float> velocity, std::vector<float> acceleration)
        : velocity_(std::move(velocity)), acceleration_(std::move(acceleration)) {}
    int JointCount() const override { return int(velocity_.size()); }
    float VelocityLimit(int joint) const override { return velocity_[std::size_t(joint)]; }
    float AccelerationLimit(int joint) const override { return acceleration_[std::size_t(joint)]; }

    std::vector<float> velocity_, acceleration_;
};

// Returns an owning pointer because a trajectory takes over the joint array of each via point
// added.
std::unique_ptr<FloatArray> Joints(std::initializer_list<float> values) {
    auto joints = std::make_unique<FloatArray>();
    int i = 0;
    for (float v : values) joints->SetAtGrow(i++, v);
    return joints;
}

// The time belongs to the segment that ends at this via point. The first via point ends no
// segment, and timing replaces its entry with half of the longest start blend.
struct Via {
    std::vector<float> joints;
    float time;
};

void Fill(Trajectory& trajectory, const std::vector<Via>& vias) {
    for (const Via& via : vias) {
        auto joints = std::make_unique<FloatArray>();
        for (std::size_t i = 0; i < via.joints.size(); ++i) joints->SetAtGrow(int(i), via.joints[i]);
        trajectory.AddViaPoint(std::move(joints), via.time);
    }
}

// Copies into a vector so that whole arrays can be compared exactly and printed when they differ.
std::vector<float> Values(const FloatArray& a) { return std::vector<float>(a.GetData(), a.GetData() + a.GetSize()); }

class TrajectoryTest : public ::testing::Test {
protected:
    // A stop stays set once raised, so one left over from another test would cut the timing short
    // here. It is cleared again afterwards for the same reason.
    void SetUp() override { platform::StopFlag::Clear(); }
    void TearDown() override { platform::StopFlag::Clear(); }

    // The host has to be declared before the scope that refers to it: members are destroyed in
    // reverse order, so the scope ends first.
    platform::RecordingHost host;
    platform::ScopedHost scope{host};
};

// ---------------------------------------------------------------- timing

TEST_F(TrajectoryTest, OneJointZeroToNinetyIsTimedByItsLimits) {
    FakeLimits limits({10.0f}, {3.0f});
    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    // Adding a via point returns its index.
    EXPECT_EQ(trajectory.AddViaPoint(Joints({0.0f}), 1.0f), 0);
    EXPECT_EQ(trajectory.AddViaPoint(Joints({90.0f}), 1.0f), 1);

    trajectory.ComputeTiming();
    ASSERT_TRUE(trajectory.IsTimed());
    // 90 at 10/s takes 9 s, which replaces the requested 1 s. Reaching 10/s at 3/s² takes a blend
    // of 10/3 s, and half of it, 5/3 s, goes before the first via point.
    EXPECT_FLOAT_EQ(trajectory.SegmentTimes()[1], 9.0f);
    EXPECT_FLOAT_EQ(trajectory.SegmentTimes()[0], 5.0f / 3.0f);
    ASSERT_EQ(trajectory.BlendTable().GetSize(), 2);
    EXPECT_FLOAT_EQ((*trajectory.BlendTable()[0])[0], 10.0f / 3.0f);
    EXPECT_FLOAT_EQ((*trajectory.BlendTable()[1])[0], 10.0f / 3.0f);
    EXPECT_FLOAT_EQ(trajectory.EndHalfBlend(), 5.0f / 3.0f);
    // The blends are centred on the via points, so half a blend sticks out at each end: 5/3 + 9 +
    // 5/3.
    EXPECT_FLOAT_EQ(trajectory.TotalTime(), 9.0f + 10.0f / 3.0f);
    EXPECT_EQ(trajectory.BlendCost(), 0.0f);
    EXPECT_TRUE(host.boxes.empty());

    struct Point {
        float t, q, qd, qdd;
    };
    const float total = trajectory.TotalTime();
    // In the middle of the first blend, after 5/3 s at 3/s², the velocity is 5 and the position is
    // half of 3 · 25/9, about 4.17. The straight part runs as if it had left 0 at 5/3 s, so at 6 s
    // it has reached about 43.3.
    const Point points[] = {
        {0.0f, 0.0f, 0.0f, 3.0f},                    // accelerating from rest
        {5.0f / 3.0f, 3.0f * 25.0f / 18.0f, 5.0f, 3.0f},  // middle of the first blend
        {6.0f, 10.0f * (6.0f - 5.0f / 3.0f), 10.0f, 0.0f},  // straight segment
        {total - 5.0f / 3.0f, 90.0f - 3.0f * 25.0f / 18.0f, 5.0f, -3.0f},  // middle of the last blend
        {total, 90.0f, 0.0f, 0.0f},  // at rest on the last via point
        {total + 5.0f, 90.0f, 0.0f, 0.0f},  // clamped to the end
    };
    for (const Point& point : points) {
        FloatArray q, qd, qdd;
        trajectory.Evaluate(point.t, &q, &qd, &qdd);
        ASSERT_EQ(q.GetSize(), 1);
        EXPECT_NEAR(q[0], point.q, 1e-3) << "t " << point.t;
        EXPECT_NEAR(qd[0], point.qd, 1e-3) << "t " << point.t;
        EXPECT_NEAR(qdd[0], point.qdd, 1e-6) << "t " << point.t;
    }
}

TEST_F(TrajectoryTest, TwoJointsEachRaiseTheSegmentsTheyOutrun) {
    // Joint 0 limits the first segment (20 at 10/s), joint 1 the second (8 at 4/s).
    FakeLimits limits({10.0f, 4.0f}, {5.0f, 2.0f});
    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    Fill(trajectory, {{{0, 0}, 1.0f}, {{20, 4}, 1.0f}, {{20, 12}, 1.0f}});
    trajectory.ComputeTiming();

    // Joint 0 needs 20/10 = 2 s for the first segment where joint 1 needs only 1 s; in the second,
    // joint 0 stands still and joint 1 needs 8/4 = 2 s. The slowest joint sets the time for all.
    // Entry 0 is half of the longest start blend, 2/2 = 1 s.
    EXPECT_EQ(Values(trajectory.SegmentTimes()), (std::vector<float>{1.0f, 2.0f, 2.0f}));
    // Blend = |velocity change| / acceleration: (10/5, 2/2), (10/5, 2/2), (0, 4/2).
    EXPECT_EQ(Values(*trajectory.BlendTable()[0]), (std::vector<float>{2.0f, 1.0f}));
    EXPECT_EQ(Values(*trajectory.BlendTable()[1]), (std::vector<float>{2.0f, 1.0f}));
    EXPECT_EQ(Values(*trajectory.BlendTable()[2]), (std::vector<float>{0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(trajectory.EndHalfBlend(), 1.0f);
    // 1 s of start blend, two segments of 2 s and 1 s of end blend.
    EXPECT_FLOAT_EQ(trajectory.TotalTime(), 6.0f);
    EXPECT_TRUE(host.boxes.empty());

    FloatArray q;
    // The first via point lies at 1 s, so one second later joint 0 has covered 10 at 10/s and
    // joint 1 has covered 2 at 2/s. For joint 0 this is the instant where the first blend ends and
    // the next begins.
    trajectory.Evaluate(2.0f, &q);  // straight part of segment 1 for both joints
    EXPECT_NEAR(q[0], 10.0f, 1e-5);
    EXPECT_NEAR(q[1], 2.0f, 1e-5);
    trajectory.Evaluate(6.0f, &q);
    EXPECT_EQ(Values(q), (std::vector<float>{20.0f, 12.0f}));
}

// For each via point, the cost takes the amount by which its whole blend exceeds each neighbouring
// segment, adds the two and squares the sum. Only half a blend reaches into a segment, so when
// neither blend is longer than the segment between them they cannot overlap, and a cost of 0 means
// the plan can be run.
TEST_F(TrajectoryTest, BlendCostSumsTheOverlapsOfBlendsAndSegments) {
    FakeLimits limits({0.0f}, {1.0f});
    struct Case {
        const char* name;
        std::vector<Via> vias;
        float cost;
    };
    // In the reversal the velocity changes by 4, which takes a blend of 4 s at 1/s². It exceeds
    // both segments of 0.5 s by 3.5 s, giving 7² = 49, and the two ends add 2.25 each.
    const Case cases[] = {
        {"fits", {{{0}, 0.0f}, {{1}, 2.0f}, {{2}, 2.0f}}, 0.0f},
        // velocities 2, 2: blends 2, 0, 2 against segments of 0.5: 1.5² + 1.5²
        {"ends too long", {{{0}, 0.0f}, {{1}, 0.5f}, {{2}, 0.5f}}, 4.5f},
        // velocities 2, −2: blends 2, 4, 2: 1.5² + (3.5 + 3.5)² + 1.5²
        {"reversal", {{{0}, 0.0f}, {{1}, 0.5f}, {{0}, 0.5f}}, 53.5f},
        {"one via point", {{{5}, 1.0f}}, 0.0f},
        {"empty", {}, 0.0f},
    };
    for (const Case& c : cases) {
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        Fill(trajectory, c.vias);
        // The cost is asked for without timing the plan, so it reflects the segment times exactly
        // as given.
        EXPECT_FLOAT_EQ(trajectory.BlendCost(), c.cost) << c.name;
    }
}

// Covers both ways in which a pass can lengthen segments.
TEST_F(TrajectoryTest, OptimisationLengthensSegmentsUntilEveryBlendFits) {
    // No velocity limit; blends of 1/T against segments of T need T ≥ 1.
    FakeLimits limits({0.0f}, {1.0f});
    struct Case {
        const char* name;
        float time;
        std::uint16_t steps;
        // Upper bound for the resulting segment times. Without it, a plan stretched far beyond
        // need would also pass, since longer segments always fit their blends here.
        float longest;
    };
    const Case cases[] = {
        {"line search", 0.1f, 10, 1.5f},
        // Without a line search only the stalled-pass growth (by the probe factor) is left.
        {"growth of stalled passes", 0.999f, 0, 1.003f},
    };
    for (const Case& c : cases) {
        // A host of its own for each case, so boxes recorded by one case do not count in the next.
        platform::RecordingHost local;
        platform::ScopedHost localScope(local);
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        trajectory.searchSteps = c.steps;
        Fill(trajectory, {{{0}, 0.0f}, {{1}, c.time}, {{2}, c.time}});
        // Makes sure the plan really needs lengthening; at 0.999 s the blend of about 1.001 s is
        // only just too long.
        ASSERT_GT(trajectory.BlendCost(), 0.0f) << c.name;
        trajectory.ComputeTiming();

        EXPECT_EQ(trajectory.BlendCost(), 0.0f) << c.name;
        EXPECT_TRUE(local.boxes.empty()) << c.name;
        for (int k = 1; k < 3; ++k) {
            // A blend of 1/T fits a segment of T when T² is at least 1, and the small slack allows
            // for float rounding.
            EXPECT_GE(trajectory.SegmentTimes()[k] * trajectory.SegmentTimes()[k], 1.0f - 1e-6f) << c.name;
            EXPECT_LT(trajectory.SegmentTimes()[k], c.longest) << c.name;
        }
    }
}

TEST_F(TrajectoryTest, OptimisationGivesUpAfterThePassLimit) {
    FakeLimits limits({0.0f}, {1.0f});
    // A zero probe makes no pass able to lengthen anything, with and without a line search.
    for (std::uint16_t steps : {std::uint16_t(10), std::uint16_t(0)}) {
        platform::RecordingHost local;
        platform::ScopedHost localScope(local);
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        // Segments are lengthened by probing with this factor, so 0 leaves the optimiser without
        // any way forward.
        trajectory.perturbation = 0.0f;
        trajectory.searchSteps = steps;
        Fill(trajectory, {{{0}, 0.0f}, {{1}, 0.1f}, {{2}, 0.1f}});
        trajectory.ComputeTiming();

        ASSERT_EQ(local.boxes.size(), 1u) << "steps " << steps;
        EXPECT_EQ(local.boxes[0].text, "Could not determine path spacing.  Using last time spacing.");
        EXPECT_EQ(local.boxes[0].icon, platform::Icon::None);
        // Timed all the same, from the segment times as they are.
        EXPECT_TRUE(trajectory.IsTimed());
        // Giving up still completes the timing: each via point gets its blends, even though they
        // overlap.
        EXPECT_EQ(trajectory.BlendTable().GetSize(), 3);
        EXPECT_FLOAT_EQ(trajectory.SegmentTimes()[1], 0.1f);
        // 1 in 0.1 s is a velocity of 10, so the end blends last 10 s at 1/s². Half of each lies
        // outside the two segments: 5 + 0.1 + 0.1 + 5 = 10.2 s.
        EXPECT_FLOAT_EQ(trajectory.TotalTime(), 10.0f / 2 + 0.2f + 10.0f / 2);
        // One pump per joint and segment in the velocity pass, then one after
        // each of the first 400 passes and none after the 401st.
        EXPECT_EQ(local.pumpCount, 2 + Trajectory::kMaxPasses);
    }
}

// Position and velocity never jump, the acceleration stays within its limit,
// and the motion ends at rest on the last via point.
TEST_F(TrajectoryTest, MotionIsContinuousAndWithinTheLimits) {
    struct Case {
        const char* name;
        std::vector<float> velocity, acceleration;
        std::vector<Via> vias;
    };
    // The cases cover different limits per joint, reversals that force the optimiser to work, a
    // joint that never moves, and segments of zero duration at the start, middle and end, where a
    // velocity would otherwise be a division by zero.
    const Case cases[] = {
        {"four via points",
         {10.0f, 4.0f},
         {3.0f, 2.0f},
         {{{0, 0}, 1.0f}, {{30, 10}, 1.0f}, {{35, -10}, 1.0f}, {{80, 0}, 1.0f}}},
        {"tight corners, no velocity limit",
         {0.0f, 0.0f},
         {2.0f, 1.0f},
         {{{0, 0}, 0.1f}, {{1, 1}, 0.1f}, {{0, 2}, 0.1f}, {{1, 3}, 0.1f}}},
        {"a joint at rest",
         {10.0f, 10.0f},
         {3.0f, 3.0f},
         {{{0, 5}, 0.0f}, {{20, 5}, 1.0f}, {{40, 5}, 1.0f}}},
        {"repeated via points of zero duration",
         {10.0f, 4.0f},
         {3.0f, 2.0f},
         {{{0, 0}, 0.0f}, {{20, 5}, 1.0f}, {{20, 5}, 0.0f}, {{20, 5}, 0.0f}, {{0, 10}, 1.0f}, {{0, 10}, 0.0f}}},
        {"starting with zero-duration via points",
         {10.0f, 4.0f},
         {3.0f, 2.0f},
         {{{0, 0}, 0.0f}, {{0, 0}, 0.0f}, {{0, 0}, 0.0f}, {{20, -6}, 1.0f}}},
    };
    for (const Case& c : cases) {
        FakeLimits limits(c.velocity, c.acceleration);
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        Fill(trajectory, c.vias);
        trajectory.ComputeTiming();
        EXPECT_TRUE(host.boxes.empty()) << c.name;
        EXPECT_EQ(trajectory.BlendCost(), 0.0f) << c.name;

        const float total = trajectory.TotalTime();
        ASSERT_TRUE(std::isfinite(total) && total > 0.0f) << c.name;
        const int steps = 20000;
        // Kept in double, and each time is computed as j · h, so no rounding error builds up over
        // the 20000 steps.
        const double h = double(total) / steps;
        FloatArray q0, v0, a0, q1, v1, a1;
        // Supplies the first "previous" sample that the loop compares against.
        trajectory.Evaluate(0.0f, &q0, &v0, &a0);
        for (int j = 1; j <= steps; ++j) {
            trajectory.Evaluate(float(j * h), &q1, &v1, &a1);
            for (int i = 0; i < 2; ++i) {
                const double aMax = c.acceleration[std::size_t(i)];
                // Blends run at exactly the acceleration limit, so only a relative rounding margin
                // is allowed.
                ASSERT_LE(std::fabs(a1[i]), aMax * (1 + 1e-6)) << c.name << " t " << j * h;
                const double vMax = std::max(std::fabs(v0[i]), std::fabs(v1[i]));
                // Between neighbouring samples a joint can move no further than its velocity
                // allows, plus what the acceleration can add. The last term covers float rounding,
                // so a real jump in position exceeds the bound.
                ASSERT_NEAR(q1[i], q0[i], vMax * h + aMax * h * h + 1e-4) << c.name << " joint " << i << " t " << j * h;
                // In one step the velocity can change by at most the acceleration limit times h,
                // so a jump between a blend and a straight part fails here.
                ASSERT_NEAR(v1[i], v0[i], aMax * h + 1e-3) << c.name << " joint " << i << " t " << j * h;
                // A limit of 0 stands for no limit, so there is nothing to compare.
                if (c.velocity[std::size_t(i)] > 0.0f) {
                    ASSERT_LE(std::fabs(v1[i]), c.velocity[std::size_t(i)] + 1e-3) << c.name << " t " << j * h;
                }
            }
            // Makes the current sample the previous one and reuses the old arrays for the next
            // evaluation.
            std::swap(q0, q1);
            std::swap(v0, v1);
        }
        trajectory.Evaluate(total, &q1, &v1);
        // The target is the last via point, reached when the final blend ends.
        const FloatArray& last = *trajectory.ViaPoints()[trajectory.ViaPoints().GetSize() - 1];
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(q1[i], last[i], 1e-3) << c.name;
            EXPECT_NEAR(v1[i], 0.0f, 1e-3) << c.name;
        }
    }
}

// ---------------------------------------------------------------- degenerate plans

TEST_F(TrajectoryTest, DegeneratePlansStayFinite) {
    // Used both as segment times in a plan and, for NaN, as an evaluation time.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> velocity, acceleration;
        std::vector<Via> vias;
        float total;                 // expected total time
        std::vector<float> endPose;  // expected pose at the end
    };
    // In the jump after the motion, 30 at 5/s takes 6 s and the blends last 5/3 s, half at each
    // end, so the total is 6 + 5/3; the final move of joint 1 takes no time at all. With an
    // acceleration limit of 0 the blends take no time either, which leaves just the 10/10 = 1 s of
    // travel.
    const Case cases[] = {
        {"one via point", {10.0f, 10.0f}, {3.0f, 3.0f}, {{{4, -2}, 1.0f}}, 0.0f, {4, -2}},
        {"all segments of zero length and duration",
         {10.0f, 10.0f},
         {3.0f, 3.0f},
         {{{1, 2}, 0.0f}, {{1, 2}, 0.0f}, {{1, 2}, 0.0f}},
         0.0f,
         {1, 2}},
        {"no limits at all: a jump", {0.0f, 0.0f}, {0.0f, 0.0f}, {{{0, 0}, 0.0f}, {{5, 6}, 0.0f}}, 0.0f, {5, 6}},
        {"a jump after the motion",
         {5.0f, 0.0f},
         {3.0f, 3.0f},
         {{{0, 0}, 0.0f}, {{30, 0}, 1.0f}, {{30, 7}, 0.0f}},
         6.0f + 5.0f / 3.0f,
         {30, 7}},
        {"negative and non-finite segment times count as 0",
         {10.0f, 10.0f},
         {3.0f, 3.0f},
         {{{0, 0}, nan}, {{0, 0}, -1.0f}, {{0, 0}, inf}},
         0.0f,
         {0, 0}},
        {"acceleration limit 0 blends instantly", {10.0f, 10.0f}, {0.0f, 0.0f}, {{{0, 0}, 0.0f}, {{10, 0}, 1.0f}}, 1.0f, {10, 0}},
    };
    for (const Case& c : cases) {
        FakeLimits limits(c.velocity, c.acceleration);
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        Fill(trajectory, c.vias);
        trajectory.ComputeTiming();
        EXPECT_TRUE(host.boxes.empty()) << c.name;
        EXPECT_NEAR(trajectory.TotalTime(), c.total, 1e-5) << c.name;
        for (int k = 0; k < trajectory.SegmentTimes().GetSize(); ++k)
            EXPECT_TRUE(std::isfinite(trajectory.SegmentTimes()[k]) && trajectory.SegmentTimes()[k] >= 0.0f) << c.name;

        const float total = trajectory.TotalTime();
        // Includes times before the start and past the end, and NaN; each must still give finite
        // values for every joint.
        for (float t : {-1.0f, 0.0f, total / 3, total / 2, total, total + 1.0f, nan}) {
            FloatArray q, qd, qdd;
            trajectory.Evaluate(t, &q, &qd, &qdd);
            ASSERT_EQ(q.GetSize(), 2) << c.name;
            for (int i = 0; i < 2; ++i)
                EXPECT_TRUE(std::isfinite(q[i]) && std::isfinite(qd[i]) && std::isfinite(qdd[i])) << c.name << " t " << t;
        }
        FloatArray q, qd;
        trajectory.Evaluate(total, &q, &qd);
        // Compared exactly: the end pose is the last via point itself, not a value computed up to
        // it, even when the last segment is a jump.
        EXPECT_EQ(Values(q), c.endPose) << c.name;
        // The motion counts as over at the total time, so the velocity is 0 also where the plan
        // ends in a jump.
        EXPECT_EQ(Values(qd), (std::vector<float>{0.0f, 0.0f})) << c.name;
    }
}

TEST_F(TrajectoryTest, OneViaPointHoldsStillAndNoneWritesNothing) {
    FakeLimits limits({10.0f}, {3.0f});
    Trajectory single;
    single.SetRobot(&limits);
    single.AddViaPoint(Joints({7.0f}), 2.0f);
    FloatArray q, qd, qdd;
    // With a single via point there is no segment to move along, so the joint holds 7 with zero
    // velocity and acceleration.
    single.Evaluate(0.0f, &q, &qd, &qdd);
    EXPECT_EQ(Values(q), std::vector<float>{7.0f});
    EXPECT_EQ(Values(qd), std::vector<float>{0.0f});
    EXPECT_EQ(Values(qdd), std::vector<float>{0.0f});

    Trajectory empty;
    empty.SetRobot(&limits);
    FloatArray untouched;
    untouched.SetAtGrow(0, 5.0f);
    // Without via points there is no pose to report. The output array must keep its old content,
    // and outputs that are not wanted may be null.
    empty.Evaluate(1.0f, &untouched, nullptr, nullptr);
    EXPECT_EQ(Values(untouched), std::vector<float>{5.0f});
    EXPECT_EQ(empty.TotalTime(), 0.0f);
    // Sampling an empty plan gives no samples, not one at time 0.
    empty.Sample(0, 0.25f);
    EXPECT_EQ(empty.SampleTimes().GetSize(), 0);
    EXPECT_EQ(empty.SamplePositions().GetSize(), 0);
}

// ---------------------------------------------------------------- state

TEST_F(TrajectoryTest, TimingIsNeverStale) {
    FakeLimits limits({10.0f}, {3.0f});
    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    Fill(trajectory, {{{0}, 0.0f}, {{90}, 1.0f}});
    // Adding via points does not time the plan; that waits until a result is needed.
    EXPECT_FALSE(trajectory.IsTimed());

    // Evaluation times an untimed plan first.
    FloatArray q;
    // Far beyond the end, so the answer is the last via point, which can only be right if the plan
    // was timed during this call.
    trajectory.Evaluate(1000.0f, &q);
    EXPECT_TRUE(trajectory.IsTimed());
    EXPECT_EQ(Values(q), std::vector<float>{90.0f});
    EXPECT_FLOAT_EQ(trajectory.TotalTime(), 9.0f + 10.0f / 3.0f);

    // A new via point makes the timing stale; sampling and evaluation retime.
    trajectory.AddViaPoint(Joints({0.0f}), 1.0f);
    EXPECT_FALSE(trajectory.IsTimed());
    trajectory.Sample(3, 0.0f);
    EXPECT_TRUE(trajectory.IsTimed());
    EXPECT_EQ(trajectory.BlendTable().GetSize(), 3);
    // The way back from 90 to 0 is also 90 at 10/s, so the new segment is raised from 1 s to 9 s.
    EXPECT_FLOAT_EQ(trajectory.SegmentTimes()[2], 9.0f);
    // A count of 3 gives four samples, and the last one, past the end, repeats the final pose.
    EXPECT_EQ(Values(*trajectory.SamplePositions()[3]), std::vector<float>{0.0f});

    // Clearing empties everything, samples and total included.
    trajectory.Clear();
    EXPECT_TRUE(trajectory.IsEmpty());
    EXPECT_FALSE(trajectory.IsTimed());
    EXPECT_EQ(trajectory.ViaPoints().GetSize(), 0);
    EXPECT_EQ(trajectory.BlendTable().GetSize(), 0);
    EXPECT_EQ(trajectory.SampleTimes().GetSize(), 0);
    EXPECT_EQ(trajectory.SamplePositions().GetSize(), 0);
    EXPECT_EQ(trajectory.SampleVelocities().GetSize(), 0);
    EXPECT_EQ(trajectory.SampleAccelerations().GetSize(), 0);
    EXPECT_EQ(trajectory.TotalTime(), 0.0f);
    // Clearing puts the cursor at 0 with an end time of -1, whereas a reset puts it at -1. The two
    // states are different and both are checked.
    EXPECT_EQ(trajectory.Cursor(), 0);
    EXPECT_EQ(trajectory.CursorEndTime(), -1.0f);
    trajectory.ResetCursor();
    EXPECT_EQ(trajectory.Cursor(), -1);

    // Timing is allowed on an empty plan and marks it as timed, with no blends needed.
    trajectory.ComputeTiming();  // an empty plan times to 0
    EXPECT_TRUE(trajectory.IsTimed());
    EXPECT_EQ(trajectory.TotalTime(), 0.0f);
}

TEST_F(TrajectoryTest, AStopKeepsTheSegmentTimesAndStaysSet) {
    // Each of the three segments needs raising from 1 to 2 (20 at 10/s).
    struct Case {
        // The number of the pump call at which the stop is raised. The pump comes before its
        // segment is raised, so a stop at the second pump leaves only the first segment at 2 s.
        int stopAtPump;  // 0: the stop is pending before timing starts
        std::vector<float> times;
    };
    const Case cases[] = {
        {0, {0, 1, 1, 1}},
        {1, {0, 1, 1, 1}},
        {2, {0, 2, 1, 1}},
        {3, {0, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        platform::RecordingHost local;
        platform::ScopedHost localScope(local);
        platform::StopFlag::Clear();
        if (c.stopAtPump == 0) platform::StopFlag::Set();
        // Sets the flag from within the timing run, as a user pressing stop would while messages
        // are being pumped.
        local.onPump = [&](int count) {
            if (count == c.stopAtPump) platform::StopFlag::Set();
        };
        // The high acceleration keeps the blends to a few hundredths of a second. They fit every
        // segment, so the velocity pass alone decides the times.
        FakeLimits limits({10.0f}, {1000.0f});
        Trajectory trajectory;
        trajectory.SetRobot(&limits);
        Fill(trajectory, {{{0}, 0.0f}, {{20}, 1.0f}, {{40}, 1.0f}, {{60}, 1.0f}});
        trajectory.ComputeTiming();

        // Timing has to respect the stop without clearing it, so that a caller further up can
        // still see it.
        EXPECT_TRUE(platform::StopFlag::IsSet()) << c.stopAtPump;
        // An interrupted run still finishes the blend table and counts as timed, using the segment
        // times reached so far.
        EXPECT_TRUE(trajectory.IsTimed());
        EXPECT_EQ(trajectory.BlendTable().GetSize(), 4);
        std::vector<float> times = Values(trajectory.SegmentTimes());
        // The start blend is not under test here, so its entry is set to 0 to allow comparing the
        // whole list.
        times[0] = 0.0f;  // replaced by the start blend
        EXPECT_EQ(times, c.times) << c.stopAtPump;
        EXPECT_TRUE(local.boxes.empty());
    }
}

// ---------------------------------------------------------------- sampling and dump

TEST_F(TrajectoryTest, SampleCountsAndTimes) {
    // No limits: blends are practically instantaneous, so the total is the segment time.
    struct Case {
        const char* name;
        float segment;
        int n;
        float dt;
        int samples;
        float lastTime;
        bool cut;
    };
    // A positive count n spreads n samples over the motion and adds one beyond: 5 samples of a 1 s
    // motion are 0.25 s apart and the sixth falls at 1.25 s. Otherwise the spacing applies until
    // the end is reached or passed: 1.1 s at 0.25 s ends at 1.25 s. Neither way may exceed 65535
    // samples, so the largest usable count is 65534.
    const Case cases[] = {
        {"time spacing", 1.1f, 0, 0.25f, 6, 1.25f, false},
        {"count", 1.0f, 5, 0.0f, 6, 1.25f, false},
        {"count 1", 1.0f, 1, 0.0f, 2, 1.0f, false},
        {"spacing 0 means 1 second", 1.1f, 0, 0.0f, 3, 2.0f, false},
        {"negative spacing means 1 second", 1.1f, 0, -0.5f, 3, 2.0f, false},
        {"negative count uses the spacing", 1.1f, -3, 0.25f, 6, 1.25f, false},
        {"largest count", 1.0f, 65534, 0.0f, 65535, 1.0f + 1.0f / 65533, false},
        {"count cut", 1.0f, 70000, 0.0f, 65535, 1.0f + 1.0f / 65533, true},
        {"spacing cut", 1.0f, 0, 1e-6f, 65535, 1.0f, true},
    };
    for (const Case& c : cases) {
        platform::RecordingHost local;
        platform::ScopedHost localScope(local);
        Trajectory trajectory;
        // No limits are attached to this trajectory, so the segment keeps its given time.
        Fill(trajectory, {{{0, 0}, 0.0f}, {{1, -2}, c.segment}});
        trajectory.Sample(c.n, c.dt);
        const float total = trajectory.TotalTime();
        EXPECT_NEAR(total, c.segment, 1e-5) << c.name;

        const FloatArray& times = trajectory.SampleTimes();
        ASSERT_EQ(times.GetSize(), c.samples) << c.name;
        ASSERT_EQ(trajectory.SamplePositions().GetSize(), c.samples) << c.name;
        ASSERT_EQ(trajectory.SampleVelocities().GetSize(), c.samples) << c.name;
        ASSERT_EQ(trajectory.SampleAccelerations().GetSize(), c.samples) << c.name;
        EXPECT_EQ(times[0], 0.0f) << c.name;
        EXPECT_NEAR(times[c.samples - 1], c.lastTime, 1e-4) << c.name;
        // Even when the number of samples is cut, the last one still reaches the end; with a
        // spacing of 1e-6 s they are spread wider instead of stopping early.
        EXPECT_GE(times[c.samples - 1], total * (1 - 1e-6f)) << c.name;
        // A time beyond the total is evaluated at the total: the end pose.
        EXPECT_EQ(Values(*trajectory.SamplePositions()[c.samples - 1]), (std::vector<float>{1.0f, -2.0f})) << c.name;
        if (c.cut) {
            // The cut is announced on the status line, and sampling goes on without a box.
            EXPECT_EQ(local.LastStatus(), "Sample count limited to 65535.") << c.name;
        } else {
            EXPECT_TRUE(local.statusTexts.empty()) << c.name;
        }
    }
}

TEST_F(TrajectoryTest, SampleWithCountSpansTheMotionAndRepeatsTheEnd) {
    FakeLimits limits({10.0f}, {3.0f});
    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    Fill(trajectory, {{{0}, 0.0f}, {{90}, 1.0f}});
    trajectory.Sample(5, 0.0f);
    const float total = trajectory.TotalTime();
    ASSERT_EQ(trajectory.SampleTimes().GetSize(), 6);
    for (int j = 0; j < 6; ++j) {
        // Five samples span the motion with four gaps, so the spacing is a quarter of the total
        // and the sixth lies one gap past the end.
        EXPECT_NEAR(trajectory.SampleTimes()[j], j * total / 4, 1e-5);
        FloatArray q, qd, qdd;
        // Times beyond the total are sampled at the total, so the same clamp is applied here. The
        // results must then match a direct evaluation exactly, not just closely.
        trajectory.Evaluate(std::min(trajectory.SampleTimes()[j], total), &q, &qd, &qdd);
        EXPECT_EQ(Values(*trajectory.SamplePositions()[j]), Values(q)) << j;
        EXPECT_EQ(Values(*trajectory.SampleVelocities()[j]), Values(qd)) << j;
        EXPECT_EQ(Values(*trajectory.SampleAccelerations()[j]), Values(qdd)) << j;
    }
    EXPECT_NEAR((*trajectory.SamplePositions()[4])[0], 90.0f, 1e-4);
    EXPECT_NEAR((*trajectory.SamplePositions()[5])[0], 90.0f, 1e-4);
}

class TrajectoryFileTest : public TrajectoryTest {
protected:
    static std::string Read(const fs::path& path) { return ReadText(path.string()); }
    // The folder must be declared before the path, because the path is a reference into it and
    // members are initialised in order of declaration.
    TempFolder folder_{"armivo-trajectory"};
    const fs::path& dir_ = folder_.Path();
};

TEST_F(TrajectoryFileTest, DumpWritesTimeAndJointPositionsPerSample) {
    // Joint 0: 64 at 8/s, blends of 2 s; joint 1: 8 at 2/s, blends of 1 s.
    // Segment 1 lasts 8 s, the start and end blends 1 s: total 10 s.
    FakeLimits limits({8.0f, 2.0f}, {4.0f, 1.0f});
    Trajectory trajectory;
    trajectory.SetRobot(&limits);
    Fill(trajectory, {{{0, 0}, 0.0f}, {{64, -8}, 1.0f}});
    // Applies because no sample count is set. The motion ends at 10 s and one more line at 12.5 s
    // repeats the end pose.
    trajectory.timeSpacing = 2.5f;
    const fs::path path = dir_ / "motion.txt";
    ASSERT_TRUE(trajectory.WriteToFile(path.string()));
    EXPECT_FLOAT_EQ(trajectory.TotalTime(), 10.0f);
    // At 2.5 s, 1.5 s have passed since the first via point at 1 s, so joint 0 is at 8 · 1.5 = 12.
    // Joint 1 has to share the 8 s segment and so moves at only 1/s, which gives -1.5. Each line
    // holds the time and then the positions, and ends in two spaces.
    EXPECT_EQ(Read(path),
              "0.000000   0.000000  0.000000  \n"
              "2.500000   12.000000  -1.500000  \n"
              "5.000000   32.000000  -4.000000  \n"
              "7.500000   52.000000  -6.500000  \n"
              "10.000000   64.000000  -8.000000  \n"
              "12.500000   64.000000  -8.000000  \n");
    EXPECT_TRUE(host.boxes.empty());

    // With a count, samples 0 to n − 1 span the motion.
    trajectory.points = 3;
    // The count of 3 now takes precedence over the spacing of 2.5 s: the gaps are 10/2 = 5 s, with
    // a fourth line at 15 s. The new dump replaces the old file content.
    ASSERT_TRUE(trajectory.WriteToFile(path.string()));
    EXPECT_EQ(Read(path),
              "0.000000   0.000000  0.000000  \n"
              "5.000000   32.000000  -4.000000  \n"
              "10.000000   64.000000  -8.000000  \n"
              "15.000000   64.000000  -8.000000  \n");
}

TEST_F(TrajectoryFileTest, DumpThatCannotOpenItsFileSaysSo) {
    Trajectory trajectory;
    Fill(trajectory, {{{0}, 0.0f}, {{1}, 1.0f}});
    // The parent folder is never created, so opening the file for writing fails.
    const fs::path path = dir_ / "missing" / "motion.txt";
    EXPECT_FALSE(trajectory.WriteToFile(path.string()));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Could not open file.");
    EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
    EXPECT_EQ(host.beepCount, 1);
    EXPECT_FALSE(fs::exists(path));
    // The file is opened before any sampling, so a failure leaves the trajectory without samples.
    EXPECT_EQ(trajectory.SampleTimes().GetSize(), 0);  // nothing else happened
}

// ---------------------------------------------------------------- helpers and archive

TEST_F(TrajectoryTest, CopyArrayGrowsTheTargetAndKeepsItsTail) {
    // Values are copied index by index from the start. A shorter source overwrites only the front
    // of the target, so 1, 2 copied onto four nines gives 1, 2, 9, 9, and an empty source changes
    // nothing.
    struct Case {
        std::vector<float> from, to, expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, {}, {1, 2, 3}},
        {{1, 2}, {9, 9, 9, 9}, {1, 2, 9, 9}},
        {{}, {4}, {4}},
    };
    for (const Case& c : cases) {
        FloatArray from, to;
        for (std::size_t i = 0; i < c.from.size(); ++i) from.SetAtGrow(int(i), c.from[i]);
        for (std::size_t i = 0; i < c.to.size(); ++i) to.SetAtGrow(int(i), c.to[i]);
        Trajectory::CopyArray(from, to);
        EXPECT_EQ(Values(to), c.expected);
    }
}

TEST_F(TrajectoryTest, ArchiveRecordHoldsTheSettings) {
    Trajectory defaults;
    platform::Archive out;
    defaults.Serialize(out);
    // Multi-byte values are stored low byte first: 3.0 is 0x40400000 as an IEEE float and appears
    // as 00 00 40 40. Together the fields take 1 + 4 + 4 + 2 + 4 + 1 = 16 bytes.
    const std::vector<std::uint8_t> expected = {
        0x00,                    // version
        0x00, 0x00, 0x40, 0x40,  // Cartesian spacing 3.0
        0x00, 0x00, 0xC0, 0x40,  // Cartesian velocity 6.0
        0x05, 0x00,              // minimal count 5
        0x00, 0x00, 0x80, 0x3E,  // time spacing 0.25
        0x00,                    // flags
    };
    EXPECT_EQ(out.Bytes(), expected);

    Trajectory changed;
    changed.cartesianSpacing = 1.5f;
    changed.cartesianVelocity = 20.0f;
    // Too large for one byte, so both bytes of the stored word have to be written and read.
    changed.minimalCount = 300;
    changed.timeSpacing = 0.1f;
    changed.flags = 3;
    changed.points = 9;  // not archived
    platform::Archive store;
    changed.Serialize(store);
    ASSERT_EQ(store.Bytes().size(), 16u);

    Trajectory loaded;
    // Gives the target a plan and samples of its own, which loading has to throw away.
    Fill(loaded, {{{1}, 0.0f}, {{2}, 1.0f}});
    loaded.Sample(2, 0.0f);
    platform::Archive load(store.Bytes());
    loaded.Serialize(load);
    EXPECT_EQ(load.Remaining(), 0u);
    EXPECT_EQ(loaded.cartesianSpacing, 1.5f);
    EXPECT_EQ(loaded.cartesianVelocity, 20.0f);
    EXPECT_EQ(loaded.minimalCount, 300);
    EXPECT_EQ(loaded.timeSpacing, 0.1f);
    EXPECT_EQ(loaded.flags, 3);
    // The sample count is not in the record, so the 9 set before saving does not come back.
    EXPECT_EQ(loaded.points, 0);
    // A loaded model starts with an empty trajectory.
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(loaded.SampleTimes().GetSize(), 0);
    EXPECT_EQ(loaded.TotalTime(), 0.0f);
}

TEST_F(TrajectoryTest, ArchiveRecordRefusesDamage) {
    platform::Archive store;
    Trajectory().Serialize(store);
    const std::vector<std::uint8_t> good = store.Bytes();

    // Without its last byte the record lacks the flags, the final field to be read.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> notFinite = good;
    // The spacing occupies the four bytes after the version; low byte first, these form
    // 0x7FC00000, a quiet NaN.
    notFinite[1] = 0x00, notFinite[2] = 0x00, notFinite[3] = 0xC0, notFinite[4] = 0x7F;  // NaN spacing
    for (const auto& bytes : {truncated, notFinite}) {
        Trajectory trajectory;
        platform::Archive load(bytes);
        EXPECT_THROW(trajectory.Serialize(load), platform::ArchiveError);
        // In the NaN case this shows that the refused value was not stored in the trajectory.
        EXPECT_EQ(trajectory.cartesianSpacing, 3.0f);
    }
}

}  // namespace
