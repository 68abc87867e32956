// A number that tells the objects and groups of the running program apart
// for as long as they live: each new object or group takes the next one, and
// no number is ever given twice. Windows that keep hold of an object or a
// group across edits of the model find it again by this number, since list
// indices change whenever an earlier element is deleted.
#pragma once

#include <cstdint>

inline std::uint64_t NextModelSerial() {
    static std::uint64_t last = 0;
    return ++last;
}
