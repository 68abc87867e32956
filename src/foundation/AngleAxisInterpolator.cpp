/*
 * Finds the single turn between two poses and applies a fraction of it to the start. Prepare must
 * follow both setters, and a new move begins with SetStart, because nothing else clears the flag
 * that Prepare may set.
 */
#include "foundation/AngleAxisInterpolator.h"

void AngleAxisInterpolator::SetStart(const Transform& startPose) {
    start.CopyFrom(startPose);
    noRotation = 0;
}

void AngleAxisInterpolator::SetEnd(const Transform& endPose) { end.CopyFrom(endPose); }

void AngleAxisInterpolator::Prepare() {
    Transform startInverse;
    start.Inverse(startInverse);
    Transform relative;
    relative.RotationProduct(startInverse, end);
    relative.GetAxisAngle(axis, angle);
    // Written as a negated test so that a NaN angle, which fails every comparison, also ends up
    // here.
    if (!(angle >= 0.01f)) {
        noRotation = 1;
    }
}

void AngleAxisInterpolator::Interpolate(float s, Transform& out) {
    if (noRotation) {
        SetOutRotation(end, out);
        return;
    }
    Transform turn;
    turn.SetAxisAngle(axis, s * angle);
    Transform rotation;
    rotation.RotationProduct(start, turn);
    SetOutRotation(rotation, out);
}
