// A host for tests: logs every call in order, answers message boxes from a
// script, keeps clipboard and profile in memory, and offers a settable clock
// and a pump hook so long operations run instantly and deterministically.
#pragma once

#include "platform/Host.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class RecordingHost : public Host {
public:
    struct Box {
        std::string text;
        std::string caption;
        Buttons buttons;
        Icon icon;
    };

    // Every call, one line each: "box:<text>", "status:<text>", "pump", "beep",
    // "clip-get", "clip-set:<text>", "profile-get:<section>/<key>", "profile-set:<section>/<key>=<value>", "timer:<ms>".
    std::vector<std::string> log;
    std::vector<Box> boxes;
    std::vector<std::string> statusTexts;
    // Answers given to boxes in order; when empty a box takes its first button.
    std::deque<Answer> answers;

    std::optional<std::string> clipboard;
    std::map<std::string, std::string> profile;  // key "section/key"

    // The clock: TickCount returns now; advancePerTick is added after each read.
    std::uint32_t now = 0;
    std::uint32_t advancePerTick = 0;
    int pumpCount = 0;
    // Called on every pump, after the count is raised (e.g. to raise the stop flag).
    std::function<void(int pumpCount)> onPump;
    int beepCount = 0;
    // Every period handed to SetTimerPeriod, in order.
    std::vector<std::uint32_t> timerPeriods;
    // Every line handed to the message log, in order.
    std::vector<std::string> logMessages;

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) override;
    void SetStatusText(const std::string& text) override;
    void PumpMessages() override;
    void Beep() override;
    std::uint32_t TickCount() override;
    std::optional<std::string> GetClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;
    void SetTimerPeriod(std::uint32_t milliseconds) override;
    void LogMessage(const std::string& text) override { logMessages.push_back(text); }

    // The text of the last box, or "" when none was shown.
    std::string LastBoxText() const { return boxes.empty() ? std::string() : boxes.back().text; }
    std::string LastStatus() const { return statusTexts.empty() ? std::string() : statusTexts.back(); }
};

// The first button of a box: the answer a box takes when nobody chooses.
Answer FirstButton(Buttons buttons);

}  // namespace platform
