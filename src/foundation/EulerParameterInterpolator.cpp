#include "foundation/EulerParameterInterpolator.h"

#include <algorithm>

void EulerParameterInterpolator::SetStart(const Transform& startPose) { startPose.GetQuaternion(start); }

void EulerParameterInterpolator::SetEnd(const Transform& endPose) { endPose.GetQuaternion(end); }

void EulerParameterInterpolator::Prepare() {
    // q and −q are the same orientation; blending towards the one on the
    // start's side takes the short way round instead of nearly a full turn.
    float dot = 0.0f;
    for (int i = 0; i < std::min(start.GetSize(), end.GetSize()); ++i) dot += start[i] * end[i];
    if (dot < 0.0f) end.Scale(-1.0f);
    delta.CopyFrom(end);
    delta.Subtract(start);
}

void EulerParameterInterpolator::Interpolate(float s, Transform& out) {
    Column q;
    q.CopyFrom(delta);
    q.Scale(s);
    q.Add(start);
    q.Normalize();
    Transform rotation;
    rotation.SetQuaternion(q);
    SetOutRotation(rotation, out);
}
