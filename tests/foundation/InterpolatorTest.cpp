/*
 * Checks the interpolators that move a pose from a start to an end: three for position, in
 * Cartesian, cylindric or spheric coordinates, and two for orientation. Each use follows one
 * order: set the reference frame if it is not the default, then SetStart, SetEnd, Prepare and
 * Interpolate with s from 0 to 1. A position interpolator writes only the translation and an
 * orientation interpolator only the rotation, so a pair of them fills one pose. Expected values
 * are given after the reference frame has been applied.
 */
#include "foundation/AngleAxisInterpolator.h"
#include "foundation/CartesianInterpolator.h"
#include "foundation/CylindricInterpolator.h"
#include "foundation/EulerParameterInterpolator.h"
#include "foundation/MotionInterpolator.h"
#include "foundation/SphericInterpolator.h"
#include "foundation/Transform.h"
#include "foundation/Vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

const float kRoot2 = std::sqrt(2.0f);

Transform At(float x, float y, float z) {
    Transform pose;
    pose.SetPosition(Vector(x, y, z));
    return pose;
}

// Rotation about a unit axis, translation 0.
Transform Turn(const Vector& axis, float degrees) {
    // Callers may pass an axis of any nonzero length, such as (2, -1, 2) with length 3; the copy
    // is scaled to length 1 before use.
    Vector unit(axis);
    unit.Normalize();
    Transform pose;
    pose.SetAxisAngle(unit, degrees);
    return pose;
}

Transform Posed(const Transform& rotation, float x, float y, float z) {
    Transform pose(rotation);
    pose.SetPosition(Vector(x, y, z));
    return pose;
}

// A pose that is neither identity in rotation nor zero in translation, to
// show which half of the output an interpolator leaves alone.
Transform Untouched() { return Posed(Transform(30.0f, -20.0f, 65.0f), 7.0f, -8.0f, 9.0f); }

void ExpectPosition(const Transform& pose, const Vector& expected, float tolerance) {
    EXPECT_NEAR(pose.m[0][3], expected.x, tolerance);
    EXPECT_NEAR(pose.m[1][3], expected.y, tolerance);
    EXPECT_NEAR(pose.m[2][3], expected.z, tolerance);
}

void ExpectRotation(const Transform& pose, const Transform& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(pose.m[i][j], expected.m[i][j], tolerance) << "m" << i + 1 << j + 1;
        }
    }
}

// A tolerance of 0 demands equal entries, which suits a rotation that must not have been written
// at all.
void ExpectSameRotation(const Transform& pose, const Transform& expected) { ExpectRotation(pose, expected, 0.0f); }

void ExpectSamePosition(const Transform& pose, const Transform& expected) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pose.m[i][3], expected.m[i][3]);
    }
}

// The columns of a rotation have length 1 and are perpendicular, so their dot products are 1 with
// themselves and 0 with each other. Summing in double keeps rounding in the check below the
// tolerance.
void ExpectOrthonormal(const Transform& pose) {
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k) {
                dot += double(pose.m[k][a]) * pose.m[k][b];
            }
            EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-6) << "columns " << a + 1 << ", " << b + 1;
        }
    }
}

enum class Position { Cartesian, Cylindric, Spheric };

std::unique_ptr<CartesianInterpolator> MakePosition(Position kind) {
    switch (kind) {
        case Position::Cylindric:
            return std::make_unique<CylindricInterpolator>();
        case Position::Spheric:
            return std::make_unique<SphericInterpolator>();
        // Leaves the switch for the shared return below, so the function also returns an object
        // after the switch.
        case Position::Cartesian:
            break;
    }
    return std::make_unique<CartesianInterpolator>();
}

// The points from and to are Cartesian and relative to the frame for every kind; expected is the
// Cartesian result with the frame applied.
struct PositionCase {
    const char* name;
    Position kind;
    Transform frame;
    Vector from;
    Vector to;
    float s;
    Vector expected;
};

TEST(InterpolatorTest, PositionInterpolatorsWriteOnlyTheTranslation) {
    const Transform rotatedFrame = Posed(Transform(0.0f, 0.0f, 90.0f), 1.0f, 2.0f, 3.0f);
    const float r = 10.0f / kRoot2;
    // The turned frame maps (x, y, z) to (1 - y, 2 + x, 3 + z), so (5, 0, 0) becomes (1, 7, 3).
    // Cylindric and spheric cases blend angles as plain numbers: 170 and -170 degrees meet at 0,
    // which gives (10, 0, 5). From the origin, whose angles count as 0, to (10, 0, 0) the spheric
    // midpoint has radius 5 and 45 degrees from the z axis.
    const PositionCase cases[] = {
        {"Cartesian midpoint", Position::Cartesian, Transform(), {0, 0, 0}, {10, 0, 0}, 0.5f, {5, 0, 0}},
        {"Cartesian in a raised frame", Position::Cartesian, At(0, 0, 100), {0, 0, 0}, {10, 0, 0}, 0.5f, {5, 0, 100}},
        {"Cartesian in a turned frame", Position::Cartesian, rotatedFrame, {0, 0, 0}, {10, 0, 0}, 0.5f, {1, 7, 3}},
        {"Cartesian start", Position::Cartesian, rotatedFrame, {1, 2, 3}, {4, -5, 6}, 0.0f, {-1, 3, 6}},
        {"Cartesian end", Position::Cartesian, rotatedFrame, {1, 2, 3}, {4, -5, 6}, 1.0f, {6, 6, 9}},
        {"cylindric the long way round through 0°", Position::Cylindric, Transform(),
         CylindricToCartesian({10, 170, 5}), CylindricToCartesian({10, -170, 5}), 0.5f, {10, 0, 5}},
        {"cylindric arc halfway", Position::Cylindric, Transform(), {10, 0, 0}, {0, 10, 4}, 0.5f, {r, r, 2}},
        {"cylindric arc in a raised frame", Position::Cylindric, At(0, 0, 100), {0, 10, 0}, {-10, 0, 0}, 0.5f,
         {-r, r, 100}},
        {"cylindric start", Position::Cylindric, rotatedFrame, {3, 4, 5}, {-6, 0, 1}, 0.0f, {-3, 5, 8}},
        {"cylindric end", Position::Cylindric, rotatedFrame, {3, 4, 5}, {-6, 0, 1}, 1.0f, {1, -4, 4}},
        {"spheric from the origin", Position::Spheric, Transform(), {0, 0, 0}, {10, 0, 0}, 0.5f,
         {5 * std::sin(0.25f * float(M_PI)), 0, 5 * std::cos(0.25f * float(M_PI))}},
        {"spheric from the pole to the equator", Position::Spheric, Transform(), {0, 0, 10}, {10, 0, 0}, 0.5f,
         {r, 0, r}},
        {"spheric end", Position::Spheric, rotatedFrame, {0, 0, 10}, {-3, 4, -12}, 1.0f, {-3, -1, -9}},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto interpolator = MakePosition(c.kind);
        interpolator->referenceFrame.CopyFrom(c.frame);
        interpolator->SetStart(At(c.from.x, c.from.y, c.from.z));
        interpolator->SetEnd(At(c.to.x, c.to.y, c.to.z));
        interpolator->Prepare();
        // Filled with a rotation that is not the identity, so that an interpolator which writes or
        // resets the rotation is noticed.
        Transform out = Untouched();

        interpolator->Interpolate(c.s, out);

        // The tolerance of 2e-3 is scaled to the largest coordinates in the table, which are about
        // 100.
        ExpectPosition(out, c.expected, 2e-5f * 100.0f);
        ExpectSameRotation(out, Untouched());
    }
}

TEST(InterpolatorTest, PositionsBlendTheClassCoordinates) {
    // Start coordinates as each class keeps them, and the arc that equal radii give.
    CylindricInterpolator cylindric;
    // On the z axis the angle is undefined and is taken as 0. The spheric origin below is stricter
    // still: its second angle must not come from a division by radius 0.
    cylindric.SetStart(At(0, 0, 3));
    EXPECT_EQ(cylindric.start.x, 0.0f);
    EXPECT_EQ(cylindric.start.y, 0.0f);
    EXPECT_EQ(cylindric.start.z, 3.0f);

    SphericInterpolator spheric;
    spheric.SetStart(Transform());
    EXPECT_EQ(spheric.start.x, 0.0f);
    EXPECT_EQ(spheric.start.y, 0.0f);
    EXPECT_EQ(spheric.start.z, 0.0f);

    // The points (-6, 8) and (10, 0) both lie at radius 10, so the path has to stay on that
    // circle, where a straight line would cut inside it.
    cylindric.SetStart(At(-6, 8, 1));
    cylindric.SetEnd(At(10, 0, -1));
    cylindric.Prepare();
    // The step 0.125 is exact in binary, so the loop reaches s = 1 without rounding and takes 9
    // samples.
    for (float s = 0.0f; s <= 1.0f; s += 0.125f) {
        Transform out;
        cylindric.Interpolate(s, out);
        EXPECT_NEAR(std::hypot(out.m[0][3], out.m[1][3]), 10.0f, 1e-5f) << "s " << s;
    }
}

// Cylindric holds radius, angle in degrees and height. Spheric holds radius, the same angle, and
// the angle down from the +z axis, from 0 to 180 degrees.
struct ConversionCase {
    const char* name;
    Vector cartesian;
    Vector cylindric;
    Vector spheric;
};

TEST(InterpolatorTest, CoordinateConversions) {
    // The angle from atan2 would be -180 for x = -3 and y = -0.0, yet +180 is expected, so both
    // zeros give the same angle. For the diagonal, the squares 1 + 1 + 2 give radius 2.
    const ConversionCase cases[] = {
        {"on +x", {2, 0, 0}, {2, 0, 0}, {2, 0, 90}},
        {"diagonal", {1, 1, kRoot2}, {kRoot2, 45, kRoot2}, {2, 45, 45}},
        {"below the origin", {0, 0, -5}, {0, 0, -5}, {5, 0, 180}},
        {"the origin", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"-x with a negative zero y: +180", {-3, -0.0f, 0}, {3, 180, 0}, {3, 180, 90}},
        {"third quadrant", {-1, -1, 0}, {kRoot2, -135, 0}, {kRoot2, -135, 90}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector cylindric = CartesianToCylindric(c.cartesian);
        const Vector spheric = CartesianToSpheric(c.cartesian);
        const Vector expected[2] = {c.cylindric, c.spheric};
        const Vector got[2] = {cylindric, spheric};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(got[k].x, expected[k].x, 1e-5f);
            EXPECT_NEAR(got[k].y, expected[k].y, 1e-4f);
            EXPECT_NEAR(got[k].z, expected[k].z, 1e-4f);
        }
        const Vector back[2] = {CylindricToCartesian(cylindric), SphericToCartesian(spheric)};
        for (const Vector& p : back) {
            EXPECT_NEAR(p.x, c.cartesian.x, 1e-5f);
            EXPECT_NEAR(p.y, c.cartesian.y, 1e-5f);
            EXPECT_NEAR(p.z, c.cartesian.z, 1e-5f);
        }
    }
}

enum class Orientation { AngleAxis, EulerParameters };

std::unique_ptr<MotionInterpolator> MakeOrientation(Orientation kind) {
    if (kind == Orientation::AngleAxis) {
        return std::make_unique<AngleAxisInterpolator>();
    }
    return std::make_unique<EulerParameterInterpolator>();
}

// The rotations from and to are relative to the frame, and expected has the frame applied. Where
// the sense of turning is determined, otherSense simply repeats expected.
struct OrientationCase {
    const char* name;
    Transform frame;
    Transform from;
    Transform to;
    float s;
    Transform expected;
    // A half turn has no sense of its own: halfway, either sense is right.
    Transform otherSense;
    // The angle of a rotation near a half turn comes from an arc cosine close
    // to −1, which keeps only about half of the single-precision digits.
    float tolerance = 2e-5f;
};

// Returns the largest difference between matching entries of the two rotations. A single number
// lets a result be compared with two candidates, which separate checks per entry could not do.
float RotationDeviation(const Transform& a, const Transform& b) {
    float deviation = 0.0f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            deviation = std::max(deviation, std::fabs(a.m[i][j] - b.m[i][j]));
        }
    }
    return deviation;
}

TEST(InterpolatorTest, OrientationInterpolatorsWriteOnlyTheRotation) {
    const Vector z(0, 0, 1);
    const Vector x(1, 0, 0);
    const Vector diagonal(1, 1, 0);
    const Transform generic(10.0f, 20.0f, 30.0f);
    const Transform other(-40.0f, 50.0f, 120.0f);
    const Transform frame = Posed(Transform(0.0f, 90.0f, 0.0f), 5.0f, 6.0f, 7.0f);
    Transform framedHalfway;
    // The frame's rotation stands on the left: the blend happens inside the frame and the result
    // is then carried into the outer coordinates.
    framedHalfway.RotationProduct(frame, Turn(z, 45.0f));
    Transform turnedOver;
    turnedOver.RotationProduct(generic, Turn(Vector(1, -2, 2), 180.0f));
    // The same cases for both interpolators: along one axis from a common
    // start the two blends agree.
    const OrientationCase cases[] = {
        {"identity to Rz(90) halfway", Transform(), Transform(), Turn(z, 90), 0.5f, Turn(z, 45), Turn(z, 45)},
        {"in a turned frame", frame, Transform(), Turn(z, 90), 0.5f, framedHalfway, framedHalfway},
        {"generic start", Transform(), generic, other, 0.0f, generic, generic},
        {"generic end", Transform(), generic, other, 1.0f, other, other},
        {"half turn about x, halfway", Transform(), Transform(), Turn(x, 180), 0.5f, Turn(x, 90), Turn(x, -90)},
        {"half turn about x, end", Transform(), Transform(), Turn(x, 180), 1.0f, Turn(x, 180), Turn(x, 180)},
        {"half turn about a diagonal, halfway", Transform(), Transform(), Turn(diagonal, 180), 0.5f,
         Turn(diagonal, 90), Turn(diagonal, -90)},
        {"half turn about a diagonal, end", Transform(), Transform(), Turn(diagonal, 180), 1.0f,
         Turn(diagonal, 180), Turn(diagonal, 180)},
        {"half turn from a generic start, end", Transform(), generic, turnedOver, 1.0f, turnedOver, turnedOver,
         5e-4f},
    };
    for (Orientation kind : {Orientation::AngleAxis, Orientation::EulerParameters}) {
        for (const OrientationCase& c : cases) {
            SCOPED_TRACE(std::string(kind == Orientation::AngleAxis ? "angle-axis: " : "Euler parameters: ") + c.name);
            auto interpolator = MakeOrientation(kind);
            interpolator->referenceFrame.CopyFrom(c.frame);
            // Start and end carry translations, which must not leak into the output.
            interpolator->SetStart(Posed(c.from, 11.0f, 12.0f, 13.0f));
            interpolator->SetEnd(Posed(c.to, -1.0f, -2.0f, -3.0f));
            interpolator->Prepare();
            Transform out = Untouched();

            interpolator->Interpolate(c.s, out);

            const float deviation =
                std::min(RotationDeviation(out, c.expected), RotationDeviation(out, c.otherSense));
            EXPECT_LT(deviation, c.tolerance);
            ExpectOrthonormal(out);
            ExpectSamePosition(out, Untouched());
        }
    }
}

TEST(InterpolatorTest, AngleAxisPathTurnsAboutOneAxisOfTheStartFrame) {
    const Transform start(10.0f, 20.0f, 30.0f);
    const Vector axis(2, -1, 2);
    Transform end;
    // Multiplying on the right makes the axis one of the start frame. The loop builds its expected
    // poses the same way, so s = 0.25 means 30 degrees about that axis.
    end.RotationProduct(start, Turn(axis, 120.0f));
    AngleAxisInterpolator interpolator;
    interpolator.SetStart(start);
    interpolator.SetEnd(end);
    interpolator.Prepare();
    EXPECT_EQ(interpolator.noRotation, 0);
    EXPECT_NEAR(interpolator.angle, 120.0f, 1e-3f);
    for (float s : {0.0f, 0.25f, 0.6f, 1.0f}) {
        SCOPED_TRACE(s);
        Transform expected;
        expected.RotationProduct(start, Turn(axis, s * 120.0f));
        Transform out;
        interpolator.Interpolate(s, out);
        ExpectRotation(out, expected, 2e-5f);
    }
}

TEST(InterpolatorTest, AngleAxisWithoutRotationWritesTheEnd) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Transform notANumber;
    notANumber.m[1][1] = nan;
    const struct {
        const char* name;
        Transform end;
    } cases[] = {
        {"less than 0.01°", Turn(Vector(0, 0, 1), 0.005f)},
        {"the same rotation", Transform()},
        {"an angle that is not a number", notANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AngleAxisInterpolator interpolator;
        interpolator.SetStart(Transform());
        interpolator.SetEnd(c.end);
        interpolator.Prepare();
        // Below 0.01 degrees no axis can be found reliably, and an angle that is not a number has
        // none. Both set the flag, and Interpolate then gives the end rotation for every s tried,
        // even 0.
        EXPECT_EQ(interpolator.noRotation, 1);
        Transform expected;
        expected.RotationProduct(interpolator.referenceFrame, c.end);
        for (float s : {0.0f, 0.5f, 1.0f}) {
            Transform out = Untouched();
            interpolator.Interpolate(s, out);
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // A value that is not a number never equals itself, so such entries need their
                    // own check.
                    if (std::isnan(expected.m[i][j])) {
                        EXPECT_TRUE(std::isnan(out.m[i][j]));
                    } else {
                        EXPECT_EQ(out.m[i][j], expected.m[i][j]);
                    }
                }
            }
            ExpectSamePosition(out, Untouched());
        }
    }

    // The flag holds until the next SetStart.
    AngleAxisInterpolator interpolator;
    interpolator.SetStart(Transform());
    interpolator.SetEnd(Transform());
    interpolator.Prepare();
    // Prepare finds a real turn of 90 degrees now, but the flag from the equal poses is still set,
    // so s = 0 yields the end and not the start. SetStart clears the flag; the end stays stored,
    // and s = 0.5 then gives 45 degrees.
    interpolator.SetEnd(Turn(Vector(0, 0, 1), 90.0f));
    interpolator.Prepare();
    Transform out;
    interpolator.Interpolate(0.0f, out);
    ExpectRotation(out, Turn(Vector(0, 0, 1), 90.0f), 1e-6f);
    interpolator.SetStart(Transform());
    interpolator.Prepare();
    interpolator.Interpolate(0.5f, out);
    ExpectRotation(out, Turn(Vector(0, 0, 1), 45.0f), 1e-6f);
}

TEST(InterpolatorTest, EulerParametersTakeTheShortWay) {
    // Rz(170) to Rz(-170) is a turn of 20 degrees through Rz(180); the long
    // way would swing back through the identity.
    const Vector z(0, 0, 1);
    // The cylindric position blends 170 and -170 degrees through 0, while this one goes on through
    // 180. The last expected angle is therefore written as 190, the same rotation as -170.
    EulerParameterInterpolator interpolator;
    interpolator.SetStart(Turn(z, 170.0f));
    interpolator.SetEnd(Turn(z, -170.0f));
    interpolator.Prepare();
    for (const auto& [s, angle] : {std::pair{0.0f, 170.0f}, {0.5f, 180.0f}, {1.0f, 190.0f}}) {
        SCOPED_TRACE(s);
        Transform out;
        interpolator.Interpolate(s, out);
        ExpectRotation(out, Turn(z, angle), 1e-5f);
    }
}

TEST(InterpolatorTest, APairWritesTheWholePose) {
    const Transform frame = Posed(Transform(0.0f, 0.0f, 90.0f), 0.0f, 0.0f, 100.0f);
    const Transform startPose = Posed(Transform(), 0.0f, 0.0f, 0.0f);
    const Transform endPose = Posed(Turn(Vector(1, 0, 0), 90.0f), 10.0f, 0.0f, 0.0f);
    CartesianInterpolator position;
    EulerParameterInterpolator orientation;
    // The casts give both list entries one common pointer type, which the braced list needs to be
    // deduced.
    for (MotionInterpolator* interpolator : {static_cast<MotionInterpolator*>(&position),
                                             static_cast<MotionInterpolator*>(&orientation)}) {
        interpolator->referenceFrame.CopyFrom(frame);
        interpolator->SetStart(startPose);
        interpolator->SetEnd(endPose);
        interpolator->Prepare();
    }
    // Both interpolators write into this one pose. Each leaves the other's half alone, so neither
    // call undoes the other.
    Transform out;
    position.Interpolate(0.5f, out);
    orientation.Interpolate(0.5f, out);

    Transform relative = Posed(Turn(Vector(1, 0, 0), 45.0f), 5.0f, 0.0f, 0.0f);
    Transform expected;
    expected.Product(frame, relative);
    ExpectRotation(out, expected, 1e-6f);
    ExpectPosition(out, Vector(expected.m[0][3], expected.m[1][3], expected.m[2][3]), 1e-5f);
    // Repeats the position in plain numbers, independent of Product: the midpoint (5, 0, 0) turns
    // 90 degrees about z to (0, 5, 0) and rises by 100.
    ExpectPosition(out, Vector(0.0f, 5.0f, 100.0f), 1e-5f);
}

}  // namespace
