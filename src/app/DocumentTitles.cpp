/*
 * Builds window titles by plain text composition. The numbers from FrameNumbers are meant for
 * FrameTitle, where zero or less leaves the document's title bare.
 */
#include "app/DocumentTitles.h"

std::string TitleFromPath(const std::string& path) {
    // Works on a copy so that trailing slashes can go first: "/models/arm/" becomes "/models/arm"
    // and yields "arm", where the last slash would otherwise leave an empty title.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    std::size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::vector<int> FrameNumbers(std::size_t frameCount) {
    std::vector<int> numbers(frameCount, 0);
    if (frameCount > 1) {
        for (std::size_t i = 0; i < frameCount; ++i) numbers[i] = static_cast<int>(i + 1);
    }
    return numbers;
}

std::string FrameTitle(const std::string& documentTitle, int windowNumber) {
    if (windowNumber <= 0) return documentTitle;
    return documentTitle + ":" + std::to_string(windowNumber);
}

std::string MainFrameTitle(const std::string& appTitle, const std::string& activeWindowTitle, bool maximized) {
    if (activeWindowTitle.empty()) return appTitle;
    if (maximized) return appTitle + " - [" + activeWindowTitle + "]";
    return appTitle + " - " + activeWindowTitle;
}
