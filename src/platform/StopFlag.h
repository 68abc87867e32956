// The one global stop flag that long operations poll between steps. The
// Stop! command and the program observer's Abort button raise it; the
// operations that own a run clear it when they start.
#pragma once

#include <atomic>

namespace platform {

class StopFlag {
public:
    static void Set() { flag().store(true, std::memory_order_relaxed); }
    static void Clear() { flag().store(false, std::memory_order_relaxed); }
    static bool IsSet() { return flag().load(std::memory_order_relaxed); }

private:
    static std::atomic<bool>& flag() {
        static std::atomic<bool> f{false};
        return f;
    }
};

}  // namespace platform
