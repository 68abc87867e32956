// The two capture modes of a model view: numbered bitmap files and an AVI
// movie, each switched on with its chosen file and fed one picture of the
// window after every drawing (the bitmap first, the movie second). A frame
// that cannot be written ends its capture with one message, so a lost
// folder or a full disk never brings up a box at every redraw. A movie stops
// before it outgrows 1 GiB, and one that replaces an existing file is
// written beside it and moved over it only once it is complete.
#pragma once

#include <cstdint>
#include <string>

#include "view/AviWriter.h"
#include "view/BmpSeries.h"

struct BitmapImage;

class ViewCapture {
public:
    static constexpr const char* kAviStartFailed =
        "An error ocurred while trying to initialize the AVI file, or AVI capture was cancelled.  The view will NOT be "
        "captured!";
    // The largest movie a capture writes.
    static constexpr std::uint64_t kAviByteLimit = std::uint64_t(1) << 30;
    static constexpr unsigned kDefaultFrameRate = 5;

    ViewCapture() = default;
    ~ViewCapture();
    ViewCapture(const ViewCapture&) = delete;
    ViewCapture& operator=(const ViewCapture&) = delete;

    bool BmpOn() const { return bmpOn_; }
    bool AviOn() const { return aviOn_; }
    const BmpSeries& Bitmaps() const { return bmp_; }
    const AviWriter& Movie() const { return avi_; }
    const std::string& AviPath() const { return aviPath_; }

    // Starts the bitmap series from the chosen first file.
    void StartBitmaps(const std::string& chosenPath);
    void StopBitmaps() { bmpOn_ = false; }

    // Starts the movie: a rate of 0 means 5 frames a second, a size of 0 the
    // window's, and no side larger than the window's. False, after the
    // message, when the movie cannot be made.
    bool StartAvi(const std::string& path, unsigned frameRate, int width, int height, int clientWidth,
                  int clientHeight);
    // Completes and closes the movie; a movie that cannot be completed is
    // reported, and an older file of that name is then kept.
    void StopAvi();

    // One picture of the window (24-bit bottom-up) for every capture that is on.
    void AddFrame(const BitmapImage& window);

private:
    void FailBitmaps(const std::string& file);
    void FailAvi(const std::string& text);
    // The file the movie is written to while it is recorded.
    std::string WorkingPath() const;

    BmpSeries bmp_;
    bool bmpOn_ = false;
    AviWriter avi_;
    bool aviOn_ = false;
    std::string aviPath_;
    // The movie is written beside an existing file and renamed over it at the end.
    bool aviBeside_ = false;
};
