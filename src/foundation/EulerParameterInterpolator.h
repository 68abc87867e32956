// Turns the output's rotation from the start orientation to the end one by
// blending their Euler parameters (unit quaternions x, y, z, w with w ≥ 0)
// linearly and normalising the blend at every step.
#pragma once

#include "foundation/Column.h"
#include "foundation/MotionInterpolator.h"

class EulerParameterInterpolator : public MotionInterpolator {
public:
    // start := the quaternion of the pose.
    void SetStart(const Transform& startPose) override;
    // end := the quaternion of the pose.
    void SetEnd(const Transform& endPose) override;
    // delta := end − start, end first negated when it lies on the far side
    // of start (a negative dot product), so the blend takes the short way.
    void Prepare() override;
    // Writes the rotation of the normalised start + s·delta into the output;
    // the translation is untouched.
    void Interpolate(float s, Transform& out) override;

    Column start;
    Column end;
    Column delta;
};
