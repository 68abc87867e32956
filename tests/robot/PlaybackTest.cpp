// Real-time playback of the trajectory on the model, against a fake clock
// that advances by a fixed step at every read.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "FakeDocument.h"
#include "platform/NumberText.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"

namespace {

constexpr std::uint32_t kTickStep = 100;  // ms per clock read

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() {
        // One revolute joint with velocity limit 10 and acceleration limit 3:
        // 0 → 90 takes 9 s on the straight and 10/3 s in the two half-blends.
        doc.BuildRobot(robot, {Revolute(0, 0, 0)});
        robot.SetJointsAndUpdate(Joints({0}));
        doc.log.clear();
        doc.updatedJoints.clear();
        host.advancePerTick = kTickStep;
    }
    void SetUp() override { platform::StopFlag::Clear(); }
    void TearDown() override { platform::StopFlag::Clear(); }

    void AddVia(std::initializer_list<float> joints, float time) {
        robot.trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints(joints)), time);
    }
    float JointAt(float t) {
        FloatArray p;
        robot.trajectory.Evaluate(t, &p);
        return p[0];
    }

    platform::RecordingHost host;
    platform::ScopedHost scope{host};
    FakeDocument doc;
    Robot robot;
};

TEST_F(PlaybackTest, FollowsTheClockScaledByTheTimeScale) {
    struct Case {
        const char* name;
        float timeScale;
        double playsAt;  // the scale actually used
        std::uint32_t clockStart;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"time scale 2", 2.0f, 2.0, 1000},
        {"time scale 1", 1.0f, 1.0, 0},
        {"time scale 0 plays at 1", 0.0f, 1.0, 0},
        {"a negative time scale plays at 1", -2.0f, 1.0, 0},
        {"a time scale that is not a number plays at 1", nan, 1.0, 0},
        {"an infinite time scale plays at 1", inf, 1.0, 0},
        {"the clock wraps during playback", 2.0f, 2.0, 0xFFFFF000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        robot.trajectory.Clear();
        AddVia({0}, 0.0f);
        AddVia({90}, 1.0f);
        doc.log.clear();
        doc.updatedJoints.clear();
        host.statusTexts.clear();
        host.now = c.clockStart;
        robot.timeScale = c.timeScale;
        platform::StopFlag::Set();  // a stop left from before does not keep playback from starting
        int playingSeen = 0;
        host.onPump = [&](int) { playingSeen += robot.playing; };

        EXPECT_EQ(robot.PlayTrajectory(), 0);

        const float total = robot.trajectory.TotalTime();
        ASSERT_FLOAT_EQ(total, 9.0f + 10.0f / 3.0f);
        // Evaluated at t = 0 and at every clock read that did not pass the
        // total, then once at the total itself.
        std::vector<float> times = {0.0f};
        for (std::uint32_t elapsed = kTickStep;; elapsed += kTickStep) {
            const float t = float(double(elapsed) * c.playsAt * 0.001);
            if (t > total) break;
            times.push_back(t);
        }
        ASSERT_EQ(doc.updatedJoints.size(), times.size() + 1);
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_FLOAT_EQ(doc.updatedJoints[i][0], JointAt(times[i]));
        EXPECT_EQ(doc.updatedJoints.back()[0], 90.0f);
        EXPECT_EQ(doc.log.size(), 2 * doc.updatedJoints.size());  // each update redrawn
        EXPECT_EQ(host.statusTexts.front(), platform::Format("Time: %f sec.", double(float(0.1 * c.playsAt))));

        // The wall clock ran for the first read past total / scale.
        const double wallSeconds = double(std::uint32_t(host.now - c.clockStart) - kTickStep) * 0.001;
        EXPECT_GT(wallSeconds, total / c.playsAt);
        EXPECT_LE(wallSeconds - 0.1, total / c.playsAt);
        EXPECT_EQ(playingSeen, int(times.size()));
        EXPECT_EQ(robot.playing, 0);
    }
}

TEST_F(PlaybackTest, StopLeavesTheLastShownPoseWithoutTheFinalStep) {
    AddVia({0}, 0.0f);
    AddVia({90}, 1.0f);
    robot.trajectory.ComputeTiming();
    host.pumpCount = 0;
    host.onPump = [](int pumps) {
        if (pumps == 30) platform::StopFlag::Set();
    };

    EXPECT_EQ(robot.PlayTrajectory(), 0);

    ASSERT_EQ(doc.updatedJoints.size(), 30u);
    EXPECT_FLOAT_EQ(doc.updatedJoints.back()[0], JointAt(2.9f));
    FloatArray joints;
    robot.GetJoints(joints);
    EXPECT_FLOAT_EQ(joints[0], doc.updatedJoints.back()[0]);
    EXPECT_TRUE(platform::StopFlag::IsSet());
    EXPECT_EQ(robot.playing, 0);
}

TEST_F(PlaybackTest, ExecutionInSimulateModeTimesAndPlays) {
    AddVia({0}, 0.0f);
    AddVia({50}, 0.5f);
    AddVia({100}, 0.5f);
    host.advancePerTick = 1000;

    EXPECT_EQ(robot.ExecuteTrajectory(), 0);

    // Timed before playing: 50 at 10 per second takes 5 s each.
    EXPECT_FLOAT_EQ(robot.trajectory.SegmentTimes()[1], 5.0f);
    EXPECT_FLOAT_EQ(robot.trajectory.SegmentTimes()[2], 5.0f);
    ASSERT_FALSE(doc.updatedJoints.empty());
    EXPECT_EQ(doc.updatedJoints.back()[0], 100.0f);
}

TEST_F(PlaybackTest, OnlyShowingViaPointsReportsThePathTime) {
    AddVia({0}, 0.0f);
    AddVia({90}, 1.0f);
    robot.onlyShowViaPoints = 1;

    EXPECT_EQ(robot.PlayTrajectory(), 0);

    // Timed first, so the time is that of the via points.
    EXPECT_FLOAT_EQ(robot.trajectory.TotalTime(), 9.0f + 10.0f / 3.0f);
    EXPECT_EQ(host.LastStatus(), platform::Format("Path Time: %f sec.", double(robot.trajectory.TotalTime())));
    EXPECT_TRUE(doc.log.empty());
    EXPECT_EQ(host.now, 0u);  // the clock was never read
}

TEST_F(PlaybackTest, DegenerateTrajectoriesEndFinite) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> vias;
        std::vector<float> times;
        float end;  // final joint, or NaN when nothing moves
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"empty", {}, {}, none},
        {"one via point", {{40}}, {0.0f}, 40.0f},
        {"segments of zero duration at one pose", {{0}, {0}, {0}}, {0.0f, 0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        robot.trajectory.Clear();
        doc.updatedJoints.clear();
        for (std::size_t k = 0; k < c.vias.size(); ++k)
            robot.trajectory.AddViaPoint(std::make_unique<FloatArray>(Joints({c.vias[k][0]})), c.times[k]);

        EXPECT_EQ(robot.PlayTrajectory(), 0);

        EXPECT_TRUE(std::isfinite(robot.trajectory.TotalTime()));
        if (std::isnan(c.end)) {
            EXPECT_TRUE(doc.updatedJoints.empty());
        } else {
            ASSERT_FALSE(doc.updatedJoints.empty());
            for (const FloatArray& joints : doc.updatedJoints) EXPECT_TRUE(std::isfinite(joints[0]));
            EXPECT_EQ(doc.updatedJoints.back()[0], c.end);
        }
        EXPECT_EQ(robot.playing, 0);
    }
}

}  // namespace
