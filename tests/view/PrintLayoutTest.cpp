/*
 * Checks the arithmetic behind the print dialog with plain numbers and no printer. The window's
 * aspect and the page measurements give a full-size target, a percentage reduces that target to
 * the image size, and the dialog texts are made from the image. Sizes are whole pixels with
 * fractions dropped.
 */
#include "view/PrintLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintLayout, TargetFitsTheWindowsAspectIntoThePrintableArea) {
    // The offsets come off both sides: 5000 - 2 * 100 = 4800 wide, and a window twice as wide as
    // high then gets 4800 / 2 = 2400. A wider than high window takes the printable width, a square
    // or tall one the printable height. For 700 x 300 the height is 1000 * 300 / 700 = 428.57, cut
    // to 428. An empty window or a printable width of 200 - 2 * 100 = 0 gives 0 x 0.
    const struct {
        const char* what;
        int clientWidth, clientHeight, physicalWidth, physicalHeight, offsetX, offsetY;
        PrintSize target;
    } cases[] = {
        {"wide window fills the width", 800, 400, 4800, 6400, 0, 0, {4800, 2400}},
        {"offsets on both sides", 800, 400, 5000, 6600, 100, 100, {4800, 2400}},
        {"square window fits the height", 500, 500, 4800, 6400, 0, 0, {6400, 6400}},
        {"tall window fits the height", 400, 800, 4800, 6400, 0, 0, {3200, 6400}},
        {"ratio three rounds exactly", 300, 100, 1000, 1000, 0, 0, {1000, 333}},
        {"height rounded down", 700, 300, 1000, 1000, 0, 0, {1000, 428}},
        {"width rounded down", 300, 700, 1000, 1000, 0, 0, {428, 1000}},
        {"empty window", 0, 400, 4800, 6400, 0, 0, {0, 0}},
        {"no printable width", 800, 400, 200, 6400, 100, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintSize t =
            PrintTargetSize(c.clientWidth, c.clientHeight, c.physicalWidth, c.physicalHeight, c.offsetX, c.offsetY);
        EXPECT_EQ(t.width, c.target.width);
        EXPECT_EQ(t.height, c.target.height);
    }
}

TEST(PrintLayout, ImageSizeAndDialogTexts) {
    // 33% of 333 is 109.89 and becomes 109. The 29% case guards against rounding error: in double
    // arithmetic 100 * 0.29 lands just below 29 and would be cut to 28. Counts in bytes and k are
    // padded to three columns, hence the leading spaces.
    const struct {
        PrintSize target;
        int percentage;
        PrintSize image;
        const char* percent;
        const char* pixels;
        const char* spool;
    } cases[] = {
        {{4800, 2400}, 50, {2400, 1200}, "50%", "2400 x 1200", "8.24 MB"},
        {{4800, 2400}, 100, {4800, 2400}, "100%", "4800 x 2400", "32.95 MB"},
        {{100, 100}, 29, {29, 29}, "29%", "29 x 29", "  2 k"},
        {{333, 101}, 33, {109, 33}, "33%", "109 x 33", " 10 k"},
        {{10, 10}, 10, {1, 1}, "10%", "1 x 1", "  3 bytes"},
        {{18, 19}, 100, {18, 19}, "100%", "18 x 19", "978 bytes"},
        {{4800, 2400}, 0, {0, 0}, "0%", "0 x 0", "  0 bytes"},
        {{600, 583}, 100, {600, 583}, "100%", "600 x 583", "1.00 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        const PrintSize image = PrintImageSize(c.target, c.percentage);
        EXPECT_EQ(image.width, c.image.width);
        EXPECT_EQ(image.height, c.image.height);
        EXPECT_EQ(PrintPercentageText(c.percentage), c.percent);
        EXPECT_EQ(PrintPixelSizeText(image), c.pixels);
        EXPECT_EQ(PrintSpoolSizeText(image), c.spool);
    }
    EXPECT_EQ(PrintDepthText(), "24 bits per pixel");
}

}  // namespace
