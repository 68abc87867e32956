// The inverse solver's memory of its recent evaluations. Within one solve the
// robot's links, base, tool and target stay as they are, so an evaluation
// depends on the joint values alone; the line search and the pattern search
// come back to points they have just evaluated (the start of each line, the
// chosen fraction, the centre of each pattern), and those are served from
// here: the residuals, the robot's last errors and the link frames come back
// exactly as they were computed. Outside a solve nothing is remembered.
#pragma once

#include "foundation/LeastSquaresSolver.h"
#include "foundation/Vector.h"

class Robot;

class EvaluationMemory {
public:
    static constexpr int kEntries = 16;

    // Cleared, Begin remembers nothing: a solve then evaluates every point
    // afresh (the results are the same, only slower).
    bool enabled = true;

    // Forgets everything and starts remembering (when enabled); End stops.
    void Begin();
    void End();
    bool Active() const { return active_; }

    // When the joint values x[1..n] were evaluated before: restores the
    // robot's link frames and last errors, writes residuals[1..m] and
    // returns true.
    bool Recall(Robot& robot, const float* x, int n, float* residuals, int m);
    // Keeps the evaluation just computed for x (the robot's link frames and
    // last errors, residuals[1..m], the tool position).
    void Remember(const Robot& robot, const float* x, int n, const float* residuals, int m,
                  const Vector& toolPosition);
    // When the links hold the frames of an evaluation of exactly x, gives its
    // tool position and returns true.
    bool CurrentFrames(const float* x, int n, Vector& toolPosition) const;
    // The link frames were computed afresh outside the memory.
    void FramesChanged() { current_ = -1; }

private:
    struct Entry {
        float x[LeastSquaresSolver::kMaxParameters];
        float residuals[LeastSquaresSolver::kMaxResiduals];
        float frames[LeastSquaresSolver::kMaxParameters][3][4];
        Vector toolPosition;
        float positionError;
        float orientationError;
        int n;
        int links;
    };

    int Find(const float* x, int n) const;
    static bool Same(const Entry& e, const float* x, int n);

    Entry entries_[kEntries];
    int count_ = 0;
    int next_ = 0;
    int current_ = -1;  // the entry whose frames the links hold
    bool active_ = false;
};
