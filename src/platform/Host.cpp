/*
 * Keeps one process-wide host pointer and falls back to a headless host while it is null, so
 * GetHost returns a usable reference before any set-up.
 */
#include "platform/Host.h"

#include "platform/HeadlessHost.h"
#include "platform/RecordingHost.h"

#include <cstdio>

namespace platform {

void Host::LogMessage(const std::string& text) { std::fprintf(stderr, "Armivo: %s\n", text.c_str()); }

Answer HeadlessHost::MessageBox(const std::string&, const std::string&, Buttons buttons, Icon) {
    ++boxes;
    return FirstButton(buttons);
}

namespace {

HeadlessHost& Headless() {
    static HeadlessHost host;
    return host;
}

Host* g_host = nullptr;

}  // namespace

Host& GetHost() { return g_host ? *g_host : Headless(); }

void SetHost(Host* host) { g_host = host; }

// previous_ is saved before the body overwrites g_host, so nested scopes must end in reverse
// order.
ScopedHost::ScopedHost(Host& host) : previous_(g_host) { g_host = &host; }

ScopedHost::~ScopedHost() { g_host = previous_; }

}  // namespace platform
