// Moves the output's translation along the straight line from the start
// position to the end position, component by component in the coordinates
// of the class (Cartesian here; the cylindrical and spherical interpolators
// derive from it and share its Prepare).
#pragma once

#include "foundation/MotionInterpolator.h"

class CartesianInterpolator : public MotionInterpolator {
public:
    // start := the translation of the start pose, in this class's coordinates.
    void SetStart(const Transform& startPose) override;
    // end := the translation of the end pose, in this class's coordinates.
    void SetEnd(const Transform& endPose) override;
    // delta := end − start.
    void Prepare() override;
    // Writes the position start + s·delta, converted to Cartesian coordinates
    // and mapped through the reference frame, into the output's translation.
    void Interpolate(float s, Transform& out) override;

    Vector start;
    Vector end;
    Vector delta;

protected:
    // The class's coordinates of a Cartesian point, and back.
    virtual Vector FromCartesian(const Vector& p) const;
    virtual Vector ToCartesian(const Vector& coordinates) const;
};
