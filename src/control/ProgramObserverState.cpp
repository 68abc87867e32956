/*
 * Links the observer's buttons to the running interpreter through shared flags. OnPause only asks
 * for a pause; WaitForResume then holds the run in an event loop until a button handler, the stop
 * flag or Release ends it.
 */
#include "control/ProgramObserverState.h"

#include <algorithm>

#include "control/Language.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"

void ProgramObserverState::AddLine(const std::string& text) {
    lines.push_back(text);
    Changed();
}

void ProgramObserverState::SetProgress(int position) {
    progress = std::clamp(position, 0, 100);
    Changed();
}

void ProgramObserverState::OnPause() {
    // While paused the same button means Resume.
    if (paused != 0) {
        resumed = 1;
        return;
    }
    pauseButtonText = kWaitingText;
    buttonsEnabled = false;
    if (interpreter != nullptr) interpreter->pauseRequest = 1;
    Changed();
}

void ProgramObserverState::OnAbort() {
    platform::StopFlag::Set();
    resumed = 1;
    abortButtonText = kWaitingText;
    buttonsEnabled = false;
    Changed();
}

void ProgramObserverState::WaitForResume() {
    platform::Host& host = platform::GetHost();
    if (activate) activate();
    host.Beep();
    if (interpreter != nullptr) interpreter->pauseRequest = 0;
    pauseButtonText = kResumeText;
    buttonsEnabled = true;
    // Cleared before the loop so that an earlier press cannot end this pause; Release is therefore
    // tested through its own flag.
    resumed = 0;
    paused = 1;
    Changed();
    while (resumed == 0 && !released && !platform::StopFlag::IsSet()) host.WaitForEvents();
    if (released) return;
    pauseButtonText = kPauseText;
    paused = 0;
    Changed();
}
