/*
 * Runs AviWriter against real files in a temporary folder and reads the results back with a small
 * RIFF walker of its own. Picture makes frames whose bytes show their position and seed, the
 * writer stores them, and Walk returns them twice, once in file order and once through the index,
 * so that a wrong offset shows as a difference. Other checks spell out the header bytes by hand,
 * try refused parameters and pictures, and force write failures with a full device or a lowered
 * file-size limit.
 */
#include "view/AviWriter.h"
#include "support/TempFolder.h"

#include "foundation/SaveBitmapFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AviWriterTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return folder_.File(name); }
    TempFolder folder_{"armivo-avi"};
    const fs::path& dir_ = folder_.Path();
};

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // A byte is promoted to int before it is shifted, so the top one is made unsigned first: 0xFF
    // shifted by 24 does not fit an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// A 24-bit picture whose pixel (x, y) (y counted from the bottom row) is
// blue x, green y, red seed.
BitmapImage Picture(int width, int height, std::uint8_t seed) {
    BitmapImage p;
    p.width = width;
    p.height = height;
    p.bitsPerPixel = 24;
    p.pixels.assign(p.RowBytes() * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = p.pixels.data() + y * p.RowBytes() + 3 * x;
            px[0] = static_cast<std::uint8_t>(x);
            px[1] = static_cast<std::uint8_t>(y);
            px[2] = seed;
        }
    return p;
}

// What a player reads from the file: the stream's frames in 'movi' order and
// the index entries, each checked against the chunk it points at.
struct Movie {
    std::uint32_t mainFlags = 0;
    std::uint32_t mainFrames = 0;
    std::uint32_t streamLength = 0;
    std::vector<std::vector<std::uint8_t>> frames;
    bool hasIndex = false;
    std::vector<std::vector<std::uint8_t>> indexed;
};

// Steps from chunk to chunk by their sizes. The EXPECT checks fail the calling test but let the
// walk go on. The index must come after 'movi', since its offsets are resolved from that tag.
Movie Walk(const std::vector<std::uint8_t>& b) {
    Movie m;
    EXPECT_GE(b.size(), 12u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(Tag(b, 8), "AVI ");
    // The RIFF size leaves out its own tag and size field, 8 bytes: a file of 328 bytes says 320.
    EXPECT_EQ(U32(b, 4) + 8, b.size());
    std::size_t moviType = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = Tag(b, at);
        const std::uint32_t size = U32(b, at + 4);
        EXPECT_LE(at + 8 + size, b.size()) << id;
        // EXPECT only records the failure, so the loop has to stop here before it reads past the
        // end.
        if (at + 8 + size > b.size()) break;
        if (id == "LIST" && Tag(b, at + 8) == "hdrl") {
            EXPECT_EQ(Tag(b, at + 12), "avih");
            // The avih data starts 20 bytes into the list, after the list's tag, size and type
            // (12) and the chunk's own tag and size (8).
            m.mainFlags = U32(b, at + 20 + 12);
            m.mainFrames = U32(b, at + 20 + 16);
            const std::size_t strl = at + 20 + 56;
            EXPECT_EQ(Tag(b, strl), "LIST");
            EXPECT_EQ(Tag(b, strl + 8), "strl");
            EXPECT_EQ(Tag(b, strl + 12), "strh");
            m.streamLength = U32(b, strl + 20 + 32);
        } else if (id == "LIST" && Tag(b, at + 8) == "movi") {
            // Index offsets count from the 'movi' tag, not from the start of the file: the first
            // frame is at 4 and, with frames of 24 bytes, the second at 36.
            moviType = at + 8;
            for (std::size_t c = at + 12; c < at + 8 + size;) {
                EXPECT_EQ(Tag(b, c), "00db");
                const std::uint32_t n = U32(b, c + 4);
                m.frames.emplace_back(b.begin() + c + 8, b.begin() + c + 8 + n);
                // An odd-sized chunk is followed by one pad byte that its size does not count.
                c += 8 + n + (n & 1);
            }
        } else if (id == "idx1") {
            m.hasIndex = true;
            for (std::size_t e = at + 8; e + 16 <= at + 8 + size; e += 16) {
                EXPECT_EQ(Tag(b, e), "00db");
                EXPECT_EQ(U32(b, e + 4), 0x10u);  // key frame
                const std::size_t chunk = moviType + U32(b, e + 8);
                EXPECT_EQ(Tag(b, chunk), "00db");
                EXPECT_EQ(U32(b, chunk + 4), U32(b, e + 12));
                m.indexed.emplace_back(b.begin() + chunk + 8, b.begin() + chunk + 8 + U32(b, e + 12));
            }
        }
        at += 8 + size + (size & 1);
    }
    // Landing exactly on the end shows that no stray bytes, such as the rest of a failed write,
    // follow the last chunk.
    EXPECT_EQ(at, b.size());
    return m;
}

// Little-endian words and four-character tags, as the file spells them.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& tag(const char* t) {
        b.insert(b.end(), t, t + 4);
        return *this;
    }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& u16(std::uint32_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
};

TEST_F(AviWriterTest, TwoFrameMovieHasExactHeadersFramesAndIndex) {
    const std::string path = Path("two.avi");
    {
        AviWriter w;
        ASSERT_TRUE(w.Open(path, 5, 4, 2, 24));
        EXPECT_EQ(w.FrameCount(), 0);
        ASSERT_TRUE(w.AddFrame(Picture(4, 2, 7)));
        // Half the size: every source pixel covers two frame pixels each way.
        ASSERT_TRUE(w.AddFrame(Picture(2, 1, 9)));
        EXPECT_EQ(w.FrameCount(), 2);
        ASSERT_TRUE(w.Close());
        EXPECT_FALSE(w.IsOpen());
    }
    const std::vector<std::uint8_t> file = ReadBytes(path);

    Bytes h;
    // Each size counts what follows it. The 192 of hdrl is its type (4), avih with its chunk
    // header (64) and the stream list with its own (124).
    h.tag("RIFF").u32(320).tag("AVI ");
    h.tag("LIST").u32(192).tag("hdrl");
    // 200000 microseconds is a fifth of a second, 120 is 24 bytes times 5 frames a second, and
    // 0x10 announces the index.
    h.tag("avih").u32(56).u32(200000).u32(120).u32(0).u32(0x10).u32(2).u32(0).u32(1).u32(24).u32(4).u32(2);
    h.u32(0).u32(0).u32(0).u32(0);
    h.tag("LIST").u32(116).tag("strl");
    h.tag("strh").u32(56).tag("vids").u32(0).u32(0).u16(0).u16(0).u32(0).u32(1).u32(5).u32(0).u32(2).u32(24);
    h.u32(0).u32(0).u16(0).u16(0).u16(4).u16(2);
    h.tag("strf").u32(40).u32(40).u32(4).u32(2).u16(1).u16(24).u32(0).u32(24).u32(0).u32(0).u32(0).u32(0);
    // 4 bytes for the type and 32 for each of two frames, 24 of pixels after an 8-byte chunk
    // header.
    h.tag("LIST").u32(68).tag("movi");
    // This stops the test on a mismatch, because the slice below would run past the end of a
    // shorter file.
    ASSERT_EQ(file.size(), 328u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + h.b.size()), h.b);

    const std::vector<std::uint8_t> first = {0, 0, 7, 1, 0, 7, 2, 0, 7, 3, 0, 7, 0, 1, 7, 1, 1, 7, 2, 1, 7, 3, 1, 7};
    // The 2 x 1 picture stretched to 4 x 2: columns 0, 0, 1, 1, and its single row twice.
    const std::vector<std::uint8_t> second = {0, 0, 9, 0, 0, 9, 1, 0, 9, 1, 0, 9, 0, 0, 9, 0, 0, 9, 1, 0, 9, 1, 0, 9};
    const Movie m = Walk(file);
    EXPECT_EQ(m.mainFlags, 0x10u);
    EXPECT_EQ(m.mainFrames, 2u);
    EXPECT_EQ(m.streamLength, 2u);
    EXPECT_EQ(m.frames, (std::vector<std::vector<std::uint8_t>>{first, second}));
    EXPECT_TRUE(m.hasIndex);
    EXPECT_EQ(m.indexed, m.frames);
}

TEST_F(AviWriterTest, RowsArePaddedAndEveryCloseLeavesAPlayableMovie) {
    const std::string a = Path("a.avi");
    const std::string b = Path("b.avi");
    {
        AviWriter w;
        ASSERT_TRUE(w.Open(a, 30, 5, 3, 24));
        // Five pixels take 15 bytes, padded to a multiple of four; three such rows make the 48
        // bytes checked at the end.
        EXPECT_EQ(AviWriter::RowBytes(5, 24), 16u);
        ASSERT_TRUE(w.AddFrame(Picture(10, 6, 1)));
        // Opening again finishes the first movie.
        ASSERT_TRUE(w.Open(b, 1, 5, 3, 24));
        ASSERT_TRUE(w.AddFrame(Picture(5, 3, 2)));
        ASSERT_TRUE(w.AddFrame(Picture(5, 3, 3)));
        // The destructor finishes the second.
    }
    const struct {
        std::string path;
        std::uint32_t frames;
    } cases[] = {{a, 1}, {b, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Movie m = Walk(ReadBytes(c.path));
        EXPECT_EQ(m.mainFrames, c.frames);
        ASSERT_EQ(m.frames.size(), c.frames);
        EXPECT_EQ(m.indexed, m.frames);
        for (const auto& f : m.frames) EXPECT_EQ(f.size(), 48u);
    }
}

TEST_F(AviWriterTest, RefusesWhatCannotMakeAMovie) {
    // Each case spoils one argument of an Open that otherwise succeeds. The width 40000 is above
    // 32767, the largest signed 16-bit number, and the stream header repeats the frame size in
    // 16-bit fields.
    const struct {
        const char* what;
        std::string path;
        unsigned rate;
        int width, height, bits;
    } cases[] = {
        {"missing folder", Path("no/such/folder/m.avi"), 5, 4, 2, 24},
        {"rate 0", Path("m.avi"), 0, 4, 2, 24},
        {"no width", Path("m.avi"), 5, 0, 2, 24},
        {"negative height", Path("m.avi"), 5, 4, -2, 24},
        {"16 bits", Path("m.avi"), 5, 4, 2, 16},
        {"wider than a frame can be", Path("m.avi"), 5, 40000, 2, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AviWriter w;
        EXPECT_FALSE(w.Open(c.path, c.rate, c.width, c.height, c.bits));
        EXPECT_FALSE(w.IsOpen());
        EXPECT_FALSE(fs::exists(c.path));
        // With nothing open, a frame is refused, but closing counts as success.
        EXPECT_FALSE(w.AddFrame(Picture(4, 2, 0)));
        EXPECT_TRUE(w.Close());
    }
}

TEST_F(AviWriterTest, HeaderThatCannotBeWrittenFailsTheOpen) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    AviWriter w;
    // The device can be opened but fails every write as a full disk would, so it is the headers
    // that fail and not the opening of the file.
    EXPECT_FALSE(w.Open("/dev/full", 5, 4, 2, 24));
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(AviWriterTest, PicturesThatAreNot24BitBmpLayoutAreLeftOut) {
    const std::string path = Path("m.avi");
    AviWriter w;
    ASSERT_TRUE(w.Open(path, 5, 4, 2, 24));
    BitmapImage deep = Picture(4, 2, 0);
    deep.bitsPerPixel = 32;
    BitmapImage shortRows = Picture(4, 2, 0);
    // One byte short of the 24 that 4 x 2 pixels need, so copying both rows whole would read past
    // the buffer.
    shortRows.pixels.pop_back();
    BitmapImage empty;
    for (const BitmapImage* p : {&deep, &shortRows, &empty}) EXPECT_FALSE(w.AddFrame(*p));
    EXPECT_EQ(w.FrameCount(), 0);
    ASSERT_TRUE(w.Close());
    const Movie m = Walk(ReadBytes(path));
    EXPECT_TRUE(m.frames.empty());
    EXPECT_TRUE(m.hasIndex);
}

// Holds the process's file-size limit for the scope, with the signal that
// would end the process ignored, so writes past it simply fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without privileges. The limit holds for every file the process writes, so
        // keep the scope short.
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the signal handler comes back, so that no write meets the low
        // limit with the old handler in place.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(AviWriterTest, FailedFrameLeavesNoTraceAndMissingRoomForIndexKeepsFrames) {
    // 224 bytes of headers, 32 per frame of 4 x 2; the limit cuts the second
    // frame in the middle.
    const std::string path = Path("m.avi");
    const std::vector<std::uint8_t> first(Picture(4, 2, 1).pixels);
    const std::vector<std::uint8_t> third(Picture(4, 2, 3).pixels);
    {
        AviWriter w;
        ASSERT_TRUE(w.Open(path, 5, 4, 2, 24));
        ASSERT_TRUE(w.AddFrame(Picture(4, 2, 1)));
        {
            // Headers and the first frame end at byte 256, so only 14 of the second frame's 32
            // bytes fit.
            FileSizeLimit limit(270);
            EXPECT_FALSE(w.AddFrame(Picture(4, 2, 2)));
        }
        EXPECT_EQ(w.FrameCount(), 1);
        // This frame has to take the failed one's place: leftover bytes between the two would
        // break the walk below.
        ASSERT_TRUE(w.AddFrame(Picture(4, 2, 3)));
        ASSERT_TRUE(w.Close());
    }
    Movie m = Walk(ReadBytes(path));
    EXPECT_EQ(m.frames, (std::vector<std::vector<std::uint8_t>>{first, third}));
    EXPECT_EQ(m.indexed, m.frames);

    {
        AviWriter w;
        ASSERT_TRUE(w.Open(path, 5, 4, 2, 24));
        ASSERT_TRUE(w.AddFrame(Picture(4, 2, 1)));
        // The index needs 8 + 16 bytes after 256 and would end at 280. Declared after the writer,
        // the limit is lifted before the writer's destructor runs.
        FileSizeLimit limit(270);
        EXPECT_FALSE(w.Close());
    }
    m = Walk(ReadBytes(path));
    EXPECT_EQ(m.frames, (std::vector<std::vector<std::uint8_t>>{first}));
    EXPECT_EQ(m.mainFrames, 1u);
    EXPECT_EQ(m.mainFlags, 0u);
    EXPECT_FALSE(m.hasIndex);
}

}  // namespace
