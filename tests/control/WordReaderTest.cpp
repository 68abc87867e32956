// Words, lines, number conversions, the name tables and the two value parsers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LanguageFixture.h"
#include "control/ModelViewTarget.h"

namespace {

// In these cases the first character settles the code: a digit, a minus or a point gives kNumber
// even for "-", ".x" and "7up", while a leading plus gives kWord. A kNumber code therefore does
// not promise that the whole word converts.
TEST(WordReader, ClassifiesWordsAndKeepsTheWordAtTheEnd) {
    struct Case {
        const char* word;
        int code;
    };
    const Case cases[] = {
        {"1e3", Language::kNumber}, {"-.5", Language::kNumber}, {"+5", Language::kWord},
        {"-", Language::kNumber},   {".x", Language::kNumber},  {"abc", Language::kWord},
        {"[loop]", Language::kWord}, {"7up", Language::kNumber},
    };
    // Four different separators follow each word, the last one included, so the final ReadToken
    // has to skip trailing blanks before it can report the end.
    std::string program;
    for (const Case& c : cases) program += std::string(c.word) + " \t\r\n";
    Language language;
    language.OpenProgramText(program);
    std::int32_t expectedCount = 0;
    for (const Case& c : cases) {
        std::string word;
        EXPECT_EQ(language.ReadToken(word), c.code) << c.word;
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(language.lastWord, c.word);
        expectedCount += static_cast<std::int32_t>(word.size());
    }
    // The count covers the characters of the words and none of the separators: 3+3+2+1+2+3+6+3 =
    // 23 here.
    EXPECT_EQ(language.charactersConsumed, expectedCount);
    // At the end of the text the caller's string is left as it was, so a loop must test the
    // returned code and not the word.
    std::string word = "kept";
    EXPECT_EQ(language.ReadToken(word), Language::kEndOfFile);
    EXPECT_EQ(word, "kept");
}

// After PushBack the next ReadToken delivers the same word and adds its length a second time: 5 +
// 5 for "alpha" and 4 for "beta" make 14. The counter is thus a tally of delivered characters, not
// a position in the text.
TEST(WordReader, PushedBackWordComesAgainAndCountsAgain) {
    Language language;
    language.OpenProgramText("alpha beta");
    std::string word;
    language.ReadToken(word);
    language.PushBack();
    EXPECT_EQ(language.ReadToken(word), Language::kWord);
    EXPECT_EQ(word, "alpha");
    language.ReadToken(word);
    EXPECT_EQ(word, "beta");
    EXPECT_EQ(language.charactersConsumed, 14);
}

// A word of exactly kMaxWordLength must come back whole, with no empty word after it. Three
// characters more and the surplus is not dropped: the first kMaxWordLength characters form one
// word and "bbb" is delivered as the next.
TEST(WordReader, LongWordsAreReadWholeUpToTheBufferAndCutBeyond) {
    const std::string exact(Language::kMaxWordLength, 'a');
    const std::string longer(Language::kMaxWordLength + 3, 'b');
    Language language;
    language.OpenProgramText(exact + " " + longer);
    std::string word;
    language.ReadToken(word);
    EXPECT_EQ(word, exact);
    language.ReadToken(word);
    EXPECT_EQ(word, std::string(Language::kMaxWordLength, 'b'));
    language.ReadToken(word);
    EXPECT_EQ(word, "bbb");
    EXPECT_EQ(language.ReadToken(word), Language::kEndOfFile);
}

// ReadToken leaves the line break after its word unread. That is why "note\nint" first yields an
// empty line and not "int", and why the blank after "note" still leads the text in " hello world".
// A carriage return before the line feed is removed.
TEST(LineReader, ReadsTheRestOfTheLine) {
    struct Case {
        const char* program;
        std::vector<std::string> lines;  // after the first word
        // The expected result of each ReadLine: 0 when a line break ended the line, 1 when the
        // text ran out. A last line without a break is still delivered together with the 1.
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"note hello world\nnext", {" hello world", "next"}, {0, 1}},
        {"note\nint", {"", "int"}, {0, 1}},
        {"note crlf\r\nnext line", {" crlf", "next line"}, {0, 1}},
        {"note", {""}, {1}},
    };
    for (const Case& c : cases) {
        Language language;
        language.OpenProgramText(c.program);
        std::string word;
        language.ReadToken(word);
        // ReadLine must not move the counter that ReadToken keeps, so the value after the first
        // word has to hold through the loop.
        const std::int32_t consumed = language.charactersConsumed;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // The preset shows that an empty line overwrites the string, unlike ReadToken, which
            // keeps it at the end of the text.
            std::string text = "old";
            EXPECT_EQ(language.ReadLine(text), c.codes[i]) << c.program;
            EXPECT_EQ(text, c.lines[i]) << c.program;
        }
        EXPECT_EQ(language.charactersConsumed, consumed) << c.program;
    }
}

// Both conversions use the longest leading part that fits their type and give 0 if there is none.
// ToInt stops at the "e" of "1e3" and returns 1 where ToFloat returns 1000. Integers out of range
// stop at the limits of 32 bits, but "1e60", too large for a float, becomes 0 and not infinity.
// "+5" converts to 5 although ReadToken calls it a word.
TEST(Numbers, LeadingNumberOfTheWord) {
    struct Case {
        const char* word;
        std::int32_t asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"42", 42, 42.0f},          {"-3", -3, -3.0f},         {"5.7", 5, 5.7f},
        {"1e3", 1, 1000.0f},        {"-.5", 0, -0.5f},         {"-", 0, 0.0f},
        {".x", 0, 0.0f},            {"abc", 0, 0.0f},          {"+5", 5, 5.0f},
        {"12abc", 12, 12.0f},       {"", 0, 0.0f},             {"99999999999", 2147483647, 99999999999.0f},
        {"-99999999999", -2147483647 - 1, -99999999999.0f},   {"1e60", 1, 0.0f},
        {"-inf", 0, 0.0f},          {"nan", 0, 0.0f},          {"--5", 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Language::ToInt(c.word), c.asInt) << c.word;
        EXPECT_FLOAT_EQ(Language::ToFloat(c.word), c.asFloat) << c.word;
    }
}

// One name may stand in several tables, and the lookup order decides, not the order of definition.
// "n" is found as an int ahead of the view, and "f" as a label although the float was defined
// first.
TEST_F(LanguageTest, LookupOrderHidesLaterTables) {
    Language& l = language();
    l.RegisterBuiltins();
    l.DefineInt("n", 3);
    l.DefineView("n", std::make_unique<ViewSpecification>());
    l.DefineFloat("f", 1.5f);
    l.DefineLabel("f", 12);
    void* address = nullptr;
    EXPECT_EQ(l.LookupKind("n", &address), kSymbolInt);
    EXPECT_EQ(*static_cast<std::int32_t*>(address), 3);
    EXPECT_EQ(l.LookupKind("f"), kSymbolLabel);
    // For settings the address is that of the document's own field and not of a copy, so a write
    // through it changes the robot directly.
    EXPECT_EQ(l.LookupKind("sPosInt", &address), kSymbolIntSetting);
    EXPECT_EQ(address, &doc.robot.positionInterpolation);
    EXPECT_EQ(l.LookupKind("sViaSpacing", &address), kSymbolFloatSetting);
    EXPECT_EQ(address, &doc.robot.trajectory.cartesianSpacing);
    EXPECT_EQ(l.LookupKind("sWorking", &address), kSymbolTransformSetting);
    EXPECT_EQ(address, &doc.robot.workingFrame);
    // Names are case sensitive: this differs from "sPosInt" in nothing but its capitals.
    EXPECT_EQ(l.LookupKind("Sposint"), kSymbolUndefined);
}

TEST_F(LanguageTest, TypedGettersReportMissingNames) {
    struct Case {
        const char* prefix;
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // getters with different value types fit one table.
        bool (*get)(Language&);
    };
    const Case cases[] = {
        {"Label: ", [](Language& l) { std::int32_t v = 0; return l.GetLabel("x", v); }},
        {"int: ", [](Language& l) { std::int32_t v = 0; return l.GetInt("x", v); }},
        {"float: ", [](Language& l) { float v = 0; return l.GetFloat("x", v); }},
        {"joints: ", [](Language& l) { FloatArray v; return l.GetJointSet("x", v); }},
        {"peripheral: ", [](Language& l) { FloatArray v; return l.GetPeripheralSet("x", v); }},
        {"transform: ", [](Language& l) { Transform v; return l.GetTransform("x", v); }},
        {"state: ", [](Language& l) { StateNames v; return l.GetState("x", v); }},
        {"state: ", [](Language& l) { ViewSpecification v; return l.GetView("x", v); }},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        // The flag is cleared for each case, so the 1 expected below must come from this getter
        // and not from the one before it. The boxes are emptied for the same reason.
        language().errorFlag = 0;
        EXPECT_FALSE(c.get(language()));
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, std::string(c.prefix) + "x");
        EXPECT_EQ(host.boxes[0].caption, "Undefined Variable");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
        EXPECT_EQ(language().errorFlag, 1);
    }
}

// RegisterBuiltins can run again on a used Language. It puts the position and orientation forms,
// the constants, errorFlag and pushBack back to their start values, while sMarkMode and
// sInterpScale, set before the first call, survive both calls.
TEST_F(LanguageTest, BuiltinsResetOnlyTheirValues) {
    Language& l = language();
    l.sMarkMode = 4;
    l.sInterpScale = 2.5f;
    l.RegisterBuiltins();
    l.sPosSpec = 3;
    l.cJoint = 9;
    l.errorFlag = 1;
    l.pushBack = 1;
    l.RegisterBuiltins();
    EXPECT_EQ(l.sPosSpec, 1);
    EXPECT_EQ(l.sOriSpec, 10);
    EXPECT_EQ(l.cJoint, 0);
    EXPECT_EQ(l.cAngleAxis, 11);
    EXPECT_EQ(l.sMarkMode, 4);
    EXPECT_FLOAT_EQ(l.sInterpScale, 2.5f);
    EXPECT_EQ(l.errorFlag, 0);
    EXPECT_EQ(l.pushBack, 0);
}

// Form 1 takes x, y, z as they stand. Form 2 takes radius, angle in degrees and height: "10 90 5"
// gives (0, 10, 5). Form 3 takes a radius and two angles, one of them measured from the z axis:
// "10 90 90" gives (0, 10, 0). An unlisted form such as 7 is read like form 1.
TEST_F(LanguageTest, TransformPositionFollowsThePositionForm) {
    struct Case {
        std::int32_t posSpec;
        const char* numbers;
        Vector position;
        Vector angles;
    };
    const Case cases[] = {
        {1, "1 2 3 10 20 30", Vector(1, 2, 3), Vector(10, 20, 30)},
        {2, "10 90 5 0 0 0", Vector(0, 10, 5), Vector(0, 0, 0)},
        {3, "10 90 90 0 0 0", Vector(0, 10, 0), Vector(0, 0, 0)},
        {7, "4 5 6 0 0 45", Vector(4, 5, 6), Vector(0, 0, 45)},
    };
    for (const Case& c : cases) {
        Language& l = language();
        // This has to come before the form is set, since it resets sPosSpec to 1.
        l.RegisterBuiltins();
        l.sPosSpec = c.posSpec;
        l.OpenProgramText(c.numbers);
        Transform t;
        ASSERT_EQ(l.ParseTransform(t), 0) << c.numbers;
        Vector p, r;
        t.GetPosition(p);
        t.GetFixedAngles(r);
        EXPECT_NEAR(p.x, c.position.x, 1e-4f) << c.numbers;
        EXPECT_NEAR(p.y, c.position.y, 1e-4f) << c.numbers;
        EXPECT_NEAR(p.z, c.position.z, 1e-4f) << c.numbers;
        // The angles are recovered from the rotation matrix, which costs more precision than the
        // position, hence the wider tolerance.
        EXPECT_NEAR(r.x, c.angles.x, 1e-3f) << c.numbers;
        EXPECT_NEAR(r.y, c.angles.y, 1e-3f) << c.numbers;
        EXPECT_NEAR(r.z, c.angles.z, 1e-3f) << c.numbers;
    }
}

// Both parsers return 1, show one warning and write nothing to their target, even after five good
// numbers. The offending word is used up: after "1 2 x 4" the next read gives "4". A caller that
// goes on after an error therefore resumes behind the bad word, in the middle of the old values.
TEST_F(LanguageTest, ShortTransformAndViewLeaveTheTargetAlone) {
    struct Case {
        const char* numbers;
        bool view;
        const char* message;
        const char* nextWord;  // the word after the offending one
    };
    const Case cases[] = {
        {"1 2 3 4 5 x after", false, "Need 6 numbers for a transform!", "after"},
        {"1 2 3 4 5", false, "Need 6 numbers for a transform!", nullptr},
        {"1 2 x 4 5 6 640 480", true, "View Specification Syntax Error.", "4"},
        {"1 2 3", true, "View Specification Syntax Error.", nullptr},
    };
    for (const Case& c : cases) {
        host.boxes.clear();
        Language& l = language();
        l.OpenProgramText(c.numbers);
        // The 30 degrees here and the zoom of 7 below are marks that a partly filled target would
        // lose.
        Transform t(0, 0, 30);
        ViewSpecification v;
        v.zoom = 7.0f;
        const int result = c.view ? l.ParseViewSpecification(v) : l.ParseTransform(t);
        EXPECT_EQ(result, 1) << c.numbers;
        ASSERT_EQ(host.boxes.size(), 1u) << c.numbers;
        EXPECT_EQ(host.boxes[0].text, c.message);
        EXPECT_EQ(host.boxes[0].caption, "Syntax Error");
        EXPECT_EQ(host.boxes[0].icon, platform::Icon::Warning);
        Vector r;
        t.GetFixedAngles(r);
        EXPECT_NEAR(r.z, 30.0f, 1e-4f);
        EXPECT_FLOAT_EQ(v.zoom, 7.0f);
        std::string word;
        if (c.nextWord != nullptr) {
            l.ReadToken(word);
            EXPECT_EQ(word, c.nextWord);
        } else {
            EXPECT_EQ(l.ReadToken(word), Language::kEndOfFile);
        }
    }
}

// The order is three angles, zoom, pan x and y, then reference width and height. The two sizes are
// whole numbers and lose their fraction, so 480.9 becomes 480.
TEST_F(LanguageTest, ViewSpecificationReadsEightValues) {
    Language& l = language();
    l.OpenProgramText("10 20 30 1.5 -4 8 640 480.9");
    ViewSpecification v;
    ASSERT_EQ(l.ParseViewSpecification(v), 0);
    EXPECT_FLOAT_EQ(v.angles.x, 10.0f);
    EXPECT_FLOAT_EQ(v.angles.y, 20.0f);
    EXPECT_FLOAT_EQ(v.angles.z, 30.0f);
    EXPECT_FLOAT_EQ(v.zoom, 1.5f);
    EXPECT_FLOAT_EQ(v.pan.x, -4.0f);
    EXPECT_FLOAT_EQ(v.pan.y, 8.0f);
    EXPECT_EQ(v.referenceWidth, 640);
    EXPECT_EQ(v.referenceHeight, 480);
}

}  // namespace

namespace {

// Stands in for a window of 800 by 300 and keeps what is set on it, so the effect of
// ApplyViewSpecification can be read back.
class FakeModelView : public ModelViewTarget {
public:
    int width = 800;
    int height = 300;
    Vector angles;
    Vector2D pan;
    // No case expects a negative zoom from a calculation, so -1 means that SetZoom was not called.
    float zoom = -1.0f;
    void GetClientSize(int& w, int& h) const override {
        w = width;
        h = height;
    }
    void SetViewAngles(const Vector& a) override { angles = a; }
    void SetPan(const Vector2D& p) override { pan = p; }
    void SetZoom(float z) override { zoom = z; }
};

// The zoom is multiplied by the smaller of view width / reference width and view height /
// reference height, so the referenced area still fits the window. A reference size of 0 would
// divide by zero; the zoom is then left alone, but angles and pan are still applied.
TEST(ViewSpecificationApply, ZoomScalesToTheSmallerRatio) {
    struct Case {
        int referenceWidth, referenceHeight;
        float zoom;
        float expected;  // -1: the view keeps its zoom
    };
    const Case cases[] = {
        {400, 300, 2.0f, 2.0f},   // min(2.0, 1.0) * 2.0
        {1600, 150, 1.0f, 0.5f},  // min(0.5, 2.0)
        {800, 300, 0.75f, 0.75f},
        {0, 300, 2.0f, -1.0f},
        {400, 0, 2.0f, -1.0f},
    };
    for (const Case& c : cases) {
        FakeModelView view;
        Language language;
        language.activeModelView = [&view]() -> ModelViewTarget* { return &view; };
        ViewSpecification spec;
        spec.angles = Vector(10, 20, 30);
        spec.pan = Vector2D(3, -4);
        spec.zoom = c.zoom;
        spec.referenceWidth = c.referenceWidth;
        spec.referenceHeight = c.referenceHeight;
        language.ApplyViewSpecification(spec);
        EXPECT_FLOAT_EQ(view.zoom, c.expected) << c.referenceWidth << "x" << c.referenceHeight;
        EXPECT_FLOAT_EQ(view.angles.y, 20.0f);
        EXPECT_FLOAT_EQ(view.pan.y, -4.0f);
    }
    // No expectation follows: getting through the call with activeModelView unset is the whole
    // check.
    Language headless;
    headless.ApplyViewSpecification(ViewSpecification());  // no view: nothing happens
}

}  // namespace
