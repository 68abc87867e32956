// The names documents and their windows carry. A new document of a kind is
// named after the kind with a running number ("Velmor1", "Velmor2", ...),
// counted per kind and never reused within a session; an opened one takes
// its file's name. A document shown in several windows numbers them
// ("Velmor1:1", "Velmor1:2").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class UntitledCounter {
public:
    explicit UntitledCounter(std::string baseName) : baseName_(std::move(baseName)) {}

    // The name the next new document gets.
    std::string NextTitle() const { return baseName_ + std::to_string(count_ + 1); }
    // Counts a new document that was created successfully.
    void Advance() { ++count_; }

private:
    std::string baseName_;
    int count_ = 0;
};

// The title of an opened document: the last component of its path.
std::string TitleFromPath(const std::string& path);

// The window numbers of a document's frames in their order: 0 (no number)
// when it has one frame, 1 to n when it has n > 1.
std::vector<int> FrameNumbers(std::size_t frameCount);

// A frame's title from its document's title and its window number.
std::string FrameTitle(const std::string& documentTitle, int windowNumber);

// The main window's title: the application's title, followed by " - " and the
// active window's title when one is active, that title in brackets when the
// window is maximised ("Armivo - [Velmor1]").
std::string MainFrameTitle(const std::string& appTitle, const std::string& activeWindowTitle, bool maximized);
