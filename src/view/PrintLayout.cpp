#include "view/PrintLayout.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace {

// a x b / c rounded down, in 64 bits so page sizes in printer pixels cannot
// overflow; the operands here are never negative.
int MulDivDown(int a, int b, int c) {
    return static_cast<int>(static_cast<std::int64_t>(a) * b / c);
}

}  // namespace

PrintSize PrintTargetSize(int clientWidth, int clientHeight, int physicalWidth, int physicalHeight,
                          int physicalOffsetX, int physicalOffsetY) {
    const int printableWidth = physicalWidth - 2 * physicalOffsetX;
    const int printableHeight = physicalHeight - 2 * physicalOffsetY;
    if (clientWidth <= 0 || clientHeight <= 0 || printableWidth <= 0 || printableHeight <= 0) return {};
    // pw / (w / h) and ph x (w / h), worked in integers so a ratio such as
    // 3 / 1 cannot lose the last pixel to rounding.
    if (clientHeight < clientWidth)
        return {printableWidth, MulDivDown(printableWidth, clientHeight, clientWidth)};
    return {MulDivDown(printableHeight, clientWidth, clientHeight), printableHeight};
}

PrintSize PrintImageSize(PrintSize target, int percentage) {
    const int p = std::clamp(percentage, 0, 100);
    if (target.width <= 0 || target.height <= 0) return {};
    return {MulDivDown(target.width, p, 100), MulDivDown(target.height, p, 100)};
}

std::string PrintPercentageText(int percentage) { return platform::Format("%d%%", percentage); }

std::string PrintPixelSizeText(PrintSize image) { return platform::Format("%d x %d", image.width, image.height); }

std::string PrintDepthText() { return "24 bits per pixel"; }

std::string PrintSpoolSizeText(PrintSize image) {
    const float pixels = static_cast<float>(image.width) * static_cast<float>(image.height);
    const float s = pixels * 2.86f;
    if (s < 1000.0f) return platform::Format("%3.0f bytes", static_cast<double>(s));
    if (s < 1000000.0f) return platform::Format("%3.0f k", static_cast<double>(s * 0.001f));
    return platform::Format("%4.2f MB", static_cast<double>(s * 0.000001f));
}
