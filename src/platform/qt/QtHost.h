// The desktop host of the running application: Qt message boxes, the main
// window's status bar, Qt's event loop as the message pump, the system
// clipboard and the profile under QSettings("Tavrin", "Velmor").
#pragma once

#include "platform/Host.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStatusBar>
#include <functional>

namespace platform {

class QtHost : public Host {
public:
    QtHost();

    // Where status texts go; null shows them nowhere.
    void SetStatusBar(QStatusBar* bar) { statusBar_ = bar; }
    // Who restarts the update timer (the main frame); unset ignores the request.
    void SetTimerHandler(std::function<void(std::uint32_t)> handler) { timerHandler_ = std::move(handler); }

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override;
    void SetStatusText(const std::string& text) override;
    void PumpMessages() override;
    void WaitForEvents() override;
    void Beep() override;
    std::uint32_t TickCount() override;
    std::optional<std::string> GetClipboardText() override;
    bool SetClipboardText(const std::string& text) override;
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    bool WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    bool WriteProfileString(const std::string& section, const std::string& key, const std::string& value) override;
    void SetTimerPeriod(std::uint32_t milliseconds) override {
        if (timerHandler_) timerHandler_(milliseconds);
    }

    // How many PumpMessages calls are running: above 0 a long operation is
    // under way, and nothing it may still use can be deleted.
    int PumpDepth() const { return pumpDepth_; }

private:
    QPointer<QStatusBar> statusBar_;
    QElapsedTimer clock_;
    std::function<void(std::uint32_t)> timerHandler_;
    int pumpDepth_ = 0;
};

}  // namespace platform
