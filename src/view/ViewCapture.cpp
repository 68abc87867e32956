/*
 * Passes pictures of the window to a bitmap series and a movie, each governed by its own flag, so
 * one can fail while the other goes on. The start methods set the flags, AddFrame obeys them, and
 * a failed write clears the flag and shows a message. Every movie that was started ends through
 * StopAvi, whether by request, restart, failure or destruction, so closing the file and moving it
 * into place happen there.
 */
#include "view/ViewCapture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/SaveBitmapFile.h"
#include "platform/Host.h"

namespace {

void Tell(const std::string& text) {
    platform::GetHost().MessageBox(text, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Warning);
}

// Headers and index of a movie of n frames, generously: the index takes 16
// bytes a frame, each frame chunk 8 bytes more than its pixels.
std::uint64_t MovieBytes(std::uint64_t frames, std::uint64_t frameBytes) {
    constexpr std::uint64_t kHeaders = 4096;
    return kHeaders + frames * (frameBytes + 8 + 16);
}

}  // namespace

ViewCapture::~ViewCapture() {
    if (aviOn_) StopAvi();
}

void ViewCapture::StartBitmaps(const std::string& chosenPath) {
    bmp_.Start(chosenPath);
    bmpOn_ = true;
}

// Derived from aviPath_ and aviBeside_, so neither may change between opening a movie and closing
// it.
std::string ViewCapture::WorkingPath() const { return aviBeside_ ? aviPath_ + ".part" : aviPath_; }

bool ViewCapture::StartAvi(const std::string& path, unsigned frameRate, int width, int height, int clientWidth,
                           int clientHeight) {
    // Finishes a running movie while aviPath_ and aviBeside_ still describe it.
    if (aviOn_) StopAvi();
    if (frameRate == 0) frameRate = kDefaultFrameRate;
    if (width <= 0 || width > clientWidth) width = clientWidth;
    if (height <= 0 || height > clientHeight) height = clientHeight;
    aviPath_ = path;
    std::error_code ec;
    // The error_code form does not throw; a failed query counts as no existing file.
    aviBeside_ = std::filesystem::exists(path, ec);
    if (!avi_.Open(WorkingPath(), frameRate, width, height, 24)) {
        Tell(kAviStartFailed);
        return false;
    }
    aviOn_ = true;
    return true;
}

void ViewCapture::StopAvi() {
    if (!aviOn_) return;
    // Cleared before any message appears, so an AddFrame arriving meanwhile finds the capture off.
    aviOn_ = false;
    const std::string working = WorkingPath();
    const bool closed = avi_.Close();
    std::error_code ec;
    if (!closed) {
        // Removes just the side file; a movie written straight to its own name is left as it is.
        if (aviBeside_) std::filesystem::remove(working, ec);
        Tell("The AVI file \"" + aviPath_ + "\" could not be completed.");
        return;
    }
    if (aviBeside_) {
        std::filesystem::rename(working, aviPath_, ec);
        if (ec) {
            std::filesystem::remove(working, ec);
            Tell("The AVI file \"" + aviPath_ + "\" could not be replaced; the old file is kept.");
        }
    }
}

void ViewCapture::FailBitmaps(const std::string& file) {
    bmpOn_ = false;
    Tell("The bitmap file \"" + file + "\" could not be written. Capture to bitmap files has stopped.");
}

void ViewCapture::FailAvi(const std::string& text) {
    // The frames written so far stay a complete movie.
    StopAvi();
    Tell(text);
}

void ViewCapture::AddFrame(const BitmapImage& window) {
    if (bmpOn_) {
        const std::string file = bmp_.NextFileName();
        // Checked first, so a folder that has gone gives this one message.
        std::FILE* probe = std::fopen(file.c_str(), "wb");
        // Opening for writing creates or empties the file, so a name that passes exists before
        // SaveBitmapFile gets it.
        if (probe == nullptr) {
            FailBitmaps(file);
        } else {
            std::fclose(probe);
            if (SaveBitmapFile(&window, file) != 1) FailBitmaps(file);
        }
    }
    if (aviOn_) {
        const std::uint64_t frameBytes =
            static_cast<std::uint64_t>(AviWriter::RowBytes(avi_.Width(), 24)) * static_cast<std::uint64_t>(avi_.Height());
        // Counts the coming frame, so the limit is tested before writing. At 640 x 480 with rows
        // of 1920 bytes a frame counts 921624 bytes, so 1165 frames fit and the next ends the
        // movie.
        if (MovieBytes(static_cast<std::uint64_t>(avi_.FrameCount()) + 1, frameBytes) > kAviByteLimit) {
            FailAvi("The AVI file \"" + aviPath_ + "\" has reached its largest size. AVI capture has stopped.");
        } else if (!avi_.AddFrame(window)) {
            FailAvi("A frame could not be added to the AVI file \"" + aviPath_ + "\". AVI capture has stopped.");
        }
    }
}
