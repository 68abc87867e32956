/*
 * Converts both end points with FromCartesian, blends them linearly and converts each result back
 * with ToCartesian. Prepare must run after both setters, because Interpolate reads start and delta
 * but not end.
 */
#include "foundation/CartesianInterpolator.h"

void CartesianInterpolator::SetStart(const Transform& startPose) {
    Vector position;
    start = FromCartesian(startPose.GetPosition(position));
}

void CartesianInterpolator::SetEnd(const Transform& endPose) {
    Vector position;
    end = FromCartesian(endPose.GetPosition(position));
}

void CartesianInterpolator::Prepare() {
    delta = end;
    delta.Subtract(start);
}

void CartesianInterpolator::Interpolate(float s, Transform& out) {
    // With start.x 2 and end.x 10, delta.x is 8, and s = 0.25 gives 4.
    const Vector coordinates(start.x + s * delta.x, start.y + s * delta.y, start.z + s * delta.z);
    SetOutPosition(ToCartesian(coordinates), out);
}

Vector CartesianInterpolator::FromCartesian(const Vector& p) const { return p; }

Vector CartesianInterpolator::ToCartesian(const Vector& coordinates) const { return coordinates; }
