/*
 * Tests number formatting, whole-text parsing and scanning through three shared check functions.
 * They run first under the locale the process already has, then under a comma-decimal one set up
 * by the CommaLocale fixture, so both runs must give the same results from the same tables. The
 * fixture restores the saved locale afterwards, because setlocale acts on the whole process.
 */
#include "platform/NumberText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

void CheckFormats() {
    struct Case {
        const char* fmt;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"%f", 2.5, "2.500000"},
        {"%f", -0.25, "-0.250000"},
        {"%.3f", 3.14159, "3.142"},
        {"%8.2f", 1.5, "    1.50"},
        {"%-8.1f|", 1.5, "1.5     |"},
        {"%g", 1234567.0, "1.23457e+06"},
        {"%g", 0.5, "0.5"},
        {"%.15g", 0.1, "0.1"},
        {"%e", 1.5, "1.500000e+00"},
        {"%4.2f MB", 8.2368, "8.24 MB"},
        {"%3.0f k", 12.6, " 13 k"},
        {"   Vector::   %f   ", 1.0, "   Vector::   1.000000   "},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.fmt, c.value), c.expected) << c.fmt;
    EXPECT_EQ(Format("%d x %d", 2400, -1200), "2400 x -1200");
    EXPECT_EQ(Format("%s%03d.bmp", "base", 7), "base007.bmp");
    EXPECT_EQ(Format("%d%%", 50), "50%");
    // Longer than the first attempt's buffer.
    const std::string wide = Format("%400.2f|", 1.25);
    // The number is padded on the left to 400 characters and the bar makes 401. The tail from
    // index 394 is therefore seven characters: two spaces, 1.25 and the bar.
    ASSERT_EQ(wide.size(), 401u);
    EXPECT_EQ(wide.substr(394), "  1.25|");
}

void CheckParsers() {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},
        {"  -2.25e1 \r\n", true, -22.5},
        {"+3", true, 3.0},
        {".5", true, 0.5},
        {"0", true, 0.0},
        {"1,5", false, 0},
        {"1.5x", false, 0},
        {"1.5 2", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"+-1", false, 0},
        {"abc", false, 0},
        {"1e999", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"nan", false, 0},
    };
    for (const Case& c : cases) {
        // Starting at 99 shows that a refused text leaves the output untouched; a parser that
        // wrote 0 on failure would be caught.
        double d = 99.0;
        EXPECT_EQ(ParseDouble(c.text, d), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(d, c.ok ? c.value : 99.0) << '"' << c.text << '"';
        float f = 99.0f;
        EXPECT_EQ(ParseFloat(c.text, f), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : 99.0f) << '"' << c.text << '"';
    }
    float f = 0;
    EXPECT_TRUE(ParseFloat("0.1", f));
    // The accepted values in the table are exact in a float, but 0.1 is not, so this also checks
    // the rounding.
    EXPECT_EQ(f, 0.1f);

    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    // 2147483647 is the largest 32-bit int, and one more must be refused rather than wrapped or
    // clamped. Only plain decimal digits count, so 0x10 fails as a whole instead of giving 0.
    const IntCase ints[] = {
        {"42", true, 42},          {" -7 ", true, -7},        {"+8", true, 8},
        {"2147483647", true, 2147483647},                      {"2147483648", false, 0},
        {"4.2", false, 0},         {"1,000", false, 0},       {"", false, 0},
        {"0x10", false, 0},
    };
    for (const IntCase& c : ints) {
        int v = 99;
        EXPECT_EQ(ParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 99) << '"' << c.text << '"';
    }
}

void CheckScans() {
    float a = 0, b = 0, c = 0;
    EXPECT_EQ(Scan("1.5 -2.25\t3e2 and the rest of the line", "%f %f %f", &a, &b, &c), 3);
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(b, -2.25f);
    EXPECT_EQ(c, 300.0f);

    double x = 0, y = 7;
    // The first conversion takes 1 and stops at the comma, where the second finds no number. The
    // count is thus 1 and y keeps its 7. A scan that followed a comma locale would read 1.5 and
    // then 2.
    EXPECT_EQ(Scan("1,5 2", "%lf %lf", &x, &y), 1) << "a comma ends the number";
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 7.0);

    int id = 0;
    float px = 0, py = 0, pz = 0;
    EXPECT_EQ(Scan("12 0.5 1.25 -3.75\r", "%d %f %f %f", &id, &px, &py, &pz), 4);
    EXPECT_EQ(id, 12);
    EXPECT_EQ(pz, -3.75f);

    EXPECT_EQ(Scan("words", "%d", &id), 0);
    // Input that ends before the first conversion gives EOF, while text that does not match, as
    // above, gives 0.
    EXPECT_EQ(Scan("", "%d", &id), EOF);
}

}  // namespace

TEST(NumberText, FormatsWithADecimalPoint) { CheckFormats(); }

TEST(NumberText, ParsesWholeTextsOnly) { CheckParsers(); }

TEST(NumberText, ScansTheNumbersAndIgnoresTheRestOfTheLine) { CheckScans(); }

// Users may run a comma-decimal locale: nothing above may change under it.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null locale only queries the current name. It is copied into a string because the next
        // setlocale call may overwrite the returned buffer.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the locale does not use a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(CommaLocale, FormatsParsesAndScansAsInTheCLocale) {
    CheckFormats();
    CheckParsers();
    CheckScans();
}

TEST_F(CommaLocale, ScopeSwitchesTheThreadToTheCLocaleAndBack) {
    {
        CLocaleScope scope;
        // Without the scope, strtod would expect a comma here, stop at the point and return 1.
        EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
    }
    EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
}
