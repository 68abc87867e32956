/*
 * Checks the exchange between dialog text and numbers in both directions. Values are formatted to
 * text, and typed text is read back into variables through a FieldExchange that remembers a
 * failure. After the first bad field it shows one prompt, and later reads leave their variables
 * alone. Callers can thus read all fields in a row and ask Ok() once at the end.
 */
#include "dialogs/FieldExchange.h"

#include <gtest/gtest.h>

#include "platform/RecordingHost.h"

// Beyond six digits a float is rounded and switches to exponent form: 1234567 becomes 1.23457e+06,
// so showing and rereading a value can change it.
TEST(FieldExchange, ShowsSixAndFifteenSignificantDigits) {
    EXPECT_EQ(FieldExchange::FloatText(1.0f), "1");
    EXPECT_EQ(FieldExchange::FloatText(3.14159265f), "3.14159");
    EXPECT_EQ(FieldExchange::FloatText(-0.5f), "-0.5");
    EXPECT_EQ(FieldExchange::FloatText(1234567.0f), "1.23457e+06");
    EXPECT_EQ(FieldExchange::DoubleText(3.14159265358979), "3.14159265358979");
    EXPECT_EQ(FieldExchange::IntText(-42), "-42");
}

TEST(FieldExchange, PromptsExactlyAndStopsAtTheFirstFailure) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Blanks around the number and a plus sign are accepted; trailing letters, "nan" and "inf" are
    // not.
    const Case cases[] = {{"2.5", true}, {" 7 ", true}, {"+1e2", true}, {"", false},
                          {"abc", false}, {"1.5x", false}, {"nan", false}, {"inf", false}};
    for (const Case& c : cases) {
        // The host is declared before the scope that refers to it and so outlives it. Both are new
        // for each case, as is the FieldExchange, because its failure would carry over.
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        FieldExchange dx;
        float first = 9.0f, second = 9.0f;
        dx.ReadFloat(c.text, first);
        dx.ReadFloat("4", second);
        EXPECT_EQ(dx.Ok(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_TRUE(host.boxes.empty());
            EXPECT_EQ(second, 4.0f);
        } else {
            ASSERT_EQ(host.boxes.size(), 1u) << c.text;
            EXPECT_EQ(host.boxes[0].text, "Please enter a number.");
            EXPECT_EQ(first, 9.0f);
            EXPECT_EQ(second, 9.0f) << "a field after the failing one keeps its value";
        }
    }
}

// The text is checked before the range, so "x" in a ranged field gets the plain integer prompt.
// The limits belong to the range: 10 passes, 11 does not. "1.5" is refused and not cut to 1, and
// "1e400" is refused because it overflows a double.
TEST(FieldExchange, IntegerAndRangePrompts) {
    struct Case {
        int kind;  // 0 int, 1 int range 1..10, 2 float range 0..1.5, 3 double
        const char* text;
        const char* prompt;  // null: accepted
    };
    const Case cases[] = {
        {0, "12", nullptr},
        {0, "1.5", "Please enter an integer."},
        {1, "11", "Please enter an integer between 1 and 10."},
        {1, "x", "Please enter an integer."},
        {1, "10", nullptr},
        {2, "2", "Please enter a number between 0 and 1.5."},
        {2, "0.25", nullptr},
        {3, "1e400", "Please enter a number."},
        {3, "0.1", nullptr},
    };
    for (const Case& c : cases) {
        platform::RecordingHost host;
        platform::ScopedHost scope(host);
        FieldExchange dx;
        int i = 0;
        float f = 0.0f;
        double d = 0.0;
        switch (c.kind) {
            case 0: dx.ReadInt(c.text, i); break;
            case 1: dx.ReadInt(c.text, i, 1, 10); break;
            case 2: dx.ReadFloat(c.text, f, 0.0f, 1.5f); break;
            default: dx.ReadDouble(c.text, d); break;
        }
        if (c.prompt == nullptr) {
            EXPECT_TRUE(dx.Ok()) << c.text;
            EXPECT_TRUE(host.boxes.empty());
        } else {
            EXPECT_FALSE(dx.Ok()) << c.text;
            ASSERT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes[0].text, c.prompt);
            EXPECT_EQ(i, 0);
            EXPECT_EQ(f, 0.0f);
        }
    }
}
