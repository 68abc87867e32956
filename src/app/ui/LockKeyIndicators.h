// The state of the caps-lock, num-lock and scroll-lock keys, read from the
// display's keyboard indicators where the windowing system offers them.
#pragma once

#include <optional>

struct LockKeyStates {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// No value when the windowing system does not tell.
std::optional<LockKeyStates> ReadLockKeyStates();
