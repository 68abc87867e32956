// The system-parameters sheet's two ends without a window: what the pages
// are filled with, what confirming writes back and in which order the
// outside world hears of it, and the pages' field tables.
#include "dialogs/SystemParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CKovDoc.h"
#include "document/DocumentViews.h"
#include "platform/RecordingHost.h"

namespace {

// Puts every call into one list, so a test can compare the order across different setters with a
// single expectation. The entries carry no arguments except for the bars, so the other values are
// kept in fields of their own.
struct LoggingTarget : SystemParametersTarget {
    std::vector<std::string> calls;
    std::uint8_t renderMode = 0, labelAxes = 0;
    // Starts at a value neither setting uses, so an auto-open that was never sent cannot pass for
    // 0 or 1.
    int autoOpen = -1;
    void SetRenderMode(std::uint8_t mode) override {
        renderMode = mode;
        calls.push_back("render");
    }
    void SetAutoOpen(int value) override {
        autoOpen = value;
        calls.push_back("auto-open");
    }
    void SetLabelAxes(std::uint8_t value) override {
        labelAxes = value;
        calls.push_back("label");
    }
    // The three digits stand for main, draw and status in that order: main shown with the other
    // two hidden gives "bars 100".
    void ShowBars(bool main, bool draw, bool status) override {
        calls.push_back(std::string("bars ") + (main ? "1" : "0") + (draw ? "1" : "0") + (status ? "1" : "0"));
    }
    void RepaintView() override { calls.push_back("repaint"); }
};

// Counts redraws and ignores the sender and hint, so it shows that a view was told but not why.
struct CountingView : DocumentView {
    int updates = 0;
    void OnUpdate(DocumentView*, int, void*) override { ++updates; }
    bool IsModelView() const override { return true; }
    void SetViewAngles(const Vector&) override {}
};

// Member order matters: the host is installed before the document is constructed and stays
// installed until after it is destroyed. If the new document cannot be set up, the fatal assertion
// in SetUp keeps the test body from running.
class SystemParametersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.OnNewDocument()); }
    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    CKovDoc doc;
    LoggingTarget target;
};

TEST_F(SystemParametersTest, FillTakesTheBitsCountsAndSettingsAsThePagesShowThem) {
    // 0xF6 is 1111 0110 in binary: bit 0, position, is clear and bit 1, orientation, is set. The
    // higher bits are set as well and must not leak into either field.
    doc.robot.stoppingConditions = 0xF6;  // bit 1 only of the two
    // 0x05 is 0101 in binary: bit 0 gives compress 1, bit 1 gives expand 0, and bit 2 belongs to
    // neither.
    doc.robot.trajectory.flags = 0x05;    // bit 0 only of the two
    doc.robot.lastIterationCount = 7;
    doc.robot.iterationLimit = 123;
    doc.preferences.autoScaleOnRotation = 0;
    doc.preferences.presetSide = Vector(1, 2, 3);
    ViewSettings view;
    view.renderMode = 2;
    view.labelAxes = 1;
    view.currentAngles = Vector(7, 8, 9);
    ShellSettings shell;
    shell.autoOpen = 1;
    shell.drawToolBar = true;
    shell.statusBar = false;

    const SystemParameters f = FillSystemParameters(doc, view, shell);
    EXPECT_EQ(f.stopOnPosition, 0);
    EXPECT_EQ(f.stopOnOrientation, 1);
    EXPECT_EQ(f.compressTime, 1);
    EXPECT_EQ(f.expandTime, 0);
    // The page shows the stored count plus one, so 7 appears as 8.
    EXPECT_FLOAT_EQ(f.lastIterations, 8.0f);
    EXPECT_FLOAT_EQ(f.iterationLimit, 123.0f);
    EXPECT_EQ(f.autoScale, SystemParameters::kAutoScaleWhenDirected);
    EXPECT_EQ(f.graphicsMode, 2);
    EXPECT_EQ(f.labelAxes, 1);
    EXPECT_EQ(f.autoOpen, 1);
    EXPECT_EQ(f.mainToolbar, 1);
    EXPECT_EQ(f.drawToolbar, 1);
    EXPECT_EQ(f.statusBar, 0);
    // The angle arrays have one row per view direction: row 2 is the side preset from the
    // document, row 4 the current angles from the view settings.
    EXPECT_FLOAT_EQ(f.angleX[2], 1.0f);
    EXPECT_FLOAT_EQ(f.angleZ[2], 3.0f);
    EXPECT_FLOAT_EQ(f.angleX[4], 7.0f);
    EXPECT_DOUBLE_EQ(f.updatePeriod, 0.5);
}

// Fills, edits and applies the parameters for each row, then checks that both bytes are rebuilt
// from the four fields rather than patched, so bits above the lowest two do not survive.
TEST_F(SystemParametersTest, ApplyRewritesTheTwoBitBytesAndTruncatesTheWordFields) {
    struct Case {
        const char* name;
        std::uint8_t stopping, flags;   // before
        // A negative stopPos leaves all four filled fields as they are; the other three -1 values
        // are then not looked at.
        int stopPos, stopOri, expand, compress;
        std::uint8_t wantStopping, wantFlags;
    };
    // In the first row 0xFF fills both fields of each byte with 1, and applying them writes 1 + 2
    // = 3. In the third, only bit 1 is wanted, so 0x07 becomes 2.
    const Case cases[] = {
        {"unchanged fields clear stray bits", 0xFF, 0xFF, -1, -1, -1, -1, 3, 3},
        {"only position, only compress", 0x00, 0x00, 1, 0, 0, 1, 1, 1},
        {"only orientation, only expand", 0x07, 0x07, 0, 1, 1, 0, 2, 2},
        {"nothing", 0x07, 0x07, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.robot.stoppingConditions = c.stopping;
        doc.robot.trajectory.flags = c.flags;
        // Filled again in each round, after the bytes are set, so the unchanged case really
        // carries this row's bits and not those of the row before.
        SystemParameters f = FillSystemParameters(doc, ViewSettings(), ShellSettings());
        if (c.stopPos >= 0) {
            f.stopOnPosition = c.stopPos;
            f.stopOnOrientation = c.stopOri;
            f.expandTime = c.expand;
            f.compressTime = c.compress;
        }
        ApplySystemParameters(f, doc, target);
        EXPECT_EQ(doc.robot.stoppingConditions, c.wantStopping);
        EXPECT_EQ(doc.robot.trajectory.flags, c.wantFlags);
    }

    SystemParameters f = FillSystemParameters(doc, ViewSettings(), ShellSettings());
    // The fraction is cut off, not rounded: 37.9 is stored as 37, where rounding would give 38.
    f.iterationLimit = 37.9f;
    // 65535 needs all sixteen bits, so storing it through a signed 16-bit type would turn it
    // negative and fail the comparison.
    f.minimalCount = 65535;
    f.points = 12;
    f.searchSteps = 7;
    f.lineSteps = 200;
    ApplySystemParameters(f, doc, target);
    EXPECT_EQ(doc.robot.iterationLimit, 37);
    EXPECT_EQ(doc.robot.trajectory.minimalCount, 65535);
    EXPECT_EQ(doc.robot.trajectory.points, 12);
    EXPECT_EQ(doc.robot.trajectory.searchSteps, 7);
    EXPECT_EQ(doc.robot.lineSteps, 200);
}

// Changes one value for nearly every destination, applies once, then checks the caller's target,
// the stored profile, the document, the host and the views in turn.
TEST_F(SystemParametersTest, ApplyGoesOutInOrderAndEndsWithTheStatusTimerAndRedraw) {
    // The views live on this test's stack while the document belongs to the fixture and outlives
    // them, so both must be removed again before the body ends.
    CountingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    SystemParameters f = FillSystemParameters(doc, ViewSettings(), ShellSettings());
    f.graphicsMode = 3;
    f.labelAxes = 1;
    f.autoOpen = 1;
    f.updatePeriod = 0.25;
    f.autoScale = SystemParameters::kAutoScaleOnRotation;
    f.angleX[0] = 11.0f;
    f.angleX[4] = 99.0f;  // the current row is not read back
    f.statusBar = 0;
    f.workingFrame.SetPosition(Vector(1, 2, 3));
    f.positionInterpolation = 2;
    f.facetIncrement = 9;
    f.enableChecking = 1;
    // Drops what was logged during setup, so the search for the status and timer entries below
    // sees only what applying produced.
    host.log.clear();
    ApplySystemParameters(f, doc, target);

    // One comparison covers order and completeness: a missing, repeated or swapped call fails it.
    // The repaint has to come last, after the settings it is meant to show.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"render", "auto-open", "label", "bars 100", "repaint"}));
    EXPECT_EQ(target.renderMode, 3);
    EXPECT_EQ(target.labelAxes, 1);
    EXPECT_EQ(target.autoOpen, 1);
    EXPECT_EQ(host.profile["Persist/AutoOpen"], "1");
    EXPECT_FLOAT_EQ(doc.preferences.presetTop.x, 11.0f);
    EXPECT_EQ(doc.preferences.autoScaleOnRotation, 1);
    Vector position;
    EXPECT_FLOAT_EQ(doc.robot.workingFrame.GetPosition(position).y, 2.0f);
    EXPECT_EQ(doc.robot.positionInterpolation, 2);
    EXPECT_EQ(doc.preferences.facetIncrement, 9);
    EXPECT_EQ(doc.interferenceChecking, 1);
    EXPECT_FLOAT_EQ(doc.updatePeriod, 0.25f);
    // The status text, then this document's period on the main frame's timer.
    ASSERT_FALSE(host.timerPeriods.empty());
    // 0.25 seconds become 250 milliseconds. Only the last period is compared, since earlier ones
    // may have been set before.
    EXPECT_EQ(host.timerPeriods.back(), 250u);
    EXPECT_EQ(host.LastStatus(), kSystemParametersUpdatedText);
    // Both indexes start at 0, so a missing timer entry fails the comparison below, as no index is
    // less than 0. A missing status text is caught by the LastStatus check above.
    std::size_t status = 0, timer = 0;
    for (std::size_t i = 0; i < host.log.size(); ++i) {
        if (host.log[i] == std::string("status:") + kSystemParametersUpdatedText) status = i;
        if (host.log[i] == "timer:250") timer = i;
    }
    EXPECT_LT(status, timer);
    // Every view of the document redraws; the render mode went to the caller only.
    EXPECT_GE(a.updates, 1);
    EXPECT_GE(b.updates, 1);
    doc.RemoveView(&a);
    doc.RemoveView(&b);
}

TEST_F(SystemParametersTest, ThePagesRangesRefuseWhatOtherPartsOfTheModelCannotTake) {
    SystemParameters f = FillSystemParameters(doc, ViewSettings(), ShellSettings());
    struct Case {
        const char* page;
        // The fields write through to the parameters they were built from, so f must outlive every
        // row of this table.
        NumberFields fields;
        const char* label;
        const char* text;
        const char* prompt;  // empty: accepted
    };
    // Most values lie just outside a limit, such as 180 against a highest of 179. "2.5" is in
    // range but not whole and gets the integer prompt; 65535 for Points is taken, which shows that
    // its upper limit differs from that of Search Steps.
    const std::vector<Case> cases = {
        {"display", DisplayNumberFields(f), "Update Frequency (sec.)", "0.001", "Please enter a number between 0.01 and 3600."},
        {"display", DisplayNumberFields(f), "Field of View (for group view, deg.)", "180", "Please enter a number between 1 and 179."},
        {"display", DisplayNumberFields(f), "Window usage factor", "0.05", "Please enter a number between 0.1 and 1."},
        {"solver", InverseSolverNumberFields(f), "Max Iterate", "501", "Please enter a number between 1 and 500."},
        {"solver", InverseSolverNumberFields(f), "Line Steps", "2.5", "Please enter an integer."},
        {"trajectory", TrajectoryNumberFields(f), "Minimal #", "65536", "Please enter an integer between 0 and 65535."},
        {"trajectory", TrajectoryNumberFields(f), "Points", "65535", ""},
        {"trajectory", TrajectoryNumberFields(f), "Search Steps", "0", "Please enter an integer between 1 and 500."},
        {"increments", IncrementsNumberFields(f), "Facets", "51", "Please enter an integer between 0 and 50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.label);
        // All texts start out as the page would show them and just one is replaced, so a refusal
        // can only come from the field under test.
        std::vector<std::string> texts = ShowFields(c.fields);
        const int at = FindField(c.fields, c.label);
        // A label that is not found gives a negative index, which must not reach the unsigned cast
        // below.
        ASSERT_GE(at, 0);
        texts[std::size_t(at)] = c.text;
        // Without this, an accepted row could still see the prompt left by the refused row before
        // it.
        host.boxes.clear();
        const bool ok = ReadFields(c.fields, texts);
        EXPECT_EQ(ok, std::string(c.prompt).empty());
        EXPECT_EQ(host.LastBoxText(), c.prompt);
    }
}

// Relies on the page's field order: Damping comes before Line Steps and Robustness after it. That
// gives one field on each side of the failing one, so reading is shown to be neither
// all-or-nothing nor to carry on past the error.
TEST_F(SystemParametersTest, ReadingStopsAtTheFailingFieldAndSkipsTheShownOnlyOnes) {
    SystemParameters f = FillSystemParameters(doc, ViewSettings(), ShellSettings());
    NumberFields fields = InverseSolverNumberFields(f);
    std::vector<std::string> texts = ShowFields(fields);
    texts[std::size_t(FindField(fields, "Damping"))] = "1.5";
    texts[std::size_t(FindField(fields, "Iterations"))] = "junk";  // shown only
    texts[std::size_t(FindField(fields, "Line Steps"))] = "300";
    texts[std::size_t(FindField(fields, "Robustness"))] = "0.5";
    EXPECT_FALSE(ReadFields(fields, texts));
    EXPECT_FLOAT_EQ(f.damping, 1.5f);             // before the failure: new value
    EXPECT_EQ(f.lineSteps, 10);                   // the failure keeps its value
    EXPECT_FLOAT_EQ(f.robustness, 0.001f);        // after it: old value
    // Only "300" for Line Steps raises a box; the "junk" in Iterations is never parsed and so
    // raises none.
    EXPECT_EQ(host.boxes.size(), 1u);
    // Shown again from the parameters, the field still holds its old value: a stored count of 0
    // displayed one higher.
    EXPECT_EQ(ShowFields(fields)[std::size_t(FindField(fields, "Iterations"))], "1");
}

}  // namespace
