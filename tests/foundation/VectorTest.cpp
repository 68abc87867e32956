/*
 * Checks two float vector types by running operations on small operands and comparing the results
 * with values worked out by hand. Vector results go mostly through Near, whose tolerance is zero
 * wherever the arithmetic is exact in float. Text output is captured through a temporary file,
 * once in the current locale and again under a comma-decimal one if available. The archive test
 * compares the written bytes with a fixed layout, then reads that same layout back, so writer and
 * reader cannot drift together unnoticed.
 */
#include "foundation/Vector.h"
#include "foundation/Vector2D.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

::testing::AssertionResult Near(const Vector& v, const Vector& e, float tol) {
    // A NaN component makes its comparison false and so fails even with a wide tolerance; this is
    // how a division by a zero length would show up.
    if (std::fabs(v.x - e.x) <= tol && std::fabs(v.y - e.y) <= tol && std::fabs(v.z - e.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ") vs (" << e.x << ", "
                                         << e.y << ", " << e.z << ")";
}

template <class T>
std::string DumpText(const T& value) {
    // Dump needs a FILE*, so the text takes a detour through a file that vanishes when closed. The
    // rewind is required between writing and reading one stream.
    std::FILE* f = std::tmpfile();
    if (!f) return "<no temporary file>";
    value.Dump(f);
    std::rewind(f);
    std::string text;
    // ch is an int so that EOF stays distinct from a 0xFF byte.
    for (int ch; (ch = std::fgetc(f)) != EOF;) text.push_back(char(ch));
    std::fclose(f);
    return text;
}

// Switches the process to a comma-decimal locale while it lives, when the machine has one.
class CommaLocale {
public:
    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        // Copied at once, because a later setlocale call may overwrite the string it returned.
        saved_ = old ? old : "C";
        // Locale names differ between systems. A failed setlocale changes nothing, so the loop
        // simply tries the next name.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name)) {
                active_ = true;
                break;
            }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace

TEST(VectorArithmetic, LengthNormalizeAndCross) {
    EXPECT_EQ(Vector(3, 4, 0).Length(), 5.0f);
    EXPECT_EQ(Vector().Length(), 0.0f);

    // A zero vector has no direction; Normalize must leave it zero.
    Vector zero;
    zero.Normalize();
    EXPECT_TRUE(Near(zero, Vector(0, 0, 0), 0));
    Vector v(0, 3, 4);
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector(0, 0.6f, 0.8f), 1e-7f));

    Vector c;
    c.Cross(Vector(1, 0, 0), Vector(0, 1, 0));
    EXPECT_TRUE(Near(c, Vector(0, 0, 1), 0));
    // The raw cross product is (0, -6, 0), scaled to length 1.
    c.UnitCross(Vector(2, 0, 0), Vector(0, 0, 3));
    EXPECT_TRUE(Near(c, Vector(0, -1, 0), 0));
    // Parallel operands give a zero product, which must stay zero.
    c.UnitCross(Vector(1, 2, 3), Vector(-2, -4, -6));
    EXPECT_TRUE(Near(c, Vector(0, 0, 0), 0));

    // An operand may be the target itself.
    Vector a(1, 2, 3);
    // Storing x before y is computed would spoil the result: y would become 3*4 - (-3)*6 = 30
    // instead of 3*4 - 1*6 = 6.
    a.Cross(a, Vector(4, 5, 6));
    EXPECT_TRUE(Near(a, Vector(-3, 6, -3), 0));
    Vector b(4, 5, 6);
    b.Cross(Vector(1, 2, 3), b);
    EXPECT_TRUE(Near(b, Vector(-3, 6, -3), 0));
}

TEST(VectorArithmetic, InPlaceOperationsAndDistances) {
    Vector v(1, 2, 3);
    // (1, 2, 3) becomes (2, 3, 4), then (2, 0, 4), then (4, 0, 8).
    v.Add(Vector(1, 1, 1));
    v.Subtract(Vector(0, 3, 0));
    v.Scale(2);
    EXPECT_TRUE(Near(v, Vector(4, 0, 8), 0));
    EXPECT_EQ(v.Dot(Vector(1, 5, 0.5f)), 8.0f);
    Vector copy;
    copy.CopyFrom(v);
    EXPECT_TRUE(Near(copy, v, 0));
    EXPECT_EQ(Vector(1, 1, 1).Distance(Vector(4, 5, 1)), 5.0f);

    const Vector a(1, 0, 0), b(3, 0, 0);
    // The result is a signed distance from the first argument towards the second, not a fraction
    // of the segment: the segment is 2 long, yet its midpoint gives 1.
    EXPECT_EQ(Vector(2, 7, 0).ProjectOnLine(a, b), 1.0f);
    EXPECT_EQ(Vector(-1, 7, 0).ProjectOnLine(a, b), -2.0f);  // behind a, seen from b
    EXPECT_EQ(Vector(-1, 7, 0).ProjectOnLine(b, a), 4.0f);
}

TEST(VectorArithmetic, ToSpherical) {
    const struct {
        Vector v;
        // Holds length, azimuth in the xy plane and angle from the +z axis, the angles in degrees.
        // The -0.0f row matters because a plain atan2 would answer -180 there.
        Vector expected;
    } cases[] = {
        {Vector(0, 0, -2), Vector(2, 0, 180)},
        {Vector(0, 0, 0), Vector(0, 0, 0)},
        {Vector(0, 0, 5), Vector(5, 0, 0)},
        {Vector(1, 1, 0), Vector(std::sqrt(2.0f), 45, 90)},
        {Vector(0, -3, 3), Vector(std::sqrt(18.0f), -90, 45)},
        {Vector(-1, -0.0f, 0), Vector(1, 180, 90)},  // azimuth in (−180°, 180°]
        {Vector(-1, 0, -1), Vector(std::sqrt(2.0f), 180, 135)},
        {Vector(5e-7f, -5e-7f, -1), Vector(1, 0, 180)},  // on the z axis within 1e-6
    };
    for (const auto& c : cases) {
        // Starts at values that no case expects, so a component left unwritten is noticed.
        Vector out(9, 9, 9);
        c.v.ToSpherical(out);
        EXPECT_TRUE(Near(out, c.expected, 1e-5f)) << c.v.x << " " << c.v.y << " " << c.v.z;
    }
    // Writing the length into x before reading it would turn the azimuth from 90 into 45.
    Vector self(0, 2, 0);
    self.ToSpherical(self);
    EXPECT_TRUE(Near(self, Vector(2, 90, 90), 1e-5f));
}

TEST(VectorText, DumpFormatsWithSixDecimalsInAnyLocale) {
    const std::string vectorLine = "   Vector::   1.000000   2.000000   3.000000\n";
    const std::string pointLine = "   Vector2D::   -0.500000   1234.562500 \n";
    EXPECT_EQ(DumpText(Vector(1, 2, 3)), vectorLine);
    // Both numbers are exact in binary, so the six decimals involve no rounding.
    EXPECT_EQ(DumpText(Vector2D(-0.5f, 1234.5625f)), pointLine);

    CommaLocale comma;
    // The skip leaves the test here, after the checks in the current locale have run; the
    // destructor still restores the locale.
    if (!comma.active()) GTEST_SKIP() << "no comma-decimal locale on this machine";
    EXPECT_EQ(DumpText(Vector(1, 2, 3)), vectorLine);
    EXPECT_EQ(DumpText(Vector2D(-0.5f, 1234.5625f)), pointLine);
}

TEST(Vector2DArithmetic, InPlaceOperations) {
    Vector2D p(3, -4);
    // (3, -4) becomes (2, -5), then (-1, 2.5).
    p.Subtract(Vector2D(1, 1));
    p.Scale(-0.5f);
    EXPECT_EQ(p.x, -1.0f);
    EXPECT_EQ(p.y, 2.5f);
    Vector2D q;
    q.CopyFrom(p);
    EXPECT_EQ(q.x, -1.0f);
    EXPECT_EQ(q.y, 2.5f);
}

TEST(VectorArchive, FloatsInOrderAndBack) {
    Vector v(1, 2, -3);
    platform::Archive out;
    out.Embedded(v);
    Vector2D p(0.5f, 0);
    out.Embedded(p);
    // Four bytes per float, low byte first, with no header or padding: twelve bytes for v, then
    // eight for p.
    const Bytes expected = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0xC0,
                            0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(out.Bytes(), expected);

    platform::Archive in(expected);
    Vector v2;
    Vector2D p2;
    in.Embedded(v2);
    in.Embedded(p2);
    EXPECT_TRUE(Near(v2, v, 0));
    EXPECT_EQ(p2.x, 0.5f);
    EXPECT_EQ(p2.y, 0.0f);

    // Eleven bytes end one short of z, so the read must throw rather than deliver a partial float.
    platform::Archive shortIn(Bytes(expected.begin(), expected.begin() + 11));
    EXPECT_THROW(shortIn.Embedded(v2), platform::ArchiveError);
}
