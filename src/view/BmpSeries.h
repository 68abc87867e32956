// The numbered bitmap files of a capture: from the first file the user
// chose, every captured picture goes to the next name in the series, base
// name plus a counter of at least three digits (shot000.bmp, shot001.bmp,
// ... shot999.bmp, shot1000.bmp). The counter moves on with every picture,
// written or not, so a failed file never makes a later one reuse its name.
#pragma once

#include <string>

struct BitmapImage;

class BmpSeries {
public:
    // Starts the series from the chosen file: the base name is the path
    // without the file's extension (the text from the file name's last '.'),
    // the counter 0.
    void Start(const std::string& chosenPath);

    const std::string& BaseName() const { return baseName_; }
    int Counter() const { return counter_; }

    // The name for the next picture; the counter grows by one.
    std::string NextFileName();

    // Writes the picture under the next name; true when the file was written.
    bool SaveFrame(const BitmapImage& picture);

private:
    std::string baseName_;
    int counter_ = 0;
};
