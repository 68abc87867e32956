/*
 * Checks that new cubic, quartic and quintic curves start with zero coefficients, are registered
 * by name, and add nothing to an archive.
 */
#include "foundation/CubicCurve.h"
#include "foundation/QuarticCurve.h"
#include "foundation/QuinticCurve.h"

#include <gtest/gtest.h>

template <class T>
void ExpectZeroRegisteredAndSilent(const char* name, std::size_t n) {
    T curve;
    // The count is the degree plus one, 4 for a cubic; a wrong size ends the check here.
    ASSERT_EQ(curve.coefficients.size(), n);
    for (float c : curve.coefficients) EXPECT_EQ(c, 0.0f);
    const platform::ClassInfo* info = platform::ClassRegistry::Find(name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->schema, 0);
    platform::Archive ar;
    ar.Embedded(curve);
    EXPECT_TRUE(ar.Bytes().empty());
}

TEST(Curves, ZeroWhenMadeRegisteredAndWriteNothing) {
    ExpectZeroRegisteredAndSilent<CubicCurve>("CubicCurve", 4);
    ExpectZeroRegisteredAndSilent<QuarticCurve>("QuarticCurve", 5);
    ExpectZeroRegisteredAndSilent<QuinticCurve>("QuinticCurve", 6);
}
