/*
 * Maps a port number to a device path: port 2 gives /dev/ttyS1. An override wins even when the
 * port is below 1.
 */
#include "links/SerialLine.h"

std::string SerialDeviceName(int port, const std::string& deviceOverride) {
    if (!deviceOverride.empty()) return deviceOverride;
    if (port < 1) return std::string();
    return "/dev/ttyS" + std::to_string(port - 1);
}
