/*
 * Turns a picture in memory into one BMP file. Size, depth, colours and pixel count are checked
 * before the file is opened, so a refused picture touches no file. The headers and colour entries
 * are gathered in one string, with sizes and pixel offset worked out beforehand, and the pixels
 * follow exactly as the picture holds them.
 */
#include "foundation/SaveBitmapFile.h"

#include "foundation/LittleEndian.h"

#include "platform/Host.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

bool KnownDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

}  // namespace

std::size_t BitmapImage::RowBytes() const {
    if (width <= 0 || !KnownDepth(bitsPerPixel)) return 0;
    // Widened to 64 bits before multiplying, since a large width times 32 would overflow an int.
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
    // Rounds up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, giving 3 words or 12
    // bytes.
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

int SaveBitmapFile(const BitmapImage* bitmap, const std::string& fileName) {
    if (!bitmap) {
        platform::GetHost().MessageBox("IDS_NO_BITMAP_TO_SAVE");
        return 0;
    }
    const BitmapImage& b = *bitmap;
    if (b.width <= 0 || b.height <= 0 || !KnownDepth(b.bitsPerPixel)) return 0;

    const int bits = b.bitsPerPixel;
    const bool masked = bits == 16 || bits == 32;
    // Colour entries after the information header: three masks, none for
    // 24 bits, or the full table of 2^bits entries.
    const std::uint32_t entries = masked ? 3u : bits == 24 ? 0u : (1u << bits);
    // Masks come as a full set of three or not at all, while a colour table may be short but not
    // too long.
    if (masked ? !(b.colors.empty() || b.colors.size() == 3) : b.colors.size() > entries) return 0;

    const std::uint64_t imageSize = static_cast<std::uint64_t>(b.RowBytes()) * static_cast<std::uint64_t>(b.height);
    const std::uint32_t infoBytes = kInfoHeaderBytes + 4 * entries;
    const std::uint64_t fileSize = kFileHeaderBytes + infoBytes + imageSize;
    // The size field in the header has 32 bits, so a larger file could not be described.
    if (fileSize > std::numeric_limits<std::uint32_t>::max()) return 0;
    if (b.pixels.size() != imageSize) return 0;

    platform::TextFile file;
    if (!file.Open(fileName, platform::TextFile::Mode::Write)) {
        platform::GetHost().MessageBox("IDS_FILE_OPEN_FAILED");
        return 0;
    }

    std::string head;
    head.reserve(kFileHeaderBytes + infoBytes);
    head += "BM";
    Put32(head, static_cast<std::uint32_t>(fileSize));
    Put16(head, 0);
    Put16(head, 0);
    // Offset of the first pixel byte: 14 + 40 = 54 for 24 bits, 14 + 40 + 4 · 256 = 1078 for 8
    // bits.
    Put32(head, kFileHeaderBytes + infoBytes);

    Put32(head, kInfoHeaderBytes);
    Put32(head, static_cast<std::uint32_t>(b.width));
    Put32(head, static_cast<std::uint32_t>(b.height));
    Put16(head, 1);  // planes
    Put16(head, static_cast<std::uint32_t>(bits));
    Put32(head, masked ? kBitFields : kRgb);
    Put32(head, static_cast<std::uint32_t>(imageSize));
    Put32(head, 0);  // horizontal resolution
    Put32(head, 0);  // vertical resolution
    Put32(head, 0);  // colours used: all of the table
    Put32(head, 0);  // important colours: all

    if (masked && b.colors.empty()) {
        if (bits == 16) {
            Put32(head, 0x7C00);
            Put32(head, 0x03E0);
            Put32(head, 0x001F);
        } else {
            Put32(head, 0x00FF0000);
            Put32(head, 0x0000FF00);
            Put32(head, 0x000000FF);
        }
    } else {
        // Writes exactly the number of entries counted in the offset, padding with 0; at 24 bits
        // the loop does not run.
        for (std::uint32_t i = 0; i < entries; ++i) Put32(head, i < b.colors.size() ? b.colors[i] : 0);
    }

    bool written = file.WriteString(head);
    // The view carries an explicit length, so zero bytes among the pixels do not end it.
    const std::string_view pixels(reinterpret_cast<const char*>(b.pixels.data()), b.pixels.size());
    written = written && file.WriteString(pixels);
    // Close puts the file in place only when every byte was written.
    const bool closed = file.Close();
    return written && closed ? 1 : 0;
}
