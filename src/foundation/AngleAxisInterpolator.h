// Turns the output's rotation from the start orientation to the end one about
// a single axis fixed in the start frame: at s the orientation is
// start·Rot(axis, s·angle), which is the end orientation at s = 1. When the
// two differ by less than 0.01° the end orientation is written for every s.
#pragma once

#include <cstdint>

#include "foundation/MotionInterpolator.h"

class AngleAxisInterpolator : public MotionInterpolator {
public:
    // start := rows 1 to 3 of the pose; clears the no-rotation flag.
    void SetStart(const Transform& startPose) override;
    // end := rows 1 to 3 of the pose.
    void SetEnd(const Transform& endPose) override;
    // (axis, angle) of start⁻¹·end; sets the no-rotation flag when the angle
    // is not at least 0.01° (or not a number).
    void Prepare() override;
    // Writes the rotation at s into the output; the translation is untouched.
    void Interpolate(float s, Transform& out) override;

    Transform start;
    Transform end;
    std::uint8_t noRotation = 0;
    Vector axis;
    float angle = 0.0f;  // degrees
};
