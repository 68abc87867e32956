#include "platform/Host.h"

#include "platform/RecordingHost.h"

namespace platform {

namespace {

class HeadlessHost final : public Host {
public:
    Answer MessageBox(const std::string&, const std::string&, Buttons buttons, Icon) override {
        return FirstButton(buttons);
    }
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

HeadlessHost& Headless() {
    static HeadlessHost host;
    return host;
}

Host* g_host = nullptr;

}  // namespace

Host& GetHost() { return g_host ? *g_host : Headless(); }

void SetHost(Host* host) { g_host = host; }

ScopedHost::ScopedHost(Host& host) : previous_(g_host) { g_host = &host; }

ScopedHost::~ScopedHost() { g_host = previous_; }

}  // namespace platform
