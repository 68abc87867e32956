/*
 * Solves inverse kinematics on small arms built in memory and checks the result code, the joints
 * left behind, the iteration count, the remaining errors and any message box. In these tests
 * SolveInverse gives 0 when it converges, 2 when it refuses or fails to converge, and 3 when a
 * solution is found but rejected by limits or interference. Failed solves must put the joints
 * back. Later tests compare the Jacobian with finite differences, drive the tool through
 * MoveToolBy and count heap allocations. Solver arrays are indexed from 1 while links and joint
 * arrays start at 0, which explains the i + 1 shifts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "FakeDocument.h"
#include "platform/RecordingHost.h"

// Counts the allocations made while counting is on, to show that the solver's
// iteration works in its fixed arrays alone.
namespace {
// Both are atomic because operator new can run on any thread. Relaxed order is enough, since
// nothing but the number itself is read from the counter.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

// A request for 0 bytes asks malloc for 1, because malloc(0) may return null while operator new
// has to return a usable pointer. The count is raised before malloc runs, so a failed attempt
// counts too.
void* CountedAllocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Replacing the global operators affects the whole test program, so containers used inside the
// solver are counted as well. Direct malloc calls and the forms for over-aligned types do not pass
// through here.
void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
// Memory from the operators above comes from malloc, so each matching delete has to hand it to
// free. The sized forms ignore the size, which free does not need.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform::Icon;

// A robot with one prismatic joint along the world z axis, base and tool at the origin.
struct SlideFixture : ArmFixture {
    // Resolve comes after both assignments because world transforms are derived from the relative
    // ones. With base and tool at identity, a target at height z is reached when the slide's d
    // equals z, which keeps the numbers in the tests below easy to follow.
    SlideFixture() : ArmFixture({Prismatic(0, 0, 0)}) {
        doc.groups[robot.baseGroup]->relativeTransform = Transform();
        doc.groups[robot.toolGroup]->relativeTransform = Transform();
        doc.Resolve();
    }
};

// Copies the rotation and then overwrites the position alone, so a position already held in the
// rotation argument is dropped.
Transform Translated(float x, float y, float z, const Transform& rotation = Transform()) {
    Transform t = rotation;
    t.SetPosition(Vector(x, y, z));
    return t;
}

// The first link gets length 0 and the later ones length 1, so a chain of n joints spans n − 1
// units up to its last joint. A test that needs the last joint to move the tool's position adds a
// tool offset itself.
std::vector<LinkParameters> PlanarChain(int count) {
    std::vector<LinkParameters> chain;
    for (int i = 0; i < count; ++i) chain.push_back(Revolute(0, i == 0 ? 0.0f : 1.0f, 0));
    return chain;
}

// The case with 20 links fixes the upper bound from above; NineteenJointsAreSolved fixes it from
// below, so 19 is the largest count the solver takes. A refusal must leave the output array empty
// and the joints at their start value of 3.
TEST(InverseTest, RefusesNoJointsAndMoreJointsThanTheSolverHolds) {
    struct Case {
        int links;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, "Not Enough Data.",
         "There are no joint variables.\nInverse Kinematics is impossible!\nGive me something to work with."},
        {20, "Maxrix size Error.",
         "The fixed matrix size is too small for your manipulator.\nContact your software vendor for an update."},
        {25, "Maxrix size Error.",
         "The fixed matrix size is too small for your manipulator.\nContact your software vendor for an update."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.links);
        ArmFixture f(PlanarChain(c.links));
        platform::RecordingHost host;
        // While this scope lives, message boxes go to the recorder, where the test can read them.
        platform::ScopedHost scope(host);
        FloatArray start;
        for (int i = 0; i < c.links; ++i) start.SetAtGrow(i, 3.0f);
        f.robot.SetJoints(start);
        FloatArray out;
        // The refusal shares code 2 with a solve that does not converge. What sets it apart is the
        // message box, which UnreachableTargetRestoresTheJoints expects to be absent.
        EXPECT_EQ(f.robot.SolveInverse(Translated(2, 2, 0), out), 2);
        EXPECT_EQ(out.GetSize(), 0);
        // An assertion that stops the test, because boxes[0] is read right after it.
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].caption, c.caption);
        EXPECT_EQ(host.boxes[0].text, c.text);
        EXPECT_EQ(host.boxes[0].icon, Icon::Error);
        FloatArray now;
        f.robot.GetJoints(now);
        for (int i = 0; i < c.links; ++i) EXPECT_FLOAT_EQ(now[i], 3.0f);
    }
}

// The target is computed from the joints' own pose, so the error is near zero before any movement.
// The iteration count starts at 0: convergence on the first step reports 0, on the third step 2.
TEST(InverseTest, TargetAtTheCurrentPoseConvergesOnTheFirstStep) {
    ArmFixture f;
    const FloatArray q = Joints({20, -35, 15, 60, -45, 120});
    f.robot.SetJoints(q);
    Transform target;
    f.robot.ForwardKinematics(target);

    FloatArray out;
    EXPECT_EQ(f.robot.SolveInverse(target, out), 0);
    EXPECT_EQ(f.robot.lastIterationCount, 0);
    ASSERT_EQ(out.GetSize(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], q[i], 1e-3) << i;
}

TEST(InverseTest, PrismaticJointRemovesNineTenthsPerStep) {
    // The line search reaches 0.9 of the damping at most: 5 → 0.5 → 0.05 →
    // 0.005, so the third step meets the tolerance. The scale of the joint
    // changes nothing: the step is converted into user values.
    struct Case {
        float offset, scale;
    } cases[] = {{0, 1}, {0, 2}, {0, 0.5f}, {0, -1}, {3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " scale " << c.scale);
        SlideFixture f;
        Link& link = *f.robot.links[0];
        link.offset = c.offset;
        link.scale = c.scale;
        // Set after offset and scale, because the joint variable is offset + scale × user value.
        // With user value 0, d starts at the offset, for example 3 in the last case.
        link.SetUserValue(0.0f);
        const float start = link.parameters.d;

        FloatArray out;
        EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, start + 5.0f), out), 0);
        EXPECT_EQ(f.robot.lastIterationCount, 2);
        // Three steps leave 5 × 0.1³ = 0.005 of the way, so d moves by 4.995. In user values this
        // is divided by the scale: 4.995 / 4 = 1.24875 for the last case and −4.995 for a scale of
        // −1.
        EXPECT_NEAR(link.parameters.d, start + 4.995f, 1e-4);
        EXPECT_NEAR(out[0], 4.995f / c.scale, 1e-4);
        EXPECT_NEAR(f.robot.lastPositionError, 0.005f, 1e-4);
    }
}

TEST(InverseTest, LargeOrientationErrorDoesNotHideThePositionError) {
    // The joint cannot turn the tool, so 90 degrees of orientation error stay
    // (a sum of squares near 8100) while the position error must still fall
    // below its tolerance of 0.01.
    SlideFixture f;
    f.robot.stoppingConditions = 1;  // position only
    Link& link = *f.robot.links[0];
    link.SetUserValue(0.0f);
    const float start = link.parameters.d;
    Transform turned;
    turned.SetFixedAngles(Vector(0.0f, 0.0f, 90.0f));

    FloatArray out;
    // The two errors have to be judged apart. Near 8100 neighbouring floats lie about 0.0005
    // apart, so in a common single-precision sum a squared position error of 0.01² = 0.0001 would
    // vanish and progress could no longer be seen.
    EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, start + 5.0f, turned), out), 0);
    EXPECT_LT(f.robot.lastPositionError, 0.01f);
    EXPECT_NEAR(f.robot.lastOrientationError, 90.0f, 1e-3);
}

// The solver computes dx in joint variable units while its x holds user values, so each entry is
// divided by its link's scale: 8 / 2 = 4 and 8 / −4 = −2. An entry whose scale is nearly 0 stays
// as it is, which avoids a huge step.
TEST(InverseTest, AdjustStepDividesByTheScale) {
    ArmFixture f(PlanarChain(4));
    const float scales[4] = {2.0f, 0.000001f, -4.0f, 1.0f};
    for (int i = 0; i < 4; ++i) f.robot.links[i]->scale = scales[i];
    // Six pose rows and four joints. Setup has to come first, as AdjustStep is called here without
    // SolveInverse. Link i belongs to dx[i + 1].
    f.robot.solver.Setup(6, 4);
    for (int i = 1; i <= 4; ++i) f.robot.solver.dx[i] = 8.0f;
    f.robot.solver.AdjustStep();
    EXPECT_FLOAT_EQ(f.robot.solver.dx[1], 4.0f);
    EXPECT_FLOAT_EQ(f.robot.solver.dx[2], 8.0f);  // too small a scale to convert
    EXPECT_FLOAT_EQ(f.robot.solver.dx[3], -2.0f);
    EXPECT_FLOAT_EQ(f.robot.solver.dx[4], 8.0f);
}

// Two lengths of 10 give a reach of 20, while the target lies √(30² + 5²) ≈ 30.4 from the first
// joint, so no joint values can meet it.
TEST(InverseTest, UnreachableTargetRestoresTheJoints) {
    ArmFixture f({Revolute(0, 0, 0), Revolute(0, 10, 0)});
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    f.doc.groups[f.robot.toolGroup]->relativeTransform = Translated(10, 0, 0);
    const FloatArray start = Joints({12.5f, -40.25f});
    f.robot.SetJoints(start);
    Transform base = f.robot.GetBaseWorld();
    Transform target;
    // Multiplying by the base pose places the target relative to the base, so it stays out of
    // reach wherever the base stands.
    target.Product(base, Translated(30, 5, 0));

    FloatArray out;
    EXPECT_EQ(f.robot.SolveInverse(target, out), 2);
    EXPECT_EQ(out.GetSize(), 0);
    FloatArray now;
    f.robot.GetJoints(now);
    // Exact equality, not a near match: the joints must return to the very values they had,
    // without rounding from the search left in them.
    EXPECT_EQ(now[0], start[0]);
    EXPECT_EQ(now[1], start[1]);
    EXPECT_TRUE(host.boxes.empty());  // the caller reports it
}

TEST(InverseTest, StoppingConditionsChooseWhatMustHold) {
    // A slide can reach the position 5 above its tool, never the turned orientation.
    Transform turned(30.0f, 0.0f, 0.0f);
    // Bit 0 asks for the position and bit 1 for the orientation. The value 7 must behave like 3,
    // so the third bit has no effect. The same target succeeds with 1 and fails with 3, because
    // the slide can remove the distance but not the turn.
    struct Case {
        std::uint8_t conditions;
        Transform target;
        int expected;
        // A value of −1 means the count is not checked, as a failed search may end after a number
        // of passes that is of no interest here.
        int iterations;
    } cases[] = {
        {0, Translated(40, 0, 1), 0, 0},  // both bits clear: the first step always converges
        {1, Translated(0, 0, 5, turned), 0, 2},
        {2, Translated(0, 0, 5), 0, 0},   // only the (already right) orientation counts
        {3, Translated(0, 0, 5, turned), 2, -1},
        {7, Translated(0, 0, 5, turned), 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.conditions));
        SlideFixture f;
        f.robot.stoppingConditions = c.conditions;
        FloatArray out;
        EXPECT_EQ(f.robot.SolveInverse(c.target, out), c.expected);
        if (c.iterations >= 0) {
            EXPECT_EQ(f.robot.lastIterationCount, c.iterations);
        }
        // After a failure the slide must be back at its starting value, although the search could
        // have moved it towards the position.
        if (c.expected != 0) {
            EXPECT_FLOAT_EQ(f.robot.links[0]->parameters.d, 0.0f);
        }
    }
}

// With no iterations allowed the solve gives up with code 2. The slide must still return to 0, so
// the restore also has to happen on this shortest path.
TEST(InverseTest, IterationLimitZeroEndsAtOnce) {
    SlideFixture f;
    f.robot.iterationLimit = 0;
    FloatArray out;
    EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, 5), out), 2);
    EXPECT_EQ(f.robot.lastIterationCount, 1);  // one pass of the pattern search
    EXPECT_FLOAT_EQ(f.robot.links[0]->parameters.d, 0.0f);
}

TEST(InverseTest, PatternSearchTakesOverWhenTheStepStalls) {
    // Without a usable Jacobian (no authority) the steps go nowhere; the
    // pattern search still moves the joint by its own step.
    SlideFixture f;
    f.robot.links[0]->authority = 0.0f;
    f.robot.prismaticStep = 0.5f;
    FloatArray out;
    // The step of the pattern search is 0.5 × 0 = 0, so neither method can move the joint and the
    // solve fails.
    EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, 5), out), 2);  // h = step × authority = 0

    f.robot.links[0]->authority = 1.0f;
    // The line search is bounded by a share of the damping, so 0 holds it in place and any
    // movement must come from the pattern search. The failed solve above restored the joint, so
    // this one starts from 0 again, with a step of 1 × 1 and the target 5 such steps away.
    f.robot.damping = 0.0f;  // the line search can only stay where it is
    f.robot.prismaticStep = 1.0f;
    EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, 5), out), 0);
    EXPECT_NEAR(out[0], 5.0f, 0.01f);
}

// Here the solver does converge, near d = 4.995, and the solution is rejected afterwards with code
// 3. The joint goes back to 0, one box appears and the peer is told with a status and the request
// id. The two reasons differ in status, 4 for limits and 2 for interference, yet share the
// caption.
TEST(InverseTest, RefusedSolutionsRestoreTheJoints) {
    struct Case {
        bool limit;
        const char* text;
        std::vector<std::string> log;
    } cases[] = {
        {true, "Move would violate the position limits\nfor joint(s):  1  \n", {"status 4 id 3"}},
        {false, "Interference Detected!", {"trial-update", "status 2 id 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SlideFixture f;
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        f.robot.peerConnected = 1;
        // The peer writes into the document's own log, so the order of document updates and peer
        // messages can be checked in one list. The interference case needs a trial update first,
        // because the parts must stand at the new pose before they can be tested.
        f.robot.peer = std::make_unique<FakePeer>(f.doc.log);
        f.robot.requestId = 3;
        if (c.limit) {
            // The limit of 3 lies below the solution near 5, and it has an effect only when
            // enforcement is switched on.
            f.robot.links[0]->enforceLimits = 1;
            f.robot.links[0]->upperLimit = 3.0f;
        } else {
            f.doc.interferenceEnabled = true;
            f.doc.interferenceFor = [](FakeDocument&) { return true; };
        }
        FloatArray out;
        EXPECT_EQ(f.robot.SolveInverse(Translated(0, 0, 5), out), 3);
        EXPECT_FLOAT_EQ(f.robot.links[0]->parameters.d, 0.0f);
        EXPECT_EQ(f.doc.log, c.log);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].caption, "Limit Error");
        EXPECT_EQ(host.boxes[0].text, c.text);
    }
}

// The largest chain the solver accepts. Start and goal differ by 3 degrees on each joint, which
// adds up to 19 × 3 = 57 degrees of tool heading.
TEST(InverseTest, NineteenJointsAreSolved) {
    ArmFixture f(PlanarChain(19));
    f.doc.groups[f.robot.toolGroup]->relativeTransform = Translated(1, 0, 0);
    FloatArray goal;
    for (int i = 0; i < 19; ++i) goal.SetAtGrow(i, 5.0f);
    Transform target;
    f.robot.ForwardKinematicsAt(goal, target);
    FloatArray start;
    for (int i = 0; i < 19; ++i) start.SetAtGrow(i, 8.0f);
    f.robot.SetJoints(start);

    FloatArray out;
    ASSERT_EQ(f.robot.SolveInverse(target, out), 0);
    Transform reached;
    f.robot.ForwardKinematicsAt(out, reached);
    // The poses are compared instead of the joints, since a chain with this many joints can reach
    // one pose in many ways.
    EXPECT_LT(DistanceBetween(reached, target), f.robot.positionTolerance);
    EXPECT_LT(AngleBetween(reached, target), 2 * f.robot.orientationTolerance);
}

// The answer serves to build a reachable target and a nearby start. In the first case the solve
// begins at 30, −45, 25, 50, −35, 110. The joints found are not compared with the answer, because
// a different set may give the same pose.
TEST(InverseTest, SixJointArmSolvesFromAPerturbedStart) {
    struct Case {
        float answer[6];
        float perturbation[6];
    } cases[] = {
        {{20, -35, 15, 60, -45, 120}, {10, -10, 10, -10, 10, -10}},
        {{20, -35, 15, 60, -45, 120}, {-10, -10, 10, 10, -10, 10}},
        {{-50, -60, 30, -20, 70, 10}, {10, 10, 10, 10, 10, 10}},
        {{100, -20, 45, 0, -30, -90}, {-10, 10, -10, 10, -10, 10}},
        {{0, -45, 20, 45, 45, 0}, {5, -8, 3, -10, 7, -2}},
    };
    for (const Case& c : cases) {
        ArmFixture f;
        FloatArray answer, start;
        for (int i = 0; i < 6; ++i) {
            answer.SetAtGrow(i, c.answer[i]);
            start.SetAtGrow(i, c.answer[i] + c.perturbation[i]);
        }
        Transform target;
        f.robot.ForwardKinematicsAt(answer, target);
        f.robot.SetJoints(start);

        FloatArray out;
        // Stops the test on failure, because a failed solve leaves the output empty and the lines
        // below index it.
        ASSERT_EQ(f.robot.SolveInverse(target, out), 0) << c.answer[0];
        Transform reached;
        f.robot.ForwardKinematicsAt(out, reached);
        EXPECT_LT(DistanceBetween(reached, target), f.robot.positionTolerance);
        // The solver reads the angle from single-precision elements, which
        // cannot tell rotations below about 0.01° from none.
        EXPECT_LT(AngleBetween(reached, target), 2 * f.robot.orientationTolerance);
        // The solver's own errors must lie strictly below the plain tolerances. The doubled angle
        // tolerance above applies to the angle measured again from the poses.
        EXPECT_LT(f.robot.lastPositionError, f.robot.positionTolerance);
        EXPECT_LT(f.robot.lastOrientationError, f.robot.orientationTolerance);
        // The joints are left at the solution.
        FloatArray now;
        f.robot.GetJoints(now);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(now[i], out[i]);
    }
}

// The solve serves points it comes back to from its remembered evaluations;
// without them every result, count, error and link frame is the same.
TEST(InverseTest, RememberedEvaluationsChangeNothing) {
    struct Case {
        const char* what;
        float answer[6];
        float offset;  // on every joint, alternating in sign
        bool reachable;
        int result;  // −1: whatever the solve gives, as long as both agree
    } cases[] = {
        {"10 degrees away", {20, -35, 15, 60, -45, 120}, 10, true, 0},
        {"30 degrees away", {-50, -60, 30, -20, 70, 10}, 30, true, 0},
        {"60 degrees away, into the pattern search", {100, -20, 45, 0, -30, -90}, 60, true, -1},
        {"out of reach", {0, 0, 0, 0, 0, 0}, 0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Outcome {
            int result;
            FloatArray joints;
            std::int32_t iterations;
            float positionError, orientationError;
            std::vector<Transform> frames;
        };
        // Builds a new robot for each run, so that nothing carries over and the memory switch is
        // the sole difference between the two outcomes.
        auto solve = [&c](bool remember) {
            ArmFixture f;
            f.robot.solver.memory.enabled = remember;
            FloatArray answer, start;
            for (int i = 0; i < 6; ++i) {
                answer.SetAtGrow(i, c.answer[i]);
                // Even joints start above the answer and odd ones below. With an offset of 10 the
                // first case starts at 30, −45, 25, 50, −35, 110.
                start.SetAtGrow(i, c.answer[i] + (i % 2 == 0 ? c.offset : -c.offset));
            }
            Transform target;
            f.robot.ForwardKinematicsAt(answer, target);
            // The target is replaced after the kinematics call, so the joint values in this case
            // serve as the start alone.
            if (!c.reachable) target = Translated(0, 0, 100);
            f.robot.SetJoints(start);
            Outcome o;
            FloatArray out;
            o.result = f.robot.SolveInverse(target, out);
            f.robot.GetJoints(o.joints);
            o.iterations = f.robot.lastIterationCount;
            o.positionError = f.robot.lastPositionError;
            o.orientationError = f.robot.lastOrientationError;
            // The frames are copied, because the robot and its links are destroyed when the lambda
            // returns.
            for (auto& link : f.robot.links) o.frames.push_back(link->frame);
            return o;
        };
        const Outcome with = solve(true);
        const Outcome without = solve(false);
        EXPECT_EQ(with.result, without.result);
        if (c.result >= 0) {
            EXPECT_EQ(with.result, c.result);
        }
        EXPECT_EQ(with.iterations, without.iterations);
        // Compared exactly, because a remembered evaluation must give back the same bits as a
        // fresh one. A tiny difference could send the search down another path.
        EXPECT_EQ(with.positionError, without.positionError);
        EXPECT_EQ(with.orientationError, without.orientationError);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(with.joints[i], without.joints[i]) << i;
        // Covers the rotation and the position column of each link frame. A point served from
        // memory skips the computation that would set the frames, so stale frames would show up
        // here.
        for (std::size_t k = 0; k < with.frames.size(); ++k)
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 4; ++col) EXPECT_EQ(with.frames[k].m[r][col], without.frames[k].m[r][col]);
    }
}

// ---------------------------------------------------------------- Jacobian and robustness

TEST(InverseTest, JacobianMatchesTheChangeOfTheToolPose) {
    std::vector<LinkParameters> arm = SixJointArm();
    arm[2] = Prismatic(0, 10, 2, 30);
    ArmFixture f(arm);
    f.robot.links[1]->authority = 0.5f;
    f.robot.links[2]->authority = 0.25f;
    const FloatArray q = Joints({20, -35, 4, 60, -45, 120});
    f.robot.SetJoints(q);
    Transform tool;
    f.robot.ForwardKinematics(tool);
    std::array<FloatArray, 6> rows;
    // A wrong size on purpose: ComputeJacobian has to bring the row to one entry per joint, which
    // the size check in the loop confirms.
    rows[0].SetSize(9);
    f.robot.ComputeJacobian(tool, rows);

    const double kDeg = std::acos(-1.0) / 180.0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const float delta = 0.1f;  // degrees or length units of the joint variable
        Transform plus, minus;
        FloatArray qp = q, qm = q;
        Link& link = *f.robot.links[i];
        // Joint arrays hold user values, so a change of delta in the joint variable is delta /
        // scale there.
        const double perUnit = delta / link.scale;
        qp[i] += float(perUnit);
        qm[i] -= float(perUnit);
        f.robot.ForwardKinematicsAt(qp, plus);
        f.robot.ForwardKinematicsAt(qm, minus);
        const double w = link.authority;
        // The angle between the two poses is 0.2°, about 0.0035 radians. Position rows are length
        // per degree of joint, while rotation rows are angle per equal unit of angle, so the
        // latter need the joint's change in radians.
        const double angleUnit = link.IsRevolute() ? 2.0 * delta * kDeg : 2.0 * delta;
        for (int k = 0; k < 3; ++k) {
            const double dp = (double(plus.m[k][3]) - minus.m[k][3]) / (2.0 * delta);
            ASSERT_EQ(rows[k].GetSize(), 6);
            EXPECT_NEAR(rows[k][i], dp * w, 1e-3) << "position row " << k;
        }
        // Rotation change: the skew part of R+ · R−ᵀ is sin θ times the axis.
        double s[3];
        double r[3][3];
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                // Summing over the second index of both matrices multiplies by the transpose of
                // the minus rotation, which for a rotation is its inverse.
                r[a][b] = 0.0;
                for (int k = 0; k < 3; ++k) r[a][b] += double(plus.m[a][k]) * minus.m[b][k];
            }
        s[0] = (r[2][1] - r[1][2]) / 2.0;
        s[1] = (r[0][2] - r[2][0]) / 2.0;
        s[2] = (r[1][0] - r[0][1]) / 2.0;
        for (int k = 0; k < 3; ++k) {
            // At 0.2° sin θ and θ agree far within the allowed error, so dividing by the angle
            // gives the joint axis. A prismatic joint does not turn the tool, hence 0.
            const double expected = link.IsRevolute() ? s[k] / angleUnit * w : 0.0;
            EXPECT_NEAR(rows[k + 3][i], expected, 1e-3) << "rotation row " << k;
        }
    }
}

// The solver keeps the same matrix in U with both indices starting at 1. Exact equality is
// expected, and Setup must come before the solver's ComputeJacobian.
TEST(InverseTest, SolverJacobianIsTheRobotJacobian) {
    ArmFixture f;
    f.robot.SetJoints(Joints({20, -35, 15, 60, -45, 120}));
    Transform tool;
    f.robot.ForwardKinematics(tool);
    std::array<FloatArray, 6> rows;
    f.robot.ComputeJacobian(tool, rows);
    f.robot.solver.Setup(6, 6);
    f.robot.solver.ComputeJacobian();
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(f.robot.solver.workspace.U[k + 1][i + 1], rows[k][i]);
}

// A usable pose gives a value above 0 and up to 1. The negative results are codes: −10 when there
// is nothing the solver can measure, with no joints or too many, and −1 when the pose is singular.
TEST(InverseTest, Robustness) {
    struct Case {
        const char* what;
        int links;  // 6 = the six-joint arm, otherwise a planar chain
        // Goes to the fifth joint of the six-joint arm and is ignored for the chains. At 0 two
        // wrist axes line up and the arm loses a direction of motion.
        float wrist;
        bool positive;
        float value;  // the exact result, when not positive
    } cases[] = {
        {"no links", 0, 0, false, -10.0f},
        {"regular pose", 6, -45, true, 0},
        {"wrist singularity", 6, 0, false, -1.0f},
        {"more joints than the solver holds", 20, 0, false, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmFixture f(c.links == 6 ? SixJointArm() : PlanarChain(c.links));
        if (c.links == 6) f.robot.SetJoints(Joints({20, -35, 15, 60, c.wrist, 120}));
        const float r = f.robot.GetRobustness();
        if (c.positive) {
            EXPECT_GT(r, 0.0f);
            EXPECT_LE(r, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(r, c.value);
        }
    }
}

// With trussJacobian set, robustness is measured from the document's linkages instead of the arm's
// joints. The legs are added one by one so that the count of five can be tested on the way to six.
TEST(InverseTest, TrussRobustnessNeedsSixLegs) {
    ArmFixture f;
    f.robot.trussJacobian = 1;
    // Six legs of a platform: base anchors in pairs at 120°·j ± 15°, each leg
    // leaning to the top anchor at 120°·j ± 45°.
    const double kDeg = std::acos(-1.0) / 180.0;
    for (int k = 0; k < 6; ++k) {
        const int a = f.doc.AddGroup(0);
        const int b = f.doc.AddGroup(0);
        // Legs 2j and 2j + 1 form a pair around 120°·j. Leg 2, for example, has its base anchor at
        // 105° and its top anchor at 75°.
        const double sign = k % 2 == 0 ? -1.0 : 1.0;
        const double base = (120.0 * (k / 2) + sign * 15.0) * kDeg;
        const double top = (120.0 * (k / 2) + sign * 45.0) * kDeg;
        f.doc.groups[a]->relativeTransform = Translated(float(10 * std::cos(base)), float(10 * std::sin(base)), 0);
        f.doc.groups[b]->relativeTransform = Translated(float(4 * std::cos(top)), float(4 * std::sin(top)), 8);
        auto leg = std::make_unique<Linkage>();
        leg->groupA = std::uint16_t(a);
        leg->groupB = std::uint16_t(b);
        f.doc.linkages.push_back(std::move(leg));
        // The leg has already been added at this point, so k = 4 means five legs.
        if (k == 4) {
            // Five legs: nothing to measure, and no leg is read.
            f.doc.Resolve();
            EXPECT_FLOAT_EQ(f.robot.GetRobustness(), -10.0f);
            EXPECT_EQ(f.doc.linkageReads, 0);
        }
    }
    f.doc.Resolve();
    const float r = f.robot.GetRobustness();
    EXPECT_GT(r, 0.0f);
    EXPECT_LE(r, 1.0f);

    // Row k is the leg's unit direction u, then u × (B − tool position).
    const Linkage& leg = *f.doc.linkages[2];
    Vector a, b, q;
    f.doc.groups[leg.groupA]->worldTransform.GetPosition(a);
    f.doc.groups[leg.groupB]->worldTransform.GetPosition(b);
    f.robot.GetToolWorld().GetPosition(q);
    Vector u = b;
    u.Subtract(a);
    u.Normalize();
    Vector bq = b;
    bq.Subtract(q);
    Vector v;
    v.Cross(u, bq);
    const float expected[6] = {u.x, u.y, u.z, v.x, v.y, v.z};
    f.robot.solver.Setup(6, 6);
    f.robot.ComputeTrussJacobian();
    for (int j = 0; j < 6; ++j) EXPECT_FLOAT_EQ(f.robot.solver.workspace.U[3][j + 1], expected[j]);
}

// ---------------------------------------------------------------- tool drive

TEST(InverseTest, MoveToolByMovesTheToolInItsOwnFrame) {
    ArmFixture f;
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    f.robot.SetJoints(Joints({20, -35, 15, 60, -45, 120}));
    // Brings the tool's world pose in line with the new joints before it is read. The log is
    // cleared afterwards so that this update does not count as one made by MoveToolBy.
    f.doc.UpdateRobot(RobotUpdate::Normal);
    f.doc.log.clear();
    const Transform before = f.robot.GetToolWorld();
    Transform delta(0.0f, 5.0f, 0.0f);
    delta.SetPosition(Vector(0.5f, 0.0f, 1.0f));
    Transform expected;
    // The delta stands on the right, so it is applied along the tool's own axes. The reverse order
    // would apply it in the world frame.
    expected.Product(before, delta);

    f.robot.MoveToolBy(delta);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(f.doc.log, (std::vector<std::string>{"update", "redraw"}));
    EXPECT_LT(DistanceBetween(f.robot.GetToolWorld(), expected), f.robot.positionTolerance);
    EXPECT_LT(AngleBetween(f.robot.GetToolWorld(), expected), 2 * f.robot.orientationTolerance);
}

TEST(InverseTest, MoveToolByOutOfReachWarnsAndStillUpdates) {
    ArmFixture f;
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    const FloatArray q = Joints({20, -35, 15, 60, -45, 120});
    f.robot.SetJoints(q);
    f.doc.UpdateRobot(RobotUpdate::Normal);
    f.doc.log.clear();

    // A shift of 100 along the tool's axis lies outside the workspace. SolveInverse itself stays
    // silent in this case, so the warning comes from MoveToolBy. The joints remain as they were,
    // yet the document is updated and redrawn.
    f.robot.MoveToolBy(Translated(0, 0, 100));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Destination either not in workspace,\nor solver parameters need adjusting.");
    EXPECT_EQ(host.boxes[0].caption, platform::kAppTitle);
    EXPECT_EQ(host.boxes[0].icon, Icon::Warning);
    EXPECT_EQ(f.doc.log, (std::vector<std::string>{"update", "redraw"}));
    FloatArray now;
    f.robot.GetJoints(now);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(now[i], q[i]);
}

// ---------------------------------------------------------------- allocation

TEST(InverseTest, TheIterationAllocatesNothing) {
    ArmFixture f;
    FloatArray answer = Joints({20, -35, 15, 60, -45, 120});
    Transform target;
    f.robot.ForwardKinematicsAt(answer, target);
    FloatArray out;
    // Keeps the preparing solve short; its result does not matter.
    f.robot.iterationLimit = 3;
    // Sets the solver up for this robot; the steps below repeat its iteration.
    f.robot.SolveInverse(Translated(0, 0, 100), out);

    // The steps below are called directly, so the inverse of the reachable target is put in place
    // by hand. Without it they would not aim at this target.
    target.Inverse(f.robot.targetInverse);
    for (int i = 0; i < 6; ++i) f.robot.solver.x[i + 1] = answer[i] + 30.0f;
    // The counter is cleared before counting starts. Nothing but solver work may stand between the
    // two switches, since an allocation made by the test itself would be counted as well.
    gAllocations = 0;
    gCounting = true;
    f.robot.solver.Evaluate(f.robot.solver.r);
    for (int step = 0; step < 20; ++step) f.robot.solver.Step();
    // Puts the joints 30 away from the answer again, so that the pattern search has a distance to
    // cover after the twenty steps.
    for (int i = 0; i < 6; ++i) f.robot.solver.x[i + 1] = answer[i] + 30.0f;
    f.robot.PatternSearch();
    f.robot.GetRobustness();
    // Switched off before the check, because the test framework may allocate while it evaluates or
    // reports.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
