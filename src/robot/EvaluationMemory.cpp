/*
 * Keeps the latest evaluations of a solve in a ring and puts them back when the same point comes
 * again. InverseSolver::Evaluate tries Recall first and calls Remember after a miss. current_
 * names the entry whose frames the links hold, which lets ComputeJacobian skip the forward
 * kinematics. Begin must come first, since nothing is stored or found while active_ is false.
 */
#include "robot/EvaluationMemory.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "robot/Robot.h"

void EvaluationMemory::Begin() {
    count_ = 0;
    next_ = 0;
    current_ = -1;
    // The class reads enabled only here, so a change during a solve waits for the next Begin.
    active_ = enabled;
}

void EvaluationMemory::End() {
    active_ = false;
    count_ = 0;
    current_ = -1;
}

bool EvaluationMemory::Same(const Entry& e, const float* x, int n) {
    // Bit for bit: an evaluation is reused only for the very same floats.
    if (e.n != n) return false;
    // The solver's x counts from 1 and the entry's from 0. Comparing bits keeps 0.0 and -0.0
    // apart, which == would not.
    for (int i = 0; i < n; ++i)
        if (std::bit_cast<std::uint32_t>(e.x[i]) != std::bit_cast<std::uint32_t>(x[i + 1])) return false;
    return true;
}

int EvaluationMemory::Find(const float* x, int n) const {
    // The most recent first: that is where the searches come back to.
    for (int k = 1; k <= count_; ++k) {
        // Adding kEntries keeps the index from going negative: with next_ 2 and k 3, (2 - 3 + 16)
        // % 16 is 15.
        const int i = (next_ - k + kEntries) % kEntries;
        if (Same(entries_[i], x, n)) return i;
    }
    return -1;
}

bool EvaluationMemory::Recall(Robot& robot, const float* x, int n, float* residuals, int m) {
    if (!active_ || n > LeastSquaresSolver::kMaxParameters || m > LeastSquaresSolver::kMaxResiduals) return false;
    const int found = Find(x, n);
    if (found < 0) return false;
    const Entry& e = entries_[found];
    if (e.links != robot.LinkCount()) return false;
    for (int i = 0; i < e.links; ++i) std::memcpy(robot.links[i]->frame.m, e.frames[i], sizeof(e.frames[i]));
    // The entry does not record m, so m must be the same as when it was stored.
    std::memcpy(&residuals[1], e.residuals, sizeof(float) * std::size_t(m));
    robot.lastPositionError = e.positionError;
    robot.lastOrientationError = e.orientationError;
    current_ = found;
    return true;
}

void EvaluationMemory::Remember(const Robot& robot, const float* x, int n, const float* residuals, int m,
                                const Vector& toolPosition) {
    const int links = robot.LinkCount();
    if (!active_ || n > LeastSquaresSolver::kMaxParameters || m > LeastSquaresSolver::kMaxResiduals ||
        links > LeastSquaresSolver::kMaxParameters)
        return;
    // Once the ring is full, next_ points at the oldest entry, which is overwritten.
    Entry& e = entries_[next_];
    e.n = n;
    std::memcpy(e.x, &x[1], sizeof(float) * std::size_t(n));
    std::memcpy(e.residuals, &residuals[1], sizeof(float) * std::size_t(m));
    e.links = links;
    for (int i = 0; i < links; ++i) std::memcpy(e.frames[i], robot.links[i]->frame.m, sizeof(e.frames[i]));
    e.toolPosition = toolPosition;
    e.positionError = robot.lastPositionError;
    e.orientationError = robot.lastOrientationError;
    current_ = next_;
    next_ = (next_ + 1) % kEntries;
    if (count_ < kEntries) ++count_;
}

bool EvaluationMemory::CurrentFrames(const float* x, int n, Vector& toolPosition) const {
    // x may have moved on since the frames were set, so it is compared again.
    if (!active_ || current_ < 0 || !Same(entries_[current_], x, n)) return false;
    toolPosition = entries_[current_].toolPosition;
    return true;
}
