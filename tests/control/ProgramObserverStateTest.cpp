// The observer window's buttons and the wait of a pause.

#include <gtest/gtest.h>

#include "LanguageFixture.h"
#include "control/ProgramObserverState.h"
#include "platform/RecordingHost.h"
#include "platform/StopFlag.h"

namespace {

TEST(ProgramObserverState, PauseRequestsAWaitThatResumeOrAbortEnds) {
    platform::RecordingHost host;
    platform::ScopedHost scoped{host};
    platform::StopFlag::Clear();
    Language language;
    ProgramObserverState state;
    state.interpreter = &language;

    state.OnPause();
    EXPECT_EQ(language.pauseRequest, 1);
    EXPECT_EQ(state.pauseButtonText, "Waiting...");
    EXPECT_FALSE(state.buttonsEnabled);

    // The wait beeps, offers Resume and lasts until the button is pressed again.
    std::string shownDuringTheWait;
    host.onPump = [&](int count) {
        shownDuringTheWait = state.pauseButtonText;
        EXPECT_TRUE(state.buttonsEnabled);
        if (count == 3) state.OnPause();
    };
    state.WaitForResume();
    EXPECT_EQ(host.beepCount, 1);
    EXPECT_EQ(language.pauseRequest, 0);
    EXPECT_EQ(shownDuringTheWait, "Resume");
    EXPECT_EQ(state.pauseButtonText, "Pause");
    EXPECT_EQ(state.paused, 0);
    EXPECT_FALSE(platform::StopFlag::IsSet());

    // Abort ends a wait at once and raises the stop flag.
    host.onPump = [&](int) { state.OnAbort(); };
    state.WaitForResume();
    EXPECT_TRUE(platform::StopFlag::IsSet());
    EXPECT_EQ(state.abortButtonText, "Waiting...");
    EXPECT_FALSE(state.buttonsEnabled);
    host.onPump = nullptr;
    platform::StopFlag::Clear();

    state.SetProgress(140);
    EXPECT_EQ(state.progress, 100);
    state.SetProgress(-3);
    EXPECT_EQ(state.progress, 0);
}

}  // namespace
