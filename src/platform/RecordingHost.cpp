/*
 * Answers desktop calls from preset data and records them. Most calls append a tagged line to one
 * shared log, which keeps the order between calls of different kinds; several also store their
 * arguments or a count separately. Clipboard and profile are held in memory, so what is written
 * can be read back.
 */
#include "platform/RecordingHost.h"

namespace platform {

Answer FirstButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel: return Answer::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Retry;
        case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    return Answer::Ok;
}

Answer RecordingHost::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                                 Icon icon) {
    log.push_back("box:" + text);
    boxes.push_back({text, caption, buttons, icon});
    // Queued answers are used oldest first and are not compared with the buttons shown; once the
    // queue is empty, the first button is taken.
    if (answers.empty()) return FirstButton(buttons);
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

void RecordingHost::SetStatusText(const std::string& text) {
    log.push_back("status:" + text);
    statusTexts.push_back(text);
}

void RecordingHost::PumpMessages() {
    log.push_back("pump");
    ++pumpCount;
    // The count is raised before the callback runs, so starting from zero the first pump passes 1.
    if (onPump) onPump(pumpCount);
}

void RecordingHost::Beep() {
    log.push_back("beep");
    ++beepCount;
}

std::uint32_t RecordingHost::TickCount() {
    // Returns the time before the step: with now at 100 and advancePerTick at 10, successive
    // readings are 100, 110, 120.
    std::uint32_t t = now;
    now += advancePerTick;
    return t;
}

std::optional<std::string> RecordingHost::GetClipboardText() {
    log.push_back("clip-get");
    return clipboard;
}

bool RecordingHost::SetClipboardText(const std::string& text) {
    log.push_back("clip-set:" + text);
    clipboard = text;
    return true;
}

int RecordingHost::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    log.push_back("profile-get:" + section + "/" + key);
    auto it = profile.find(section + "/" + key);
    if (it == profile.end()) return defaultValue;
    // std::stoi throws on text without a leading number and on values outside int, and both give
    // the default; "12x" still reads as 12.
    try {
        return std::stoi(it->second);
    } catch (...) {
        return defaultValue;
    }
}

std::string RecordingHost::GetProfileString(const std::string& section, const std::string& key,
                                            const std::string& defaultValue) {
    log.push_back("profile-get:" + section + "/" + key);
    auto it = profile.find(section + "/" + key);
    return it == profile.end() ? defaultValue : it->second;
}

bool RecordingHost::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    // Going through the string form logs the write once and stores decimal text, which
    // GetProfileInt parses back.
    return WriteProfileString(section, key, std::to_string(value));
}

bool RecordingHost::WriteProfileString(const std::string& section, const std::string& key,
                                       const std::string& value) {
    log.push_back("profile-set:" + section + "/" + key + "=" + value);
    profile[section + "/" + key] = value;
    return true;
}

void RecordingHost::SetTimerPeriod(std::uint32_t milliseconds) {
    log.push_back("timer:" + std::to_string(milliseconds));
    timerPeriods.push_back(milliseconds);
}

}  // namespace platform
