#include "foundation/EulerParameterInterpolator.h"

void EulerParameterInterpolator::SetStart(const Transform& startPose) { startPose.GetQuaternion(start); }

void EulerParameterInterpolator::SetEnd(const Transform& endPose) { endPose.GetQuaternion(end); }

void EulerParameterInterpolator::Prepare() {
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
