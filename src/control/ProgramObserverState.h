// The working part of the "Control Program Observer" window: the run's
// messages and progress, and the Pause / Resume / Abort buttons with the
// wait of a pause. The window shows the texts and states kept here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Language;

class ProgramObserverState {
public:
    static constexpr const char* kPauseText = "Pause";
    static constexpr const char* kResumeText = "Resume";
    static constexpr const char* kWaitingText = "Waiting...";
    static constexpr const char* kAbortText = "Abort";

    void AddLine(const std::string& text);
    // Kept within 0 to 100.
    void SetProgress(int position);
    // The Pause button: a pause request for the run, or, while paused, the resume.
    void OnPause();
    // The Abort button: the stop flag, and a pause ends at once.
    void OnAbort();
    // The wait of a pause: the beep, "Resume", and the messages pumped until
    // Resume or Abort (or "Stop!", or the window's going) ends it.
    void WaitForResume();
    // The window goes: a pause in progress ends.
    void Release() {
        released = true;
        resumed = 1;
    }

    std::uint8_t resumed = 0;
    std::uint8_t paused = 0;
    Language* interpreter = nullptr;
    std::vector<std::string> lines;
    int progress = 0;
    std::string pauseButtonText = kPauseText;
    std::string abortButtonText = kAbortText;
    bool buttonsEnabled = true;
    bool released = false;
    // Called after every change, for the window to show it; activate brings it to the front.
    std::function<void()> onChange;
    std::function<void()> activate;

private:
    void Changed() {
        if (onChange) onChange();
    }
};
