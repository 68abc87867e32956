/*
 * Checks the host that GetHost returns: first the default one, then a RecordingHost that a
 * ScopedHost puts in its place, so that calls through GetHost land in the test's own recorder.
 * StopFlag is reached through static calls, so its test clears it before and after use.
 */
#include "platform/Host.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"
#include "platform/DegToRad.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

TEST(Host, HeadlessHostTakesFirstButtonAndHasEmptyClipboard) {
    Host& h = GetHost();
    EXPECT_EQ(h.MessageBox("x"), Answer::Ok);
    EXPECT_EQ(h.MessageBox("x", kAppTitle, Buttons::YesNoCancel), Answer::Yes);
    EXPECT_FALSE(h.GetClipboardText().has_value());
    EXPECT_EQ(h.GetProfileInt("Persist", "AutoOpen", 7), 7);
}

TEST(Host, RecordingHostLogsAndAnswersFromScript) {
    RecordingHost rec;
    ScopedHost scoped(rec);
    rec.answers = {Answer::No, Answer::Cancel};
    EXPECT_EQ(GetHost().MessageBox("Save?", kAppTitle, Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(GetHost().MessageBox("Again?", kAppTitle, Buttons::YesNoCancel), Answer::Cancel);
    // Both scripted answers are spent, so the third box falls back to Ok.
    EXPECT_EQ(GetHost().MessageBox("Done"), Answer::Ok);
    ASSERT_EQ(rec.boxes.size(), 3u);
    EXPECT_EQ(rec.boxes[0].caption, "Armivo");
    GetHost().SetStatusText("Ready");
    GetHost().WriteProfileInt("Persist", "AutoOpen", 1);
    EXPECT_EQ(GetHost().GetProfileInt("Persist", "AutoOpen", 0), 1);
    EXPECT_EQ(rec.LastStatus(), "Ready");
    EXPECT_EQ(rec.log.front(), "box:Save?");
}

TEST(Host, PumpHookCanRaiseTheStopFlag) {
    RecordingHost rec;
    ScopedHost scoped(rec);
    StopFlag::Clear();
    rec.onPump = [](int n) { if (n == 3) StopFlag::Set(); };
    int steps = 0;
    // The hook sets the flag during the third pump, which still counts as a step. The bound of 100
    // keeps a flag that never rises from hanging the test.
    while (!StopFlag::IsSet() && steps < 100) { GetHost().PumpMessages(); ++steps; }
    EXPECT_EQ(steps, 3);
    StopFlag::Clear();
}

TEST(Host, DegToRadIsAcosMinusOneOver180) {
    EXPECT_EQ(DegToRad, std::acos(-1.0) / 180.0);
}
