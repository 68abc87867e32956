// A host without a desktop: every box takes its first button (and is only
// counted), the clipboard is empty, the clock stands still, the profile
// answers its defaults and keeps nothing. It serves until an application
// installs its own host, and in programs that must never block on a box.
#pragma once

#include "platform/Host.h"

namespace platform {

class HeadlessHost : public Host {
public:
    int boxes = 0;  // boxes shown so far

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
    void SetStatusText(const std::string&) override {}
    void PumpMessages() override {}
    void Beep() override {}
    std::uint32_t TickCount() override { return 0; }
    std::optional<std::string> GetClipboardText() override { return std::nullopt; }
    bool SetClipboardText(const std::string&) override { return false; }
    int GetProfileInt(const std::string&, const std::string&, int defaultValue) override { return defaultValue; }
    std::string GetProfileString(const std::string&, const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    bool WriteProfileInt(const std::string&, const std::string&, int) override { return false; }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&) override { return false; }
};

}  // namespace platform
