// Writes a captured picture as a .bmp file in the published BMP layout:
// file header, 40-byte information header, the colour masks or colour
// table, then the pixel rows. The result is 1 only when every byte reached
// the file; a file that could not be written completely never replaces the
// one already under the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A picture at its own colour depth (1, 4, 8, 16, 24 or 32 bits per pixel),
// laid out as BMP keeps it: rows bottom-up, each padded to a multiple of
// four bytes; for 24 and 32 bits each pixel is blue, green, red (and one
// unused byte).
struct BitmapImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    // RowBytes() x height bytes.
    std::vector<std::uint8_t> pixels;
    // Up to 8 bits: the colour table, 0x00RRGGBB each, at most 2^bitsPerPixel
    // entries (missing ones are written as 0). 16 and 32 bits: the red, green
    // and blue masks, or nothing for the usual 5-5-5 and 8-8-8 layouts.
    std::vector<std::uint32_t> colors;

    // The bytes of one padded row.
    std::size_t RowBytes() const;
};

// 1 when the file was written, 0 otherwise. No bitmap: the message
// "IDS_NO_BITMAP_TO_SAVE"; a file that cannot be created:
// "IDS_FILE_OPEN_FAILED". A picture whose size, depth, pixels or colours do
// not agree, and a failed write, give 0 without a message.
int SaveBitmapFile(const BitmapImage* bitmap, const std::string& fileName);
