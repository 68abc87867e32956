/*
 * Writes a movie file in place, so that its headers can be corrected once the frame count is
 * known. Open writes headers for an empty movie, AddFrame appends one chunk at moviEnd_ and notes
 * its offset, and Close lets Finish add the index and rewrite the headers at the start. moviEnd_
 * and frameOffsets_ advance only after a complete write, so a failed frame is simply overwritten
 * by whatever comes next. Discard is the way out when no usable file can be left.
 */
#include "view/AviWriter.h"

#include "foundation/SaveBitmapFile.h"

#include "foundation/LittleEndian.h"

#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace {

// The array type admits only four-character literals; the terminating zero is left out of the
// file.
void PutTag(std::string& out, const char (&tag)[5]) { out.append(tag, 4); }

constexpr std::uint32_t kMainHeaderBytes = 56;
constexpr std::uint32_t kStreamHeaderBytes = 56;
constexpr std::uint32_t kFormatBytes = 40;
// RIFF header, header list, main header, stream list with its stream header
// and format, then the movie list's own header.
constexpr std::uint32_t kStreamListData = 4 + 8 + kStreamHeaderBytes + 8 + kFormatBytes;
// The sizes add up to 116 bytes of stream list data and 192 of header list data. The movie list
// then starts at 212, its type at 220 and the first chunk at 224.
constexpr std::uint32_t kHeaderListData = 4 + 8 + kMainHeaderBytes + 8 + kStreamListData;
constexpr std::uint32_t kMoviListStart = 12 + 8 + kHeaderListData;
constexpr std::uint64_t kFirstChunk = kMoviListStart + 12;
// Index offsets count from the movie list's type, four bytes before the
// first chunk.
constexpr std::uint64_t kMoviType = kMoviListStart + 8;
constexpr std::uint32_t kChunkHeaderBytes = 8;
constexpr std::uint32_t kIndexEntryBytes = 16;
constexpr std::uint32_t kHasIndex = 0x10;
constexpr std::uint32_t kKeyFrame = 0x10;
// The sizes in the file are 32-bit fields, so nothing may grow past what they can hold.
constexpr std::uint64_t kMaxFileBytes = std::numeric_limits<std::uint32_t>::max();

// The values that change between opening and closing. The defaults describe a movie without
// frames: the movie list holds only its four-byte type, and the file ends where the first chunk
// would start.
struct Counts {
    std::uint32_t frames = 0;
    std::uint32_t flags = 0;
    std::uint32_t moviData = 4;
    std::uint64_t fileBytes = kFirstChunk;
};

// The result is 224 bytes long whatever the counts, so it can be written over the earlier headers
// without touching the first frame. A field added here must also be counted in the size constants
// above.
std::string Headers(const Counts& c, unsigned rate, int width, int height, std::uint32_t frameBytes) {
    const std::uint64_t perSecond = static_cast<std::uint64_t>(frameBytes) * rate;
    std::string h;
    h.reserve(kFirstChunk);
    PutTag(h, "RIFF");
    // A RIFF size leaves out the tag and the size field itself, hence the 8; an empty movie of 224
    // bytes stores 216.
    Put32(h, static_cast<std::uint32_t>(c.fileBytes - 8));
    PutTag(h, "AVI ");

    PutTag(h, "LIST");
    Put32(h, kHeaderListData);
    PutTag(h, "hdrl");
    PutTag(h, "avih");
    Put32(h, kMainHeaderBytes);
    // Integer division: 30 frames per second gives 33333. The stream header below holds the exact
    // rate as rate over scale. Open admits rates from 1 to 1000000, so this neither divides by
    // zero nor yields 0.
    Put32(h, 1000000u / rate);  // microseconds per frame
    Put32(h, perSecond > kMaxFileBytes ? static_cast<std::uint32_t>(kMaxFileBytes) : static_cast<std::uint32_t>(perSecond));
    Put32(h, 0);  // padding granularity
    Put32(h, c.flags);
    Put32(h, c.frames);
    Put32(h, 0);  // initial frames
    Put32(h, 1);  // streams
    Put32(h, frameBytes);
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));
    for (int i = 0; i < 4; ++i) Put32(h, 0);

    PutTag(h, "LIST");
    Put32(h, kStreamListData);
    PutTag(h, "strl");
    PutTag(h, "strh");
    Put32(h, kStreamHeaderBytes);
    PutTag(h, "vids");
    Put32(h, 0);  // handler
    Put32(h, 0);  // flags
    Put16(h, 0);  // priority
    Put16(h, 0);  // language
    Put32(h, 0);  // initial frames
    Put32(h, 1);  // scale
    Put32(h, rate);
    Put32(h, 0);  // start
    Put32(h, c.frames);
    Put32(h, frameBytes);
    Put32(h, 0);  // quality
    Put32(h, 0);  // sample size
    // The frame rectangle as left, top, right and bottom. These are 16-bit fields, which the limit
    // of 32767 a side in Open respects.
    Put16(h, 0);
    Put16(h, 0);
    Put16(h, static_cast<std::uint32_t>(width));
    Put16(h, static_cast<std::uint32_t>(height));

    PutTag(h, "strf");
    Put32(h, kFormatBytes);
    // The first value was the chunk's size; this one is the format structure's own size field,
    // which happens to be equal.
    Put32(h, kFormatBytes);
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));  // positive: bottom-up
    Put16(h, 1);                                   // planes
    Put16(h, 24);
    Put32(h, 0);  // uncompressed RGB
    Put32(h, frameBytes);
    for (int i = 0; i < 4; ++i) Put32(h, 0);

    PutTag(h, "LIST");
    Put32(h, c.moviData);
    PutTag(h, "movi");
    return h;
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    // The error_code form reports a missing or unreadable path as false instead of throwing, which
    // matters because the destructor can get here.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// An open movie is completed here too, but the result is lost; a caller that needs it calls Close
// first.
AviWriter::~AviWriter() { Close(); }

std::size_t AviWriter::RowBytes(int width, int bitsPerPixel) {
    if (width <= 0 || bitsPerPixel <= 0) return 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bitsPerPixel);
    // Rounds the bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 4 units or 16
    // bytes, the last one padding.
    return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

bool AviWriter::WriteAt(std::uint64_t offset, const std::string& bytes) {
    // fseek takes a long, so where that has 32 bits the file stops growing near 2 GiB, before the
    // format's own limit.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return false;
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0;
}

bool AviWriter::Open(const std::string& path, unsigned frameRate, int width, int height, int bitsPerPixel) {
    Close();
    // The arguments are checked before fopen, whose "wb" mode empties an existing file; a refused
    // call leaves that file as it was.
    if (frameRate == 0 || frameRate > 1000000u || width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF ||
        bitsPerPixel != 24)
        return false;
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(RowBytes(width, 24)) * static_cast<std::uint64_t>(height);
    if (kFirstChunk + kChunkHeaderBytes + frameBytes + kIndexEntryBytes > kMaxFileBytes) return false;

    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    // Unbuffered, so a failed write is seen at once and nothing half-written
    // lingers in a buffer to reach the file later.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    path_ = path;
    frameRate_ = frameRate;
    width_ = width;
    height_ = height;
    frameBytes_ = static_cast<std::uint32_t>(frameBytes);
    moviEnd_ = kFirstChunk;
    frameOffsets_.clear();
    try {
        // The loop in AddFrame writes only pixel bytes, so the padding at the end of each row
        // keeps the zeros set here.
        frame_.assign(frameBytes_, 0);
    } catch (const std::bad_alloc&) {
        Discard();
        return false;
    }
    if (!WriteAt(0, Headers(Counts{}, frameRate_, width_, height_, frameBytes_))) {
        Discard();
        return false;
    }
    return true;
}

bool AviWriter::AddFrame(const BitmapImage& picture) {
    if (!file_) return false;
    if (picture.bitsPerPixel != 24 || picture.width <= 0 || picture.height <= 0) return false;
    const std::size_t sourceRow = picture.RowBytes();
    // The pixel buffer must match the stated size exactly; this keeps the source indexing below
    // inside it.
    if (picture.pixels.size() != sourceRow * static_cast<std::size_t>(picture.height)) return false;
    const std::uint64_t chunk = kChunkHeaderBytes + static_cast<std::uint64_t>(frameBytes_);
    const std::uint64_t indexBytes = static_cast<std::uint64_t>(frameOffsets_.size() + 1) * kIndexEntryBytes;
    // Room is kept for the index as well, 8 bytes of header and 16 for each frame including this
    // one, so that Finish can still add it.
    if (moviEnd_ + chunk + 8 + indexBytes > kMaxFileBytes) return false;

    const std::size_t row = RowBytes(width_, 24);
    for (int y = 0; y < height_; ++y) {
        // As y is below height_, the quotient stays below the picture's height: with 100 source
        // rows and 40 movie rows, row 10 reads row 25. The 64-bit product avoids overflow.
        const std::size_t sy = static_cast<std::size_t>(static_cast<std::int64_t>(y) * picture.height / height_);
        const std::uint8_t* from = picture.pixels.data() + sy * sourceRow;
        std::uint8_t* to = frame_.data() + static_cast<std::size_t>(y) * row;
        for (int x = 0; x < width_; ++x) {
            const std::size_t sx = static_cast<std::size_t>(static_cast<std::int64_t>(x) * picture.width / width_);
            to[3 * x] = from[3 * sx];
            to[3 * x + 1] = from[3 * sx + 1];
            to[3 * x + 2] = from[3 * sx + 2];
        }
    }

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(chunk));
    PutTag(bytes, "00db");
    Put32(bytes, frameBytes_);
    // Rows are multiples of four bytes, so the chunk has an even length and needs no RIFF pad
    // byte.
    bytes.append(reinterpret_cast<const char*>(frame_.data()), frame_.size());
    if (!WriteAt(moviEnd_, bytes)) {
        // Cut off whatever part of the frame reached the file; the next
        // frame or the index is written at the old end in any case.
        std::error_code ec;
        std::filesystem::resize_file(path_, moviEnd_, ec);
        return false;
    }
    // The first frame gets 224 - 220 = 4, and each later one is 8 + frameBytes_ further on.
    frameOffsets_.push_back(static_cast<std::uint32_t>(moviEnd_ - kMoviType));
    moviEnd_ += chunk;
    return true;
}

bool AviWriter::Finish() {
    const std::uint32_t frames = static_cast<std::uint32_t>(frameOffsets_.size());
    std::string index;
    index.reserve(8 + frames * kIndexEntryBytes);
    PutTag(index, "idx1");
    Put32(index, frames * kIndexEntryBytes);
    for (const std::uint32_t offset : frameOffsets_) {
        PutTag(index, "00db");
        Put32(index, kKeyFrame);
        Put32(index, offset);
        Put32(index, frameBytes_);
    }
    Counts c;
    c.frames = frames;
    c.moviData = static_cast<std::uint32_t>(moviEnd_ - kMoviType);
    std::error_code ec;
    // The index goes in before the headers that announce it, so the flag is not set for an index
    // that failed to be written.
    if (WriteAt(moviEnd_, index)) {
        c.flags = kHasIndex;
        c.fileBytes = moviEnd_ + index.size();
        if (WriteAt(0, Headers(c, frameRate_, width_, height_, frameBytes_))) {
            // Cuts off anything beyond the index, such as the rest of a failed frame that was
            // longer.
            std::filesystem::resize_file(path_, c.fileBytes, ec);
            return !ec;
        }
    }
    // No room for the index: keep the frames, described by the headers alone.
    c.flags = 0;
    c.fileBytes = moviEnd_;
    std::filesystem::resize_file(path_, moviEnd_, ec);
    // Discard closes the file and clears file_, which Close checks after this returns. False is
    // returned even when the frames were kept.
    if (ec || !WriteAt(0, Headers(c, frameRate_, width_, height_, frameBytes_))) Discard();
    return false;
}

void AviWriter::Discard() {
    // The file is closed before it is removed, since Windows refuses to delete one opened this
    // way.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Only a file this writer made is removed; a device given as the path
    // stays where it is.
    if (IsRegularFile(path_)) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    frameOffsets_.clear();
}

bool AviWriter::Close() {
    if (!file_) return true;
    bool ok = Finish();
    if (file_) {
        // fclose stands first so that it runs even when Finish has failed.
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
    }
    frameOffsets_.clear();
    frame_.clear();
    frame_.shrink_to_fit();
    return ok;
}
