// The services of the desktop that model code needs: message boxes, the
// status bar, the message pump, the clock, the clipboard and the profile.
// One process-wide host is installed by the application (or by a test); the
// core reaches the desktop only through it, so it runs headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The application's title, the caption of every box that names none.
inline constexpr const char* kAppTitle = "Armivo";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Error, Question };
// Values match the classic dialog answer codes, which callers compare with.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class Host {
public:
    virtual ~Host() = default;

    virtual Answer MessageBox(const std::string& text, const std::string& caption = kAppTitle,
                              Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // Runs every queued user-interface event, then returns.
    virtual void PumpMessages() = 0;
    // Like PumpMessages, but first waits until an event has arrived, so a
    // loop that only reacts to events does not spin; a host with no event
    // source of its own just pumps.
    virtual void WaitForEvents() { PumpMessages(); }
    virtual void Beep() = 0;
    // Milliseconds since some fixed start; wraps like a 32-bit tick count.
    virtual std::uint32_t TickCount() = 0;

    // No value when the clipboard holds no text.
    virtual std::optional<std::string> GetClipboardText() = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;

    virtual int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual std::string GetProfileString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) = 0;
    virtual bool WriteProfileInt(const std::string& section, const std::string& key, int value) = 0;
    virtual bool WriteProfileString(const std::string& section, const std::string& key,
                                    const std::string& value) = 0;

    // Restarts the main frame's update timer with the given period; a host
    // without a main frame ignores it.
    virtual void SetTimerPeriod(std::uint32_t milliseconds) { (void)milliseconds; }

    // Adds one line to the program's message log (its standard error), for
    // what is said in the status bar and must outlive it.
    virtual void LogMessage(const std::string& text);
};

// The installed host. Before any is installed a silent headless host answers:
// boxes take their first button (Ok, Yes, Retry or Abort), the clipboard is
// empty, the profile returns defaults and writes nothing.
Host& GetHost();
// Installs a host (not owned); null restores the headless host.
void SetHost(Host* host);

// RAII installation, for tests and nested uses.
class ScopedHost {
public:
    explicit ScopedHost(Host& host);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* previous_;
};

}  // namespace platform
