// The arithmetic of printing the model view: the size the picture takes on
// the printable part of the page, the size of the off-screen image at the
// chosen percentage, and the texts the resolution dialog shows for them.
// Nothing here needs a printer, so every figure can be checked on its own.
#pragma once

#include <string>

struct PrintSize {
    int width = 0;
    int height = 0;
};

// The window's picture fitted to the printable area (the physical page less
// the unprintable offset on both sides), keeping the window's aspect: a wide
// window fills the printable width, a square or tall one the printable
// height. An empty window or an empty printable area gives 0 x 0.
PrintSize PrintTargetSize(int clientWidth, int clientHeight, int physicalWidth, int physicalHeight,
                          int physicalOffsetX, int physicalOffsetY);

// The off-screen image for the target at the percentage (0 to 100; values
// outside are held to that range), each side rounded down.
PrintSize PrintImageSize(PrintSize target, int percentage);

// The dialog's texts: "50%", "2400 x 1200", "24 bits per pixel" and the
// spool size of the image in bytes, k or MB.
std::string PrintPercentageText(int percentage);
std::string PrintPixelSizeText(PrintSize image);
std::string PrintDepthText();
std::string PrintSpoolSizeText(PrintSize image);
