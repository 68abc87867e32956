/*
 * Turns a list of joint-space via points into a timed motion of constant-velocity segments joined
 * by constant-acceleration blends, then evaluates or samples it. Segment time k is the duration
 * from via point k − 1 to k; slot 0 holds the lead-in instead, which timing fills. Adding a via
 * point marks the plan untimed; timing lengthens segments until limits and blends fit, then builds
 * the blend table that evaluation reads. Evaluation and sampling start timing themselves when it
 * is due. Timing pumps messages, so the plan may change underneath it: the revision number reveals
 * that, and the plan then stays untimed.
 */
#include "robot/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/PumpMessages.h"
#include "platform/Host.h"
#include "platform/NumberText.h"
#include "platform/StopFlag.h"
#include "platform/TextFile.h"

ARMIVO_REGISTER_CLASS(Trajectory, "Trajectory", 0)

namespace {

// Limits below this count as absent, and cost gradients below it as flat.
constexpr float kSmall = 0.00001f;
// Stands in for a missing acceleration limit: blends become practically instantaneous.
constexpr float kInstantAcceleration = 10000000.0f;

bool StopRequested() { return platform::StopFlag::IsSet(); }

// +1 for a non-negative difference, −1 otherwise: the direction of a blend.
double BlendDirection(double difference) { return difference >= 0.0 ? 1.0 : -1.0; }

}  // namespace

// ---------------------------------------------------------------- via points

int Trajectory::AddViaPoint(std::unique_ptr<FloatArray> joints, float time) {
    // A negative or non-finite time becomes 0, a segment without duration, which the velocity pass
    // may still raise.
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    const int index = segmentTimes_.GetSize();
    segmentTimes_.SetAtGrow(index, time);
    // Takes ownership of the joints. A null pointer is stored as an empty array, so no slot is
    // null; it also brings PlanJointCount down to 0.
    viaPoints_.SetAtGrow(index, joints ? joints.release() : new FloatArray());
    timed_ = false;
    // Tells a timing run that is pumping messages that its via points are out of date.
    ++revision_;
    return index;
}

// Also raises the revision, so a timing run interrupted by this call gives up instead of indexing
// arrays that are now empty. The settings, such as the spacings, are kept.
void Trajectory::Clear() {
    DeleteAll(viaPoints_);
    DeleteAll(blendTable_);
    DeleteAll(samplePositions_);
    DeleteAll(sampleVelocities_);
    DeleteAll(sampleAccelerations_);
    segmentTimes_.SetSize(0);
    sampleTimes_.SetSize(0);
    cursor_ = 0;
    cursorEndTime_ = -1.0f;
    totalTime_ = 0.0f;
    endHalfBlend_ = 0.0f;
    timed_ = false;
    ++revision_;
}

void Trajectory::ResetCursor() {
    cursor_ = -1;
    cursorEndTime_ = -1.0f;
}

// Copies element by element without shrinking the target: entries beyond the source's length keep
// their old values.
void Trajectory::CopyArray(const FloatArray& from, FloatArray& to) {
    for (int i = 0; i < from.GetSize(); ++i) to.SetAtGrow(i, from[i]);
}

// ---------------------------------------------------------------- limits

int Trajectory::PlanJointCount() const {
    // The smallest size among all via points, capped by the robot's joint count, so a joint index
    // below the result is valid in every via point. Sizes 6, 6 and 4 give 4.
    const int n = viaPoints_.GetSize();
    if (n == 0) return 0;
    int joints = robot_ ? std::max(0, robot_->JointCount()) : viaPoints_[0]->GetSize();
    for (int k = 0; k < n; ++k) joints = std::min(joints, viaPoints_[k]->GetSize());
    return joints;
}

// Zero stands for no limit, and the velocity pass then skips the joint.
float Trajectory::VelocityLimitOf(int joint) const {
    return robot_ && joint < robot_->JointCount() ? robot_->VelocityLimit(joint) : 0.0f;
}

float Trajectory::AccelerationOf(int joint) const {
    const float a = robot_ && joint < robot_->JointCount() ? robot_->AccelerationLimit(joint) : 0.0f;
    return a < kSmall ? kInstantAcceleration : a;
}

// Velocity is zero for segment 0, for an index out of range and for a segment without duration.
// The searches below return 0 for "none", so the motion starts from rest and ends at rest without
// special cases.
double Trajectory::SegmentVelocity(int k, int joint) const {
    if (k <= 0 || k >= segmentTimes_.GetSize()) return 0.0;
    const float duration = segmentTimes_[k];
    if (!(duration > 0.0f)) return 0.0;
    return (double((*viaPoints_[k])[joint]) - double((*viaPoints_[k - 1])[joint])) / double(duration);
}

// Zero-duration segments are skipped because they have no velocity to blend with; the result 0
// means nothing moves at or before k.
int Trajectory::MovingSegmentAtOrBefore(int k) const {
    for (int s = std::min(k, segmentTimes_.GetSize() - 1); s >= 1; --s)
        if (segmentTimes_[s] > 0.0f) return s;
    return 0;
}

int Trajectory::MovingSegmentAfter(int k) const {
    for (int s = std::max(k + 1, 1); s < segmentTimes_.GetSize(); ++s)
        if (segmentTimes_[s] > 0.0f) return s;
    return 0;
}

// ---------------------------------------------------------------- timing

double Trajectory::Cost() const {
    // Sums, over via points and joints, the squared time by which a blend exceeds its neighbouring
    // segments. A velocity change of 10 at acceleration 20 needs a 0.5 s blend; next to a 0.4 s
    // segment it exceeds by 0.1 and, if the other neighbour is long enough, adds 0.01. Cost 0
    // means every blend fits: half of each blend lies in the segment, so the blends at its two
    // ends cannot overlap.
    const int n = segmentTimes_.GetSize();
    const int joints = PlanJointCount();
    if (n == 0 || joints == 0) return 0.0;

    // The moving segments around every via point, found in one pass each way.
    const std::size_t slots = std::size_t(n);
    std::vector<int> before(slots, 0), after(slots, 0);
    // The entry is written after the update, so the segment ending at k counts as before k; the
    // backward pass writes first, which keeps segment k out of its own "after".
    for (int k = 0, last = 0; k < n; ++k) {
        if (k >= 1 && segmentTimes_[k] > 0.0f) last = k;
        before[std::size_t(k)] = last;
    }
    for (int k = n - 1, next = 0; k >= 0; --k) {
        after[std::size_t(k)] = next;
        if (k >= 1 && segmentTimes_[k] > 0.0f) next = k;
    }
    std::vector<double> accel(static_cast<std::size_t>(joints));
    for (int i = 0; i < joints; ++i) accel[std::size_t(i)] = AccelerationOf(i);

    double cost = 0.0;
    for (int k = 0; k < n; ++k) {
        const int in = before[std::size_t(k)];
        const int out = after[std::size_t(k)];
        for (int i = 0; i < joints; ++i) {
            const double blend = std::fabs((SegmentVelocity(out, i) - SegmentVelocity(in, i)) / accel[std::size_t(i)]);
            const double e = in > 0 ? std::max(0.0, blend - double(segmentTimes_[in])) : 0.0;
            const double f = out > 0 ? std::max(0.0, blend - double(segmentTimes_[out])) : 0.0;
            cost += (e + f) * (e + f);
        }
    }
    return cost;
}

float Trajectory::BlendCost() const { return float(Cost()); }

bool Trajectory::AdjustSegmentTimes() {
    // Remembered so that each pump can tell whether a message handler added or cleared via points;
    // n and joints would then be stale, and the run must end before indexing again.
    const std::uint32_t revision = revision_;
    const int n = segmentTimes_.GetSize();
    const int joints = PlanJointCount();
    auto pump = [&] {
        PumpMessages();
        return revision_ == revision;
    };

    // Velocity pass: a segment is raised, never shortened, until no joint
    // outruns its velocity limit on it.
    for (int k = 1; k < n; ++k) {
        for (int i = 0; i < joints; ++i) {
            if (!pump()) return false;
            // After a stop the remaining rounds merely pump, and the segment times stay as they
            // are.
            if (StopRequested()) continue;
            const float v = VelocityLimitOf(i);
            if (!(v > kSmall)) continue;
            const float dq = (*viaPoints_[k])[i] - (*viaPoints_[k - 1])[i];
            // A joint moving 90 at a limit of 30 raises a 2 s segment to 3 s. Each joint compares
            // with the time already raised, so the slowest joint decides.
            if (double(std::fabs(dq)) > double(v) * double(segmentTimes_[k])) segmentTimes_[k] = std::fabs(dq / v);
        }
    }

    // Optimisation: lengthen segments along the cost's descent until every
    // blend fits between its neighbouring segments.
    const double p = perturbation;
    const std::size_t slots = std::size_t(n);
    std::vector<float> saved(slots);
    std::vector<double> gradient(slots), step(slots);
    double cost = Cost();
    int passes = 0;
    // Cost 0 ends the search at once, so a plan whose blends already fit keeps the times of the
    // velocity pass.
    while (cost > 0.0 && !StopRequested()) {
        for (int k = 0; k < n; ++k) saved[std::size_t(k)] = segmentTimes_[k];

        // a. The cost's gradient, probed segment by segment. A segment of zero
        //    duration cannot be lengthened by a relative step and stays out.
        for (int k = 1; k < n; ++k) {
            gradient[std::size_t(k)] = 0.0;
            const float probed = float(double(saved[std::size_t(k)]) * (1.0 + p));
            // The difference is taken after rounding to float, so the slope is divided by the
            // change really made. It is zero for a zero-length segment or a perturbation lost in
            // rounding.
            const double delta = double(probed) - double(saved[std::size_t(k)]);
            if (!(delta > 0.0)) continue;
            segmentTimes_[k] = probed;
            // The sign is turned: a positive value means that lengthening the segment lowers the
            // cost. Negative values are cut to 0, which keeps the search from shortening a segment
            // below its velocity limit.
            const double g = -(Cost() - cost) / delta;
            segmentTimes_[k] = saved[std::size_t(k)];
            gradient[std::size_t(k)] = g > 0.0 ? g : 0.0;
        }

        // b. A line search along the gradient's steps; a stalled pass grows
        //    the worst segment (or all of them when none stands out).
        if (n >= 2) {
            int worst = 1;
            for (int k = 2; k < n; ++k)
                if (gradient[std::size_t(k)] > gradient[std::size_t(worst)]) worst = k;
            if (gradient[std::size_t(worst)] >= kSmall) {
                for (int k = 1; k < n; ++k) {
                    const double g = gradient[std::size_t(k)];
                    const double t = saved[std::size_t(k)];
                    // cost / g is the step that would bring the cost to zero if it fell linearly:
                    // cost 0.04 with gradient 0.2 asks for 0.2 s. It is capped at maxMove times
                    // the segment's time, but is at least the probing step.
                    step[std::size_t(k)] = g >= kSmall ? std::max(std::min(cost / g, double(maxMove) * t), p * t) : 0.0;
                }
                double best = cost;
                double kept = 0.0;
                // Tries equal fractions of the full step and keeps the one with the lowest cost.
                // If none beats the current cost, kept stays 0 and the loop after this one
                // restores the saved times.
                for (int part = 1; part <= searchSteps; ++part) {
                    const double t = double(part) / double(searchSteps);
                    for (int k = 1; k < n; ++k)
                        segmentTimes_[k] = float(saved[std::size_t(k)] + t * step[std::size_t(k)]);
                    const double tried = Cost();
                    if (tried < best) {
                        best = tried;
                        kept = t;
                    }
                }
                for (int k = 1; k < n; ++k)
                    segmentTimes_[k] = float(saved[std::size_t(k)] + kept * step[std::size_t(k)]);
                // Without this growth the next pass would start from the same times and stall in
                // the same way.
                if (kept == 0.0) segmentTimes_[worst] = float(double(saved[std::size_t(worst)]) * (1.0 + p));
            } else {
                for (int k = 1; k < n; ++k) segmentTimes_[k] = float(double(segmentTimes_[k]) * (1.0 + p));
            }
        }

        // c. Next pass, unless the pass limit is reached.
        cost = Cost();
        // Giving up still counts as success when the plan is unchanged: the times reached so far
        // are used and the caller builds the blend table from them.
        if (++passes > kMaxPasses) {
            platform::GetHost().MessageBox("Could not determine path spacing.  Using last time spacing.");
            return revision_ == revision;
        }
        // Pumping once per pass lets a stop arrive during a long search; the loop condition then
        // ends it.
        if (!pump()) return false;
    }
    return true;
}

// Needs at least one via point, which ComputeTiming ensures, since slot 0 is written
// unconditionally. For one joint going from 0 to 10 in 2 s at acceleration 10, the velocity is 5
// and both blends last 0.5 s, so slot 0 becomes 0.25 and the total 0.25 + 2 + 0.25 = 2.5 s.
void Trajectory::BuildBlendTable() {
    const int n = segmentTimes_.GetSize();
    const int joints = PlanJointCount();
    DeleteAll(blendTable_);
    blendTable_.SetSize(n);
    float total = 0.0f;
    float endHalf = 0.0f;
    // Reset first, because the maximum below would otherwise keep the lead-in of an earlier
    // timing.
    segmentTimes_[0] = 0.0f;
    cursor_ = 0;
    for (int k = 0; k < n; ++k) {
        const int in = MovingSegmentAtOrBefore(k);
        const int out = MovingSegmentAfter(k);
        auto* row = new FloatArray();
        blendTable_[k] = row;
        row->SetSize(joints);
        for (int i = 0; i < joints; ++i) {
            const float blend =
                float(std::fabs((SegmentVelocity(out, i) - SegmentVelocity(in, i)) / double(AccelerationOf(i))));
            (*row)[i] = blend;
            // Half of the last blend runs on after the last via point's nominal time; the slowest
            // joint sets how long.
            if (k == n - 1) endHalf = std::max(endHalf, blend / 2.0f);
            if (k == 0) segmentTimes_[0] = std::max(segmentTimes_[0], blend / 2.0f);
        }
        // Added after the joint loop, as slot 0 gets its value there.
        total += segmentTimes_[k];
    }
    endHalfBlend_ = endHalf;
    totalTime_ = total + endHalf;
}

// Times the plan anew even if it is already timed. With a stop pending, the table is still built
// from the unadjusted times and the plan counts as timed.
void Trajectory::ComputeTiming() {
    if (segmentTimes_.GetSize() == 0) {
        totalTime_ = 0.0f;
        timed_ = true;
        return;
    }
    // A pending stop leaves the segment times as they are; the flag is only polled.
    if (!AdjustSegmentTimes()) return;  // changed under a pump: stays untimed
    BuildBlendTable();
    timed_ = true;
}

// Timing can fail when the plan changes meanwhile, so callers must test timed_ afterwards before
// using the blend table.
void Trajectory::TimeIfNeeded() {
    if (!timed_) ComputeTiming();
}

// ---------------------------------------------------------------- evaluation

void Trajectory::Evaluate(float t, FloatArray* positions, FloatArray* velocities, FloatArray* accelerations) {
    // May pump messages when the plan is untimed. If there is no plan, or it stays untimed, the
    // output arrays are left untouched; any of the three pointers may be null.
    TimeIfNeeded();
    const int n = segmentTimes_.GetSize();
    if (n == 0 || !timed_) return;

    if (!(t >= 0.0f)) t = 0.0f;  // negative or not a number
    t = std::min(t, totalTime_);

    // The first via point k with t < c_k, where c_k = T[0] + … + T[k].
    cursor_ = -1;
    cursorEndTime_ = 0.0f;
    for (;;) {
        ++cursor_;
        if (cursor_ > n - 1) break;
        cursorEndTime_ += segmentTimes_[cursor_];
        // The strict comparison gives a time on a boundary to the next segment and passes over
        // zero-duration segments, whose end equals their start.
        if (t < cursorEndTime_) break;
    }
    int v = cursor_;
    // Past the last via point: the end of the motion belongs to the last
    // segment that takes time; trailing segments of zero duration only move
    // the end pose (by nothing, unless a joint without a velocity limit jumps).
    const bool pastEnd = cursor_ > n - 1;
    float segmentStart;
    if (pastEnd) {
        v = MovingSegmentAtOrBefore(n - 1);
        segmentStart = cursorEndTime_ - segmentTimes_[v];
        cursorEndTime_ += endHalfBlend_;
        cursor_ = n - 1;
    } else {
        segmentStart = cursorEndTime_ - segmentTimes_[v];
    }
    const double tau = double(t) - double(segmentStart);

    const FloatArray& end = *viaPoints_[n - 1];
    const int joints = blendTable_[0]->GetSize();
    // This also covers a plan in which nothing moves: its total time is 0, so the formulas below
    // are not reached.
    if (t >= totalTime_) {
        // Every blend has run out by the total time: the motion rests on its
        // last via point, exactly rather than within the rounding of the blends.
        for (int i = 0; i < joints; ++i) {
            if (positions) positions->SetAtGrow(i, end[i]);
            if (velocities) velocities->SetAtGrow(i, 0.0f);
            if (accelerations) accelerations->SetAtGrow(i, 0.0f);
        }
        return;
    }
    // These are the neighbours BuildBlendTable used for via points v − 1 and v, so the velocities
    // match the stored blend lengths.
    const int in = v > 0 ? MovingSegmentAtOrBefore(v - 1) : 0;
    const int out = MovingSegmentAfter(v);
    for (int i = 0; i < joints; ++i) {
        const double a = AccelerationOf(i);
        double q = 0.0, qd = 0.0, qdd = 0.0;
        if (v == 0) {
            const double start = (*viaPoints_[0])[i];
            // The lead-in fits the longest start blend, so a joint with a shorter one waits. With
            // slot 0 at 0.2 s and a blend of 0.1 s it starts after 0.15 s, which centres its blend
            // on the end of the lead-in.
            const double lead = double(segmentTimes_[0]) - double((*blendTable_[0])[i]) / 2.0;
            q = start;
            if (tau >= lead) {
                // Accelerating from rest into the first moving segment; a joint
                // that does not move there (or with one via point) stays still.
                const double next = SegmentVelocity(out, i);
                const double alpha = next > 0.0 ? a : next < 0.0 ? -a : 0.0;
                const double u = tau - lead;
                q = start + alpha * u * u / 2.0;
                qd = alpha * u;
                qdd = alpha;
            }
        } else {
            const double from = (*viaPoints_[v - 1])[i];
            const double to = (*viaPoints_[v])[i];
            const double duration = segmentTimes_[v];
            const double rise = to - from;
            const double k = duration > 0.0 ? rise / duration : 0.0;
            const double previous = SegmentVelocity(in, i);
            const double next = SegmentVelocity(out, i);
            const double halfBefore = double((*blendTable_[v - 1])[i]) / 2.0;
            if (tau < halfBefore) {
                // Still in the blend around via point v − 1.
                const double alpha = a * BlendDirection(k - previous);
                // u counts from the start of the blend, which lies halfBefore ahead of the via
                // point, in the previous segment. The position is rebuilt from there: with from =
                // 10, velocity 5 and halfBefore 0.25, the blend began at 8.75.
                const double u = tau + halfBefore;
                q = from - previous * halfBefore + previous * u + alpha * u * u / 2.0;
                qd = previous + alpha * u;
                qdd = alpha;
            } else {
                const double blend = (*blendTable_[v])[i];
                // The first half of the blend around via point v falls in this segment. The second
                // half is computed by the next segment's halfBefore branch, or here when past the
                // end, where tau exceeds the duration.
                const double blendStart = duration - blend / 2.0;
                const double straightEnd = duration > 0.0 ? from + rise * blendStart / duration : from;
                if (tau <= blendStart) {
                    q = duration > 0.0 ? from + rise * tau / duration : from;
                    qd = k;
                } else if (tau <= blendStart + blend) {
                    const double alpha = a * BlendDirection(next - k);
                    const double u = tau - blendStart;
                    q = straightEnd + k * u + alpha * u * u / 2.0;
                    qd = k + alpha * u;
                    qdd = alpha;
                } else {
                    q = to;  // after the end of the motion
                }
            }
        }
        // Shifts the last moving segment's curve by the offset to the final via point, so the
        // closing blend runs into the real end pose.
        if (pastEnd) q += double(end[i]) - double((*viaPoints_[v])[i]);
        if (positions) positions->SetAtGrow(i, float(q));
        if (velocities) velocities->SetAtGrow(i, float(qd));
        if (accelerations) accelerations->SetAtGrow(i, float(qdd));
    }
}

// ---------------------------------------------------------------- sampling

void Trajectory::Sample(int n, float dt) {
    // Old samples go first, so an empty or untimed plan leaves no samples rather than outdated
    // ones.
    DeleteAll(samplePositions_);
    DeleteAll(sampleVelocities_);
    DeleteAll(sampleAccelerations_);
    sampleTimes_.SetSize(0);
    cursor_ = 0;
    TimeIfNeeded();
    if (IsEmpty() || !timed_) return;

    const float total = totalTime_;
    const int lastIndex = kMaxSamples - 1;  // samples 0 .. n
    bool cut = false;
    float step;
    if (n > 0) {
        if (n > lastIndex) {
            n = lastIndex;
            cut = true;
        }
        // There are n + 1 samples but the step divides by n − 1: n = 5 over 2 s gives a step of
        // 0.5 and times from 0 to 2.5. Evaluate clamps times past the total, so the extra sample
        // repeats the end pose.
        step = n == 1 ? total : total / float(n - 1);
    } else {
        if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 1.0f;
        // One step more than fits, so the last sample reaches or passes the end: 2.5 s at spacing
        // 1 gives n = 3 and samples at 0, 1, 2 and 3, the last at the end pose. The limit is
        // checked in double, before a huge count could overflow int.
        const double wanted = std::floor(double(total) / double(dt)) + 1.0;
        if (wanted > double(lastIndex)) {
            // Spread the samples wider, so the last still reaches the end pose.
            n = lastIndex;
            step = total / float(n);
            cut = true;
        } else {
            n = int(wanted);
            step = dt;
        }
    }
    if (cut) platform::GetHost().SetStatusText(platform::Format("Sample count limited to %d.", kMaxSamples));

    const int count = n + 1;
    sampleTimes_.SetSize(count);
    samplePositions_.SetSize(count);
    sampleVelocities_.SetSize(count);
    sampleAccelerations_.SetSize(count);
    for (int j = 0; j < count; ++j) {
        // Multiplying instead of adding up steps keeps rounding errors from accumulating.
        const float t = float(j) * step;
        auto* p = new FloatArray();
        auto* v = new FloatArray();
        auto* a = new FloatArray();
        // From here the sample arrays own the three objects; the next Sample or Clear deletes
        // them.
        samplePositions_[j] = p;
        sampleVelocities_[j] = v;
        sampleAccelerations_[j] = a;
        Evaluate(t, p, v, a);
        sampleTimes_[j] = t;
    }
}

// ---------------------------------------------------------------- text dump

bool Trajectory::WriteToFile(const std::string& path) {
    platform::Host& host = platform::GetHost();
    platform::TextFile file;
    // Opening comes before sampling, so a failure here leaves the existing samples alone.
    if (!file.Open(path, platform::TextFile::Mode::Write)) {
        host.Beep();
        host.MessageBox("Could not open file.", platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    // Replaces the samples held so far. A positive points sets the count, otherwise timeSpacing
    // sets the step; an empty trajectory yields a file without lines.
    Sample(points, timeSpacing);
    for (int j = 0; j < sampleTimes_.GetSize(); ++j) {
        std::string line = platform::Format("%f   ", double(sampleTimes_[j]));
        const FloatArray& pose = *samplePositions_[j];
        for (int i = 0; i < pose.GetSize(); ++i) line += platform::Format("%f  ", double(pose[i]));
        line += "\n";
        file.WriteString(line);
    }
    if (!file.Close()) {
        host.Beep();
        host.MessageBox("Could not write file.", platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- archive

void Trajectory::Serialize(platform::Archive& ar) {
    // Just the settings are stored, not the via points. The order and widths here must match the
    // reads below.
    if (ar.IsStoring()) {
        ar.WriteByte(0);
        ar.WriteFloat(cartesianSpacing);
        ar.WriteFloat(cartesianVelocity);
        ar.WriteWord(minimalCount);
        ar.WriteFloat(timeSpacing);
        ar.WriteByte(flags);
        return;
    }
    ar.ReadByte();  // version, always 0
    // All values go into locals first, so a failed read or a non-finite number throws before any
    // setting or via point has changed.
    const float spacing = ar.ReadFloat();
    const float velocity = ar.ReadFloat();
    const std::uint16_t minimal = ar.ReadWord();
    const float sampleSpacing = ar.ReadFloat();
    const std::uint8_t flagBits = ar.ReadByte();
    if (!std::isfinite(spacing) || !std::isfinite(velocity) || !std::isfinite(sampleSpacing))
        throw platform::ArchiveError("the trajectory settings hold a number that is not finite");
    cartesianSpacing = spacing;
    cartesianVelocity = velocity;
    minimalCount = minimal;
    timeSpacing = sampleSpacing;
    flags = flagBits;
    // Loaded settings do not belong to the old plan, so its via points, timing and samples are
    // dropped.
    Clear();
}
