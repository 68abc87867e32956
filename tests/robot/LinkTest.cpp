/*
 * Tests a single robot link: its conversion between user values and the joint variable, its
 * limits, its defaults and its stored record. The conversion is joint variable = offset + scale ×
 * user value, where the variable is theta for a revolute joint and d for a prismatic one. Setters
 * that change the variable mark the link dirty, and refused values leave both untouched. The
 * record tests write and read through an archive and fix the byte layout and the differences
 * between versions 0 to 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/Bytes.h"
#include "platform/DegToRad.h"
#include "robot/Link.h"

namespace {

// Reading inverts the conversion: (30 − 10) / 2 = 10 and (0 − 5) / −0.5 = 10. The threshold
// applies to the size of the scale, whatever its sign, and the result is then 0 instead of a
// division by almost nothing.
TEST(LinkTest, UserValueConversion) {
    struct Case {
        const char* what;
        std::uint8_t jointType;
        float offset, scale, jointVariable;
        float expectedUser;
    } cases[] = {
        {"revolute offset 10 scale 2", 1, 10.0f, 2.0f, 30.0f, 10.0f},
        {"identity conversion", 1, 0.0f, 1.0f, -45.0f, -45.0f},
        {"negative scale", 1, 5.0f, -0.5f, 0.0f, 10.0f},
        {"prismatic reads d", 0, 1.0f, 4.0f, 9.0f, 2.0f},
        {"scale below the threshold reads 0", 1, 0.0f, 0.000001f, 30.0f, 0.0f},
        {"negative tiny scale reads 0", 1, 3.0f, -0.000009f, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Link link;
        link.parameters.jointType = c.jointType;
        link.offset = c.offset;
        link.scale = c.scale;
        // The joint type must be set before this call, since it decides whether theta or d
        // receives the value.
        link.parameters.SetJointValue(c.jointVariable);
        EXPECT_FLOAT_EQ(link.GetUserValue(), c.expectedUser);
    }
}

// Traced through: 10 + 2 × −5 = 0, then adding 1.5 user units moves theta by 2 × 1.5 to 3. The
// dirty mark is cleared by hand before each call so that the call itself must set it.
TEST(LinkTest, SettingUserValuesMovesTheJointVariableAndMarksDirty) {
    Link link;
    link.offset = 10.0f;
    link.scale = 2.0f;
    link.parameters.theta = 30.0f;
    link.dirty = 0;
    link.SetUserValue(-5.0f);
    EXPECT_FLOAT_EQ(link.parameters.theta, 0.0f);
    EXPECT_EQ(link.dirty, 1);

    link.dirty = 0;
    link.AddUserValue(1.5f);  // scale × du, no limit test even far outside
    EXPECT_FLOAT_EQ(link.parameters.theta, 3.0f);
    EXPECT_EQ(link.dirty, 1);

    Link slide;
    slide.parameters.jointType = 0;
    slide.SetUserValue(7.0f);
    EXPECT_FLOAT_EQ(slide.parameters.d, 7.0f);
    EXPECT_FLOAT_EQ(slide.parameters.theta, 0.0f);
}

TEST(LinkTest, ValuesWhoseJointVariableIsNotFiniteAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value 3.0e38 is a finite float, but twice that overflows to infinity. The check
    // therefore has to look at the resulting joint variable and not at the input alone.
    for (float u : {nan, std::numeric_limits<float>::infinity(), 3.0e38f}) {
        SCOPED_TRACE(u);
        Link link;
        link.scale = 2.0f;
        link.parameters.theta = 30.0f;
        link.dirty = 0;
        EXPECT_FALSE(link.SetUserValue(u));
        EXPECT_FALSE(link.AddUserValue(u));
        EXPECT_EQ(link.parameters.theta, 30.0f);
        EXPECT_EQ(link.dirty, 0);
    }
}

// Returns 1 above the upper limit, −1 below the lower one and 0 otherwise. The limits themselves
// are allowed, so 180 passes and 180.5 does not. Any nonzero enforce value switches the check on,
// as the case with 2 shows.
TEST(LinkTest, CheckLimit) {
    struct Case {
        std::uint8_t enforce;
        float u;
        int expected;
    } cases[] = {
        {0, 1000.0f, 0}, {0, -1000.0f, 0}, {1, 180.5f, 1}, {1, 180.0f, 0},
        {1, -180.0f, 0}, {1, -180.5f, -1}, {1, 0.0f, 0},   {2, 181.0f, 1},
        {1, std::nanf(""), -1},  // a value that is no number is never within the limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        Link link;
        link.enforceLimits = c.enforce;
        EXPECT_EQ(link.CheckLimit(c.u), c.expected);
    }
}

// These setters return the code from the limit check, so 0 means the joint moved. From 8, adding 3
// gives 11 and is refused without marking the link dirty, while adding 2 lands exactly on the
// limit of 10 and is accepted.
TEST(LinkTest, CheckedSettersMoveOnlyWithinTheLimits) {
    Link link;
    link.enforceLimits = 1;
    link.lowerLimit = -10.0f;
    link.upperLimit = 10.0f;
    link.SetUserValue(8.0f);
    link.dirty = 0;

    EXPECT_EQ(link.AddUserValueChecked(3.0f), 1);
    EXPECT_FLOAT_EQ(link.GetUserValue(), 8.0f);
    EXPECT_EQ(link.dirty, 0);
    EXPECT_EQ(link.SetUserValueChecked(-11.0f), -1);
    EXPECT_FLOAT_EQ(link.GetUserValue(), 8.0f);

    EXPECT_EQ(link.AddUserValueChecked(2.0f), 0);
    EXPECT_FLOAT_EQ(link.GetUserValue(), 10.0f);
    EXPECT_EQ(link.SetUserValueChecked(-10.0f), 0);
    EXPECT_FLOAT_EQ(link.GetUserValue(), -10.0f);
}

TEST(LinkTest, DefaultsFollowTheJointTypeAndKeepTheLastReservedFloats) {
    Link link;
    EXPECT_TRUE(link.IsRevolute());
    EXPECT_EQ(link.dirty, 1);
    EXPECT_FLOAT_EQ(link.lowerLimit, -180.0f);
    EXPECT_FLOAT_EQ(link.upperLimit, 180.0f);

    // The type is changed before SetDefaults, which keeps it and picks the limits by it: −180 to
    // 180 for revolute, 0 to 1000 for prismatic.
    link.parameters.jointType = 0;
    link.offset = 4.0f;
    link.scale = 3.0f;
    link.velocityLimit = 1.0f;
    link.accelerationLimit = 1.0f;
    link.reserved[2] = 9.0f;
    link.reservedLast[1] = 8.0f;
    link.enforceLimits = 1;
    link.authority = 0.25f;
    link.SetDefaults();
    EXPECT_FALSE(link.IsRevolute());
    EXPECT_FLOAT_EQ(link.lowerLimit, 0.0f);
    EXPECT_FLOAT_EQ(link.upperLimit, 1000.0f);
    EXPECT_FLOAT_EQ(link.offset, 0.0f);
    EXPECT_FLOAT_EQ(link.scale, 1.0f);
    EXPECT_FLOAT_EQ(link.velocityLimit, 10.0f);
    EXPECT_FLOAT_EQ(link.accelerationLimit, 3.0f);
    EXPECT_FLOAT_EQ(link.reserved[2], 0.0f);
    EXPECT_FLOAT_EQ(link.reservedLast[1], 8.0f);
    EXPECT_EQ(link.enforceLimits, 0);
    EXPECT_FLOAT_EQ(link.authority, 1.0f);
}

// A link with every field away from its default.
Link SampleLink() {
    Link link;
    // Two different bytes, so a swapped byte order would show in the record.
    link.group = 0x0102;
    link.lowerLimit = -90.0f;
    link.upperLimit = 45.0f;
    link.offset = 1.5f;
    link.scale = -2.0f;
    link.velocityLimit = 20.0f;
    link.accelerationLimit = 4.0f;
    link.reserved[0] = 0.1f;
    link.reserved[1] = 0.2f;
    link.reserved[2] = 0.3f;
    link.reservedLast[0] = 0.4f;
    link.reservedLast[1] = 0.5f;
    link.enforceLimits = 1;
    link.authority = 0.75f;
    link.parameters.alpha = 90.0f;
    link.parameters.a = 3.0f;
    link.parameters.d = 4.0f;
    link.parameters.theta = -30.0f;
    link.parameters.jointType = 1;
    return link;
}

// Appends the joint parameters, which end a record. Angles are stored in radians; the product is
// formed in double and rounded to float once, so that the bytes can match exactly.
Bytes ParameterBytes(Bytes b) {
    const double k = platform::DegToRad;
    return b.Floats({float(90.0f * k), 3.0f, 4.0f, float(-30.0f * k)}).U8(1);
}

// Fixes the layout: a version byte, a 16-bit group, eleven floats, the enforce byte, the authority
// and then the joint parameters, 69 bytes in total. A change here makes stored records unreadable
// unless the version is raised with it.
TEST(LinkTest, RecordBytesAreExact) {
    Link link = SampleLink();
    platform::Archive out;
    link.Serialize(out);

    Bytes expected;
    expected.U8(3).U16(0x0102).Floats({-90.0f, 45.0f, 1.5f, -2.0f, 20.0f, 4.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    expected.U8(1).F32(0.75f);
    EXPECT_EQ(out.Bytes(), ParameterBytes(expected).b);
}

// Version 2 added the enforce byte and version 3 the authority; older records get 0 and 1 for
// them. A version 0 record still contains the floats, which must be read to reach the parameters
// behind them, but defaults then replace all except the last reserved pair.
TEST(LinkTest, EveryVersionReads) {
    struct Case {
        std::uint8_t version;
        bool hasEnforce, hasAuthority;
        bool defaultsApplied;
    } cases[] = {
        {0, false, false, true},
        {1, false, false, false},
        {2, true, false, false},
        {3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        Bytes b;
        b.U8(c.version).U16(7).Floats({-90.0f, 45.0f, 1.5f, -2.0f, 20.0f, 4.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
        if (c.hasEnforce) b.U8(1);
        if (c.hasAuthority) b.F32(0.75f);
        b = ParameterBytes(b);

        platform::Archive in(b.b);
        Link link;
        // Cleared so that the check below proves that reading marks the link dirty.
        link.dirty = 0;
        link.Serialize(in);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(link.group, 7);
        EXPECT_EQ(link.dirty, 1);
        // A small tolerance, because the angle has passed through radians and back in single
        // precision.
        EXPECT_NEAR(link.parameters.alpha, 90.0f, 1e-4);
        EXPECT_FLOAT_EQ(link.parameters.a, 3.0f);
        EXPECT_FLOAT_EQ(link.parameters.d, 4.0f);
        EXPECT_NEAR(link.parameters.theta, -30.0f, 1e-4);
        // The last reserved pair is read in every version and never reset.
        EXPECT_FLOAT_EQ(link.reservedLast[0], 0.4f);
        EXPECT_FLOAT_EQ(link.reservedLast[1], 0.5f);
        if (c.defaultsApplied) {
            EXPECT_FLOAT_EQ(link.lowerLimit, -180.0f);
            EXPECT_FLOAT_EQ(link.upperLimit, 180.0f);
            EXPECT_FLOAT_EQ(link.scale, 1.0f);
            EXPECT_FLOAT_EQ(link.reserved[0], 0.0f);
        } else {
            EXPECT_FLOAT_EQ(link.lowerLimit, -90.0f);
            EXPECT_FLOAT_EQ(link.upperLimit, 45.0f);
            EXPECT_FLOAT_EQ(link.offset, 1.5f);
            EXPECT_FLOAT_EQ(link.scale, -2.0f);
            EXPECT_FLOAT_EQ(link.velocityLimit, 20.0f);
            EXPECT_FLOAT_EQ(link.accelerationLimit, 4.0f);
            EXPECT_FLOAT_EQ(link.reserved[2], 0.3f);
        }
        EXPECT_EQ(link.enforceLimits, c.hasEnforce ? 1 : 0);
        EXPECT_FLOAT_EQ(link.authority, c.hasAuthority ? 0.75f : 1.0f);
    }
}

TEST(LinkTest, RoundTripAndTruncation) {
    Link link = SampleLink();
    platform::Archive out;
    link.Serialize(out);

    platform::Archive in(out.Bytes());
    Link back;
    back.Serialize(in);
    platform::Archive again;
    back.Serialize(again);
    // Comparing the second record with the first covers the stored fields at once, without naming
    // them.
    EXPECT_EQ(again.Bytes(), out.Bytes());

    // Every shortened record is refused rather than read past its end.
    for (std::size_t size = 0; size < out.Bytes().size(); ++size) {
        std::vector<std::uint8_t> cut(out.Bytes().begin(), out.Bytes().begin() + std::ptrdiff_t(size));
        platform::Archive shortIn(cut);
        Link l;
        EXPECT_THROW(l.Serialize(shortIn), platform::ArchiveError) << size;
    }
}

}  // namespace
