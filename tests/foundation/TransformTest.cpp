/*
 * Checks Transform and LinkParameters against hand-worked values or against the same motion built
 * another way. A test builds a transform from angles or raw rows, runs the operation and hands the
 * result to SameRotation, SameElements or Near, which say what differs. The archive tests use
 * Store, FloatBytes and FloatAt to move between objects, bytes and floats. Angles are degrees in
 * the objects and radians in the archived bytes. A tolerance of 0 is used where values must be
 * equal, for instance when the output is also an operand.
 */
#include "foundation/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Column.h"
#include "foundation/FloatArray.h"
#include "foundation/LinkParameters.h"
#include "foundation/Vector.h"
#include "platform/Archive.h"
#include "platform/DegToRad.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills the matrix row by row, four values to a row. Twelve values cover the upper three rows and
// leave the preset bottom row 0 0 0 1. The index is not checked, so a list must not exceed 16
// values.
Transform FromRows(std::initializer_list<float> rows) {
    float e[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    int i = 0;
    for (float v : rows) e[i++] = v;
    Transform t;
    t.SetElements(e);
    return t;
}

::testing::AssertionResult SameRotation(const Transform& a, const Transform& b, float tol) {
    // The test is written as not (difference <= tol), so a NaN on either side counts as a
    // mismatch; with (difference > tol) it would slip through. The message numbers rows and
    // columns from 1, so m[0][2] is printed as m13.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(a.m[i][j] - b.m[i][j]) <= tol))
                return ::testing::AssertionFailure()
                       << "m" << i + 1 << j + 1 << ": " << a.m[i][j] << " vs " << b.m[i][j];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameElements(const Transform& a, const Transform& b, float tol) {
    // Unlike SameRotation this also covers the translation column and the bottom row, so a target
    // that kept an unusual bottom row fails against a plain rotation.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(a.m[i][j] - b.m[i][j]) <= tol))
                return ::testing::AssertionFailure()
                       << "m" << i + 1 << j + 1 << ": " << a.m[i][j] << " vs " << b.m[i][j];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const Vector& v, const Vector& e, float tol) {
    // Each comparison must succeed, so a NaN component ends in the failure branch. Angles are
    // compared as plain numbers: 180 and -180 are not near each other.
    if (std::fabs(v.x - e.x) <= tol && std::fabs(v.y - e.y) <= tol && std::fabs(v.z - e.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ") vs (" << e.x << ", "
                                         << e.y << ", " << e.z << ")";
}

Vector Unit(float x, float y, float z) {
    Vector v(x, y, z);
    v.Normalize();
    return v;
}

// Builds the expected archive bytes by shifting, lowest byte first, so the result does not depend
// on the byte order of the machine. For example 1.0f has the bits 0x3F800000 and becomes 00 00 80
// 3F.
Bytes FloatBytes(std::initializer_list<float> values) {
    Bytes out;
    for (float f : values) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        for (int k = 0; k < 4; ++k) out.push_back(std::uint8_t(u >> (8 * k)));
    }
    return out;
}

// Inverse of FloatBytes for one value. The four bytes from offset on must exist, because the index
// is not checked.
float FloatAt(const Bytes& b, std::size_t offset) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= std::uint32_t(b[offset + k]) << (8 * k);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// A default-constructed archive takes data in, so Embedded writes the object here; the tests that
// build an archive from bytes use the same call to load.
Bytes Store(platform::Serializable& s) {
    platform::Archive ar;
    ar.Embedded(s);
    return ar.Bytes();
}

// A rotation, built one way, and what each convention must give back for it.
// Unset expectations are only checked through the rebuilt matrix.
struct RotationCase {
    const char* name;
    // Called inside the loop, not when the table is built. Some of these capture the test's local
    // vectors by reference, so the table must not outlive them.
    std::function<Transform()> build;
    const Vector* fixed;  // X-Y-Z fixed angles
    const Vector* zyz;    // Z-Y-Z Euler angles
    const Vector* axis;   // with `angle`
    // Compared only when axis is set, so the 0 in the other rows is a filler and not an
    // expectation.
    float angle;
    // Turning 180 degrees about k and about -k gives the same matrix, so either sign of the axis
    // is accepted for such a row.
    bool halfTurn;        // axis and quaternion are determined only up to sign
};

}  // namespace

// Every rotation must survive every conversion: the angles (or axis, or
// quaternion) read back build the same matrix again, and match where known.
TEST(TransformConversions, RoundTripsThroughEveryConvention) {
    const Vector zero(0, 0, 0);
    const Vector fixed102030(10, 20, 30), fixedWide(-170, 89, 175), fixedHalf(180, 0, 180);
    // At pitch +90 or -90 roll and yaw turn about the same line, so only one combination can be
    // recovered, and the expected yaw is 0. Roll 30 with yaw 40 comes back as 30 - 40 = -10 at +90
    // and as 30 + 40 = 70 at -90.
    const Vector pitchUp(-10, 90, 0), pitchDown(70, -90, 0);
    const Vector exactUp(90, 90, 0), exactDown(0, -90, 0), nearUp(90, 90, 0);
    // With b = 0 both z turns add up and the whole turn is expected in the last angle: 20 + 30 =
    // 50. With b = 180 they oppose each other: 30 - 20 = 10.
    const Vector zyzGeneric(30, 40, 50), zyzB0(0, 0, 50), zyzB180(0, 180, 10), zyzZ(0, 0, -120), zyzHalfZ(0, 0, 180);
    const Vector k123 = Unit(1, 2, 3), ex(1, 0, 0), ey(0, 1, 0), ez(0, 0, 1), kNeg = Unit(-1, 0.5f, -2);

    // Each row lists the name, the builder, the expected fixed angles, Z-Y-Z angles and axis, then
    // the angle and the half-turn flag. A null pointer skips that comparison but not the round
    // trip.
    const std::vector<RotationCase> cases = {
        {"identity", [] { return Transform(); }, &zero, &zero, &zero, 0.0f, false},
        {"fixed generic", [] { return Transform(10, 20, 30); }, &fixed102030, nullptr, nullptr, 0, false},
        {"fixed near limits", [] { return Transform(-170, 89, 175); }, &fixedWide, nullptr, nullptr, 0, false},
        {"fixed 180 roll and yaw", [] { return Transform(180, 0, 180); }, &fixedHalf, nullptr, nullptr, 0, false},
        {"pitch +90 from angles", [] { return Transform(30, 90, 40); }, &pitchUp, nullptr, nullptr, 0, false},
        {"pitch -90 from angles", [] { return Transform(30, -90, 40); }, &pitchDown, nullptr, nullptr, 0, false},
        {"pitch +90 exact matrix", [] { return FromRows({0, 1, 0, 0, 0, 0, -1, 0, -1, 0, 0, 0}); }, &exactUp,
         nullptr, nullptr, 0, false},
        {"pitch -90 exact matrix", [] { return FromRows({0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0}); }, &exactDown,
         nullptr, nullptr, 0, false},
        {"pitch +90 with residue", [] { return FromRows({1e-8f, 1, 0, 0, -1e-8f, 0, -1, 0, -1, 0, 0, 0}); },
         &nearUp, nullptr, nullptr, 0, false},
        {"zyz generic",
         [] {
             Transform t;
             t.SetEulerZYZ(Vector(30, 40, 50));
             return t;
         },
         nullptr, &zyzGeneric, nullptr, 0, false},
        {"zyz b = 0",
         [] {
             Transform t;
             t.SetEulerZYZ(Vector(20, 0, 30));
             return t;
         },
         nullptr, &zyzB0, nullptr, 0, false},
        {"zyz b = 180",
         [] {
             Transform t;
             t.SetEulerZYZ(Vector(20, 180, 30));
             return t;
         },
         nullptr, &zyzB180, nullptr, 0, false},
        {"rotation about z alone", [] { return Transform(0, 0, -120); }, nullptr, &zyzZ, nullptr, 0, false},
        {"angle-axis generic",
         [&k123] {
             Transform t;
             t.SetAxisAngle(k123, 60);
             return t;
         },
         nullptr, nullptr, &k123, 60, false},
        {"angle-axis just short of a half turn",
         [&kNeg] {
             // Half a degree short of 180 the sign of the axis is still determined, so this row
             // expects the axis itself and leaves the half-turn flag false.
             Transform t;
             t.SetAxisAngle(kNeg, 179.5f);
             return t;
         },
         nullptr, nullptr, &kNeg, 179.5f, false},
        {"half turn about a skew axis",
         [&k123] {
             // At 180 degrees the sine is zero up to rounding, so the antisymmetric part of the
             // matrix no longer tells k from -k.
             Transform t;
             t.SetAxisAngle(k123, 180);
             return t;
         },
         nullptr, nullptr, &k123, 180, true},
        {"half turn about x, exact", [] { return FromRows({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0}); }, nullptr,
         nullptr, &ex, 180, true},
        {"half turn about y, exact", [] { return FromRows({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0}); }, nullptr,
         nullptr, &ey, 180, true},
        {"half turn about z, exact", [] { return FromRows({-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0}); }, nullptr,
         &zyzHalfZ, &ez, 180, true},
        {"quaternion generic",
         [] {
             // The fourth component is the scalar part. The squares sum to 0.01 + 0.16 + 0.09 +
             // 0.25 = 0.51, so the values must be normalized before they describe a rotation.
             Column q;
             for (float v : {0.1f, -0.4f, 0.3f, 0.5f}) q.SetAtGrow(q.GetSize(), v);
             q.Normalize();
             Transform t;
             t.SetQuaternion(q);
             return t;
         },
         nullptr, nullptr, nullptr, 0, false},
    };

    // The angle tolerance is in degrees, the other two apply to matrix elements and to components
    // of a unit axis.
    const float kMatrixTol = 2e-5f, kAngleTol = 2e-3f, kAxisTol = 2e-5f;
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Transform r = c.build();

        Vector angles;
        Transform rebuilt;
        r.GetFixedAngles(angles);
        rebuilt.SetFixedAngles(angles);
        EXPECT_TRUE(SameRotation(rebuilt, r, kMatrixTol)) << "fixed angles";
        // The bound on pitch picks one of two equivalent triples: (r, p, y) and (r + 180, 180 - p,
        // y + 180) build the same matrix. The exact comparisons below rely on that choice.
        EXPECT_GE(angles.y, -90.0f);
        EXPECT_LE(angles.y, 90.0f);
        if (c.fixed) {
            EXPECT_TRUE(Near(angles, *c.fixed, kAngleTol)) << "fixed angles";
        }

        r.GetEulerZYZ(angles);
        // Clears the rotation left by the previous convention, so the comparison depends on what
        // this setter writes.
        rebuilt.SetIdentity();
        rebuilt.SetEulerZYZ(angles);
        EXPECT_TRUE(SameRotation(rebuilt, r, kMatrixTol)) << "Z-Y-Z";
        // The middle angle is kept non-negative for the same reason as pitch above: (a, b, c) and
        // (a + 180, -b, c + 180) are one rotation.
        EXPECT_GE(angles.y, 0.0f);
        EXPECT_LE(angles.y, 180.0f);
        if (c.zyz) {
            EXPECT_TRUE(Near(angles, *c.zyz, kAngleTol)) << "Z-Y-Z";
        }

        Vector axis;
        // No row expects -1, so an angle that was never written shows up where an axis is listed.
        float angle = -1;
        r.GetAxisAngle(axis, angle);
        rebuilt.SetIdentity();
        rebuilt.SetAxisAngle(axis, angle);
        EXPECT_TRUE(SameRotation(rebuilt, r, kMatrixTol)) << "angle-axis";
        if (c.axis) {
            EXPECT_NEAR(angle, c.angle, kAngleTol);
            // Works on a copy because Scale changes the vector in place, and the expectation is
            // still needed unflipped.
            Vector flipped(*c.axis);
            flipped.Scale(-1);
            EXPECT_TRUE(Near(axis, *c.axis, kAxisTol) || (c.halfTurn && Near(axis, flipped, kAxisTol)))
                << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
        }

        // Starts empty, so the call also has to grow the array to four elements; the assertion on
        // the size guards the indexing below.
        FloatArray q;
        r.GetQuaternion(q);
        ASSERT_EQ(q.GetSize(), 4);
        // q and -q are the same rotation; the one with a non-negative scalar part is expected.
        EXPECT_GE(q[3], 0.0f);
        // Multiplies in double so that rounding in the check itself adds next to nothing to the
        // error being measured.
        EXPECT_NEAR(double(q[0]) * q[0] + double(q[1]) * q[1] + double(q[2]) * q[2] + double(q[3]) * q[3], 1.0,
                    1e-5);
        rebuilt.SetIdentity();
        rebuilt.SetQuaternion(q);
        EXPECT_TRUE(SameRotation(rebuilt, r, kMatrixTol)) << "quaternion";
    }
}

TEST(TransformConversions, FixedAnglesComeBackOverTheirWholeRange) {
    // The steps are whole numbers that float holds exactly, so the loops hit their ends without
    // drift: 11 rolls, 11 pitches and 16 yaws, the last yaw being exactly 180. Pitch stops at 85
    // degrees on both sides, because at 90 roll and yaw could not be told apart.
    for (float rx = -175; rx <= 180; rx += 35)
        for (float ry = -85; ry <= 85; ry += 17)
            for (float rz = -165; rz <= 180; rz += 23) {
                Vector out;
                Transform(rx, ry, rz).GetFixedAngles(out);
                // Yaw 180 has to come back as 180; -180 would be the same rotation but fails here.
                ASSERT_TRUE(Near(out, Vector(rx, ry, rz), 1e-3f)) << rx << " " << ry << " " << rz;
            }
}

TEST(TransformConversions, IdentityGivesTheZeroQuaternionAxisAndGrowsOnlyShortArrays) {
    FloatArray empty;
    Transform().GetQuaternion(empty);
    ASSERT_EQ(empty.GetSize(), 4);
    EXPECT_EQ(empty[0], 0.0f);
    EXPECT_EQ(empty[1], 0.0f);
    EXPECT_EQ(empty[2], 0.0f);
    EXPECT_EQ(empty[3], 1.0f);

    // With six elements present the first four are overwritten and the rest must stay at 9, so the
    // array is neither cut to four nor cleared.
    FloatArray longer;
    for (int i = 0; i < 6; ++i) longer.SetAtGrow(i, 9.0f);
    Transform(0, 0, 90).GetQuaternion(longer);
    ASSERT_EQ(longer.GetSize(), 6);
    // A quarter turn about z has the z component sin(45) = sqrt(0.5), about 0.7071.
    EXPECT_NEAR(longer[2], std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(longer[4], 9.0f);
    EXPECT_EQ(longer[5], 9.0f);
}

TEST(TransformOrientation, AxisAngleUsesTheAxisUnchangedAndAZeroAxisAsNoRotation) {
    // Begins with a real rotation and a position, to show that the zero axis replaces the old
    // rotation by the identity while the translation 1, 2, 3 stays.
    Transform t(10, 20, 30);
    t.SetPosition(Vector(1, 2, 3));
    t.SetAxisAngle(Vector(0, 0, 0), 75);
    EXPECT_TRUE(SameElements(t, FromRows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3}), 0));

    // A non-unit axis is used as given and does not make a rotation.
    t.SetAxisAngle(Vector(2, 0, 0), 90);
    // The first diagonal element is kx * kx * (1 - cos) + cos. With kx = 2 and 90 degrees that is
    // 4 * 1 + 0 = 4, where a unit axis would give 1.
    EXPECT_NEAR(t.m[0][0], 4.0f, 1e-6f);
}

TEST(TransformOrientation, DenavitHartenbergMatchesItsChainOfElementaryMotions) {
    const struct {
        float alpha, a, d, theta;
    } links[] = {{0, 0, 0, 0}, {90, 0.3f, 0.1f, 30}, {-90, 1.5f, -2, -120}, {45, 0, 0.7f, 180}};
    for (const auto& l : links) {
        LinkParameters p;
        p.alpha = l.alpha;
        p.a = l.a;
        p.d = l.d;
        p.theta = l.theta;
        // The chain is: turn alpha about x, move a along x, turn theta about z, move d along z.
        // Matrix products do not commute, so the order of the three products below matters. For
        // alpha 90, a 0.3, d 0.1 the origin ends at (0.3, -0.1, 0).
        Transform rotX(l.alpha, 0, 0), transX, rotZ(0, 0, l.theta), transZ;
        transX.SetPosition(Vector(l.a, 0, 0));
        transZ.SetPosition(Vector(0, 0, l.d));
        Transform ab, abc, chain;
        ab.Product(rotX, transX);
        abc.Product(ab, rotZ);
        chain.Product(abc, transZ);
        EXPECT_TRUE(SameElements(Transform(p), chain, 1e-6f)) << l.alpha << " " << l.theta;
    }
}

// The link transform multiplied in directly gives the very floats of
// building it and multiplying, also into the left operand itself; a link
// whose twist changes between uses gets the new twist's terms.
TEST(TransformOrientation, ProductDHIsSetDHThenProduct) {
    // A general rotation and position on the left, so that each term of the product contributes
    // and a dropped one changes the result.
    Transform left(12, -40, 75);
    left.SetPosition(Vector(3, -1.5f, 20));
    const struct {
        float alpha, a, d, theta;
        std::uint8_t type;
    } links[] = {{0, 0, 0, 0, 1},          {-90, 0, 0, 33.3f, 1},  {90, 431.8f, 149.09f, -120, 1},
                 {-0.0f, 1, 2, 180, 1},    {45, 0, 0.7f, 17, 0},  {-33.25f, 20.32f, 433.07f, 1e-3f, 1}};
    LinkParameters reused;  // one record whose twist changes from row to row
    for (const auto& l : links) {
        LinkParameters p;
        p.alpha = l.alpha;
        p.a = l.a;
        p.d = l.d;
        p.theta = l.theta;
        p.jointType = l.type;
        // inPlace starts as a copy of left and is then both the target and the left operand, so an
        // element overwritten too early would spoil the ones computed after it.
        Transform dh, expected, got, inPlace = left;
        dh.SetDH(p);
        expected.Product(left, dh);
        got.ProductDH(left, p);
        inPlace.ProductDH(inPlace, p);
        reused = p;
        // Uses the same record with another twist in between and then sets the twist back. If
        // terms of the other twist were carried over, the last SetDH would differ from dh.
        reused.alpha = l.alpha + 10;
        Transform other;
        other.SetDH(reused);  // computes the terms of the other twist
        reused.alpha = l.alpha;
        Transform again;
        again.SetDH(reused);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                // Compared with EXPECT_EQ and no tolerance, so both ways must round alike. The
                // bottom row is left out of the comparison.
                EXPECT_EQ(got.m[i][j], expected.m[i][j]) << l.alpha << " " << i << j;
                EXPECT_EQ(inPlace.m[i][j], expected.m[i][j]) << l.alpha << " " << i << j;
                EXPECT_EQ(again.m[i][j], dh.m[i][j]) << l.alpha << " " << i << j;
            }
    }
}

TEST(TransformOrientation, FrameFromPoints) {
    // The first point is the origin, the second fixes x and the third the side of y. Here x runs
    // along (2, 0, 0), and its cross product with (4, 3, 0) is (0, 0, 6), so z is (0, 0, 1) and y
    // is (0, 1, 0).
    const Vector p[3] = {Vector(1, 1, 1), Vector(3, 1, 1), Vector(5, 4, 1)};
    Transform t;
    t.SetFromPoints(p);
    EXPECT_TRUE(SameElements(t, FromRows({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1}), 1e-7f));

    // A third point on the line through the first two leaves no plane.
    const Vector line[3] = {Vector(0, 0, 0), Vector(0, 2, 0), Vector(0, 5, 0)};
    t.SetFromPoints(line);
    Vector x, y, z;
    t.GetAxes(x, y, z);
    // The x axis is still defined by the first two points. The cross product with the third is
    // zero, and y and z are expected as zero vectors; a division by that zero length would give
    // NaN, which Near rejects.
    EXPECT_TRUE(Near(x, Vector(0, 1, 0), 0));
    EXPECT_TRUE(Near(y, Vector(0, 0, 0), 0));
    EXPECT_TRUE(Near(z, Vector(0, 0, 0), 0));
}

TEST(TransformOrientation, OrthonormalizeRemovesScaleAndKeepsTheAngles) {
    Transform t(25, -40, 110);
    t.SetPosition(Vector(4, 5, 6));
    Transform drifted(t);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) drifted.m[i][j] *= 1.01f;
    // The common factor above only stretches the axes. This single change also tilts them against
    // each other, so scaling the axes back to length 1 would not be enough.
    drifted.m[0][1] += 0.002f;
    drifted.Orthonormalize();
    // The tolerance matches the size of the added skew, since that error is spread over the axes
    // and not undone. The position is compared too and has to stay.
    EXPECT_TRUE(SameElements(drifted, t, 2e-3f));
    Vector x, y, z;
    drifted.GetAxes(x, y, z);
    EXPECT_NEAR(x.Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(x.Dot(y), 0.0f, 1e-6f);
}

TEST(TransformElements, CopyConstructorResetsTheBottomRowAndCopyFromKeepsIt) {
    // The values 1 to 16 make each element tell its own place: with four to a row, m[1][0] holds
    // 5. The bottom row 13 to 16 is deliberately not 0 0 0 1.
    float e[16];
    for (int i = 0; i < 16; ++i) e[i] = float(i + 1);
    Transform odd;
    odd.SetElements(e);
    EXPECT_EQ(odd.m[1][0], 5.0f);  // row by row
    float back[16];
    odd.GetElements(back);
    EXPECT_EQ(std::memcmp(back, e, sizeof e), 0);

    // FromRows supplies the bottom row 0 0 0 1, so the comparison fails if 13 to 16 were copied
    // along.
    const Transform copy(odd);
    EXPECT_TRUE(SameElements(copy, FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0));

    Transform target;
    const float bottom[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 7, 7, 7};
    target.SetElements(bottom);
    target.CopyFrom(odd);
    // Index i maps to row i / 4 and column i % 4, so i = 6 is m[1][2]; twelve values end just
    // before the bottom row.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(target.m[i / 4][i % 4], e[i]);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(target.m[3][j], 7.0f);
}

TEST(TransformPosition, CylindricalAndSphericalForms) {
    // Cylindrical is radius, azimuth, z; spherical is radius, azimuth, angle from the +z axis.
    // Azimuth is 0 where the point lies on the z axis. The row with y = -0.0 matters: a plain
    // atan2 of -0.0 and -1 gives -180, but 180 is expected.
    const struct {
        Vector t;
        Vector cylindrical;
        Vector spherical;
    } cases[] = {
        {Vector(0, 0, 5), Vector(0, 0, 5), Vector(5, 0, 0)},
        {Vector(0, 0, -2), Vector(0, 0, -2), Vector(2, 0, 180)},
        {Vector(0, 0, 0), Vector(0, 0, 0), Vector(0, 0, 0)},
        {Vector(3, 3, 0), Vector(std::sqrt(18.0f), 45, 0), Vector(std::sqrt(18.0f), 45, 90)},
        {Vector(-1, -0.0f, 1), Vector(1, 180, 1), Vector(std::sqrt(2.0f), 180, 45)},
        {Vector(0, -2, -2), Vector(2, -90, -2), Vector(std::sqrt(8.0f), -90, 135)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.t.x << " " << c.t.y << " " << c.t.z);
        Transform t(10, 20, 30);
        t.SetPosition(c.t);
        Vector out;
        t.GetCylindrical(out);
        EXPECT_TRUE(Near(out, c.cylindrical, 1e-5f));
        t.GetSpherical(out);
        EXPECT_TRUE(Near(out, c.spherical, 1e-5f));

        // The way back starts from a transform with its own rotation, which must come through both
        // setters without the slightest change.
        Transform back(10, 20, 30);
        back.SetCylindrical(c.cylindrical);
        EXPECT_TRUE(Near(back.GetPosition(out), c.t, 1e-5f));
        back.SetSpherical(c.spherical);
        EXPECT_TRUE(Near(back.GetPosition(out), c.t, 1e-5f));
        EXPECT_TRUE(SameRotation(back, Transform(10, 20, 30), 0));
    }
}

TEST(TransformProducts, ProductInverseAndMapping) {
    Transform a(0, 0, 90);
    a.SetPosition(Vector(1, 2, 3));
    Transform b(90, 0, 0);
    b.SetPosition(Vector(1, 0, 0));

    Vector p;
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and adding the translation (1, 2, 3) gives
    // (1, 3, 3). RotateVector leaves the translation out.
    a.TransformPoint(Vector(1, 0, 0), p);
    EXPECT_TRUE(Near(p, Vector(1, 3, 3), 1e-6f));
    a.RotateVector(Vector(1, 0, 0), p);
    EXPECT_TRUE(Near(p, Vector(0, 1, 0), 1e-6f));
    Vector2D xy;
    // The turn takes (0, 1) to (-1, 0), and the translation moves it to (0, 2). The height 7 has
    // no influence, as the turn is about z.
    a.TransformPointXY(Vector(0, 1, 7), xy);
    EXPECT_NEAR(xy.x, 0.0f, 1e-6f);
    EXPECT_NEAR(xy.y, 2.0f, 1e-6f);

    // a·b maps a point like a after b.
    Transform ab;
    ab.Product(a, b);
    const Vector q(0.5f, -1, 2);
    Vector viaB, expected, direct;
    b.TransformPoint(q, viaB);
    a.TransformPoint(viaB, expected);
    ab.TransformPoint(q, direct);
    EXPECT_TRUE(Near(direct, expected, 1e-6f));

    Transform inv, both;
    ab.Inverse(inv);
    both.Product(ab, inv);
    EXPECT_TRUE(SameElements(both, Transform(), 1e-6f));

    // For a pure rotation the transpose is the inverse, so the rotation part has to equal that of
    // Inverse. The position is not transformed: it stays at 1, 2, 3, whereas Inverse computes a
    // new one.
    Transform t(a);
    t.TransposeRotation();
    Transform rt;
    a.Inverse(rt);
    EXPECT_TRUE(SameRotation(t, rt, 0));
    EXPECT_TRUE(Near(t.GetPosition(p), Vector(1, 2, 3), 0));

    // The 9s mark the position of the target; RotationProduct has to fill the rotation and leave
    // them alone.
    Transform r(5, 5, 5);
    r.SetPosition(Vector(9, 9, 9));
    r.RotationProduct(a, b);
    Transform expectedR;
    expectedR.Product(a, b);
    EXPECT_TRUE(SameRotation(r, expectedR, 1e-6f));
    EXPECT_TRUE(Near(r.GetPosition(p), Vector(9, 9, 9), 0));
}

TEST(TransformProducts, BottomRowOfTheSecondOperandTakesPartAndTheTargetsStays) {
    const Transform a = FromRows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3});
    // The corner value 3 multiplies the translation of a: 1, 2, 3 becomes 3, 6, 9. A product that
    // assumed the row 0 0 0 1 would give 1, 2, 3.
    const float eb[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3};
    Transform b;
    b.SetElements(eb);
    const float et[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4};
    Transform out;
    out.SetElements(et);
    out.Product(a, b);
    EXPECT_TRUE(SameElements(out, [] {
        const float e[16] = {2, 0, 0, 3, 0, 2, 0, 6, 0, 0, 2, 9, 4, 4, 4, 4};
        Transform x;
        x.SetElements(e);
        return x;
    }(), 0));
}

// The output may be one of the operands; the result must be as for a third object.
TEST(TransformProducts, OutputMayAliasAnOperand) {
    Transform a(10, -30, 50);
    a.SetPosition(Vector(1, -2, 3));
    Transform b(-70, 15, 100);
    b.SetPosition(Vector(-4, 0.5f, 2));

    // The reference results are written to separate objects. abr takes its position from a first,
    // because RotationProduct does not set one.
    Transform ab, aa, abr, inv;
    ab.Product(a, b);
    aa.Product(a, a);
    abr.CopyFrom(a);
    abr.RotationProduct(a, b);
    a.Inverse(inv);

    const struct {
        const char* name;
        std::function<Transform()> run;
        const Transform& expected;
    } cases[] = {
        {"Product into A", [&] { Transform x(a); x.Product(x, b); return x; }, ab},
        {"Product into B", [&] { Transform x(b); x.Product(a, x); return x; }, ab},
        {"Product of itself", [&] { Transform x(a); x.Product(x, x); return x; }, aa},
        {"RotationProduct into A", [&] { Transform x(a); x.RotationProduct(x, b); return x; }, abr},
        {"RotationProduct into B",
         [&] {
             Transform x(b);
             x.RotationProduct(a, x);
             // Here the target began as b and still has b's position, so it gets that of a before
             // the comparison with abr.
             x.SetPosition(Vector(1, -2, 3));
             return x;
         },
         abr},
        {"Inverse into itself", [&] { Transform x(a); x.Inverse(x); return x; }, inv},
    };
    for (const auto& c : cases) EXPECT_TRUE(SameElements(c.run(), c.expected, 0)) << c.name;

    Vector p(1, 2, 3), expected;
    a.TransformPoint(p, expected);
    // Input and output are the same vector, so all three components have to be read before the
    // first is written. The expected value is computed beforehand because this call overwrites p.
    a.TransformPoint(p, p);
    EXPECT_TRUE(Near(p, expected, 0));
    Vector v(1, 2, 3);
    a.RotateVector(v, expected);
    a.RotateVector(v, v);
    EXPECT_TRUE(Near(v, expected, 0));
}

TEST(TransformArchive, StoresFixedAnglesInRadiansAndTheTranslation) {
    Transform t;
    t.SetPosition(Vector(1, 2, 3));
    // The identity's pitch is atan2(−0, 1), a negative zero.
    EXPECT_EQ(Store(t), FloatBytes({0, -0.0f, 0, 1, 2, 3}));

    Transform roll(90, 0, 0);
    const Bytes b = Store(roll);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0xDB, 0x0F, 0xC9, 0x3F}));  // 1.5707964
}

TEST(TransformArchive, ScaledRotationComesBackAsThePureRotationWithItsTranslation) {
    Transform scaled(12.5f, -33, 147);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) scaled.m[i][j] *= 2.5f;
    scaled.SetPosition(Vector(0.1f, -123.456f, 7e5f));
    Vector angles;
    scaled.GetFixedAngles(angles);
    // The common factor 2.5 cancels because the angles depend on ratios of elements, so the scaled
    // matrix yields the angles it was built from.
    EXPECT_TRUE(Near(angles, Vector(12.5f, -33, 147), 1e-3f));

    const Bytes bytes = Store(scaled);
    ASSERT_EQ(bytes.size(), 24u);
    for (int k = 0; k < 3; ++k) {
        const float deg[3] = {angles.x, angles.y, angles.z};
        // Exact equality ties the stored radians to the degrees that GetFixedAngles returns,
        // converted and then rounded to float once.
        EXPECT_EQ(FloatAt(bytes, 4 * k), float(deg[k] * platform::DegToRad));
    }

    // A matrix of zeros with 2 in the corner: the rotation and translation found later must come
    // from the archive, and the 2 shows whether the load touched the bottom row.
    const float start[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    Transform loaded;
    loaded.SetElements(start);
    platform::Archive in(bytes);
    in.Embedded(loaded);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(SameRotation(loaded, Transform(12.5f, -33, 147), 1e-5f));
    Vector t;
    // Coordinates are stored without conversion and so return exactly, unlike the angles. This
    // call also fills t, which the next two checks read.
    EXPECT_EQ(loaded.GetPosition(t).x, 0.1f);
    EXPECT_EQ(t.y, -123.456f);
    EXPECT_EQ(t.z, 7e5f);
    EXPECT_EQ(loaded.m[3][3], 2.0f);  // the bottom row keeps its value
}

TEST(TransformArchive, AnglesThatAreNotFiniteLoadAsTheIdentityRotation) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 1e37 radians is finite as stored, but times about 57.3 it is about 5.7e38, above the float
    // maximum of about 3.4e38, so it turns infinite only on conversion to degrees.
    const struct {
        const char* name;
        std::vector<float> stored;  // three angles in radians, three coordinates
        Vector position;
    } cases[] = {
        {"an angle that overflows in degrees", {1e37f, 0, 0, 1, 2, 3}, Vector(1, 2, 3)},
        {"an infinite angle", {0, inf, 0, 4, 5, 6}, Vector(4, 5, 6)},
        {"an angle not a number", {0, 0, nan, 7, 8, 9}, Vector(7, 8, 9)},
        {"coordinates not finite", {0, 0, 0, nan, inf, 1}, Vector(0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a different rotation, so an identity afterwards is the work of the load.
        Transform loaded(40, 50, 60);
        const std::vector<float>& v = c.stored;
        platform::Archive in(FloatBytes({v[0], v[1], v[2], v[3], v[4], v[5]}));
        in.Embedded(loaded);
        EXPECT_TRUE(loaded.IsFinite());
        if (c.position.x == 0.0f) continue;
        EXPECT_TRUE(SameRotation(loaded, Transform(), 0));
        Vector p;
        EXPECT_TRUE(Near(loaded.GetPosition(p), c.position, 0));
    }
}

TEST(TransformArchive, ShortInputFailsAndLeavesTheTransform) {
    Transform source(1, 2, 3);
    Bytes bytes = Store(source);
    // With 23 of 24 bytes the first five floats are readable and only the last fails. The target
    // must still hold its old angles, so a partial load is not acceptable.
    bytes.pop_back();
    Transform target(40, 50, 60);
    platform::Archive in(bytes);
    EXPECT_THROW(in.Embedded(target), platform::ArchiveError);
    EXPECT_TRUE(SameElements(target, Transform(40, 50, 60), 0));
}

TEST(LinkParametersTest, JointTypeSelectsTheJointVariable) {
    // Only type 1 is revolute; every other value in the table makes d the joint variable,
    // including 2 and 255.
    const struct {
        std::uint8_t type;
        bool revolute;
    } cases[] = {{1, true}, {0, false}, {2, false}, {255, false}};
    for (const auto& c : cases) {
        LinkParameters p;
        p.jointType = c.type;
        p.theta = 30;
        p.d = 0.5f;
        EXPECT_EQ(p.IsRevolute(), c.revolute) << int(c.type);
        EXPECT_EQ(p.GetJointValue(), c.revolute ? 30.0f : 0.5f);
        // Setting 4 and adding 1.5 gives 5.5 in the selected variable, while the other one must
        // keep its starting value.
        p.SetJointValue(4);
        p.AddToJointValue(1.5f);
        EXPECT_EQ(c.revolute ? p.theta : p.d, 5.5f);
        EXPECT_EQ(c.revolute ? p.d : p.theta, c.revolute ? 0.5f : 30.0f);
    }
    EXPECT_TRUE(LinkParameters().IsRevolute());
}

TEST(LinkParametersTest, ArchiveFormAndRoundTrip) {
    LinkParameters p;
    p.alpha = 90;
    p.a = 1;
    p.d = 2;
    p.theta = -180;
    p.jointType = 2;
    // The record is 17 bytes: alpha in radians, a, d, theta in radians, then one byte for the
    // joint type. The lengths a and d are stored as they are.
    Bytes expected = FloatBytes({1.5707964f, 1, 2, -3.1415927f});
    expected.push_back(2);
    const Bytes bytes = Store(p);
    EXPECT_EQ(bytes, expected);

    LinkParameters back;
    platform::Archive in(bytes);
    in.Embedded(back);
    EXPECT_EQ(back.alpha, 90.0f);
    EXPECT_EQ(back.a, 1.0f);
    EXPECT_EQ(back.d, 2.0f);
    EXPECT_EQ(back.theta, -180.0f);
    EXPECT_EQ(back.jointType, 2);

    // Only the type byte is cut off, so all four floats could be read. The defaults, alpha 0 and
    // type 1, must survive even so.
    platform::Archive shortIn(Bytes(bytes.begin(), bytes.end() - 1));
    LinkParameters untouched;
    EXPECT_THROW(shortIn.Embedded(untouched), platform::ArchiveError);
    EXPECT_EQ(untouched.alpha, 0.0f);
    EXPECT_EQ(untouched.jointType, 1);
}
