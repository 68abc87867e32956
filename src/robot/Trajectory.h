// The robot's joint-space motion plan: via points with the duration of the
// segment ending at each, timed to the joints' velocity and acceleration
// limits with parabolic blends, then evaluated, sampled or dumped as text.
// Its timing always covers its via points (readers retime a stale plan), and
// evaluation stays finite for one via point, none, and zero-duration segments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/FloatArray.h"
#include "foundation/FloatArrayArray.h"
#include "platform/Archive.h"

// What the trajectory needs of its robot: the number of joints and each
// joint's limits in user units. The robot implements it and hands itself to
// its embedded trajectory (Trajectory::SetRobot).
class TrajectoryLimits {
public:
    virtual int JointCount() const = 0;
    // Units per second; at most 0.00001 means "no velocity limit".
    virtual float VelocityLimit(int joint) const = 0;
    // Units per second²; below 0.00001 the blend is taken as instantaneous.
    virtual float AccelerationLimit(int joint) const = 0;

protected:
    ~TrajectoryLimits() = default;
};

class Trajectory : public platform::Serializable {
public:
    // The most samples one Sample call takes (their count travels in 16 bits).
    static constexpr int kMaxSamples = 65535;
    // Optimisation passes before timing gives up and keeps the segment times it has.
    static constexpr int kMaxPasses = 400;

    Trajectory() = default;
    Trajectory(const Trajectory&) = delete;
    Trajectory& operator=(const Trajectory&) = delete;
    ~Trajectory() override = default;

    static const platform::ClassInfo& Class();
    const platform::ClassInfo& GetRuntimeClass() const override;

    // The source of the joint count and limits (not owned); null means no
    // velocity limits and instantaneous blends over the via points' joints.
    void SetRobot(const TrajectoryLimits* robot) { robot_ = robot; }
    const TrajectoryLimits* GetRobot() const { return robot_; }

    // Appends the via point (taking it; null appends an empty one) with the
    // duration of the segment ending at it, in seconds; a negative or
    // non-finite duration is stored as 0. Returns its 0-based index.
    int AddViaPoint(std::unique_ptr<FloatArray> joints, float time);
    // No segment times.
    bool IsEmpty() const { return segmentTimes_.GetSize() == 0; }
    // Deletes the via points, the blend rows and all samples; total time 0.
    void Clear();

    float TotalTime() const { return totalTime_; }
    float EndHalfBlend() const { return endHalfBlend_; }
    void ResetCursor();
    int Cursor() const { return cursor_; }
    float CursorEndTime() const { return cursorEndTime_; }

    // Raises segment times to the velocity limits, lengthens segments until
    // no blend outlasts a neighbouring segment (or the pass limit is hit),
    // then builds the blend table and the total time. Pumps messages and
    // polls the stop flag (never clearing it): a pending stop skips the
    // raising and lengthening.
    void ComputeTiming();
    // Whether the timing covers the current via points.
    bool IsTimed() const { return timed_; }
    // ComputeTiming unless the timing already covers the via points.
    void TimeIfNeeded();
    // Sum over via points and joints of the squared amounts by which blends
    // outlast their neighbouring segments; 0 when every blend fits.
    float BlendCost() const;

    // Position, velocity and acceleration of every joint at time t (clamped
    // to 0 .. total time), written at the joint's index of each array given
    // (arrays grow as needed; null arrays are skipped). Writes nothing for an
    // empty trajectory.
    void Evaluate(float t, FloatArray* positions, FloatArray* velocities = nullptr,
                  FloatArray* accelerations = nullptr);
    // Refills the samples: with n > 0, n + 1 samples whose first n span the
    // motion (the last repeats the end pose); with n = 0, samples every dt
    // seconds until the total time is reached or passed. At most kMaxSamples
    // samples; a longer request is spread over that many (the status bar says
    // so). An empty trajectory has no samples.
    void Sample(int n, float dt);
    // Copies the elements of one array into another, growing it as needed.
    static void CopyArray(const FloatArray& from, FloatArray& to);
    // Samples with the points and time spacing settings and writes one line
    // per sample: the time, then each joint position. False (after a beep
    // and a message box) when the file cannot be opened or written.
    bool WriteToFile(const std::string& path);

    // The settings record: Cartesian spacing, velocity, minimal count, time
    // spacing and flags. Loading empties the trajectory.
    void Serialize(platform::Archive& ar) override;

    const FloatArray& SegmentTimes() const { return segmentTimes_; }
    const FloatArrayArray& ViaPoints() const { return viaPoints_; }
    const FloatArrayArray& BlendTable() const { return blendTable_; }
    const FloatArray& SampleTimes() const { return sampleTimes_; }
    const FloatArrayArray& SamplePositions() const { return samplePositions_; }
    const FloatArrayArray& SampleVelocities() const { return sampleVelocities_; }
    const FloatArrayArray& SampleAccelerations() const { return sampleAccelerations_; }

    // Settings (archived unless noted).
    float cartesianSpacing = 3.0f;    // distance between via points of a Cartesian path
    float cartesianVelocity = 6.0f;   // speed of a Cartesian path, length units per second
    std::uint16_t minimalCount = 5;   // fewest segments of a Cartesian path
    float timeSpacing = 0.25f;        // sample step of streaming and of the dump, seconds
    std::uint16_t points = 0;         // samples of the dump, 0 = use the time spacing (not archived)
    std::uint8_t flags = 0;           // bit 1 expand, bit 0 compress time as needed; no effect on timing
    float maxMove = 0.2f;             // largest relative change of a segment time per pass (not archived)
    float perturbation = 0.001f;      // relative probe of the cost gradient (not archived)
    std::uint16_t searchSteps = 10;   // parts of the optimisation's line search (not archived)

private:
    // Joints the plan covers: those every via point holds and the robot has.
    int PlanJointCount() const;
    float VelocityLimitOf(int joint) const;
    // The acceleration limit, or a practically instantaneous one when the
    // limit is below 0.00001.
    float AccelerationOf(int joint) const;
    // Joint velocity on segment k (1 .. N−1); 0 for a segment of zero duration.
    double SegmentVelocity(int k, int joint) const;
    // The segment of non-zero duration nearest before (at or before k) or
    // after via point k, or 0 when there is none. Segments of zero duration
    // take no time, so blends look past them to the motion around them.
    int MovingSegmentAtOrBefore(int k) const;
    int MovingSegmentAfter(int k) const;
    double Cost() const;
    // Velocity pass and optimisation; false when the via points changed
    // under a message pump and the timing must not be finished.
    bool AdjustSegmentTimes();
    void BuildBlendTable();

    const TrajectoryLimits* robot_ = nullptr;
    FloatArray segmentTimes_;
    FloatArrayArray viaPoints_;
    FloatArrayArray blendTable_;
    std::int32_t cursor_ = 0;
    float cursorEndTime_ = -1.0f;
    float totalTime_ = 0.0f;
    float endHalfBlend_ = 0.0f;
    bool timed_ = false;
    // Raised by every change of the via points, so a loop that pumps
    // messages notices when its plan was changed underneath it.
    std::uint32_t revision_ = 0;
    FloatArray sampleTimes_;
    FloatArrayArray samplePositions_;
    FloatArrayArray sampleVelocities_;
    FloatArrayArray sampleAccelerations_;
};
