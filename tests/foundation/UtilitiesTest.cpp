/*
 * Checks a set of free functions: name comparison, number formatting, message pumping, clipboard
 * access, bitmap saving and sorting points by angle. Functions that reach the desktop run against
 * a RecordingHost that ScopedHost puts in place first; afterwards the test reads the message
 * boxes, log or clipboard it recorded. Bitmap tests write real files in a temporary folder and
 * compare them byte by byte. Sorting goes through Sorted, which runs both kinds of list and
 * compares them.
 */
#include "foundation/AppendNumber.h"
#include "support/TempFolder.h"
#include "foundation/ClipboardText.h"
#include "foundation/PumpMessages.h"
#include "foundation/SameName.h"
#include "foundation/SaveBitmapFile.h"
#include "foundation/SortByAngle.h"
#include "platform/RecordingHost.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

using platform::RecordingHost;
using platform::ScopedHost;
namespace fs = std::filesystem;

TEST(SameName, IgnoresBlanksAndLetterCase) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Spaces are dropped wherever they stand, so a name of blanks equals the empty name. A tab is
    // not dropped and makes the names differ.
    const Case cases[] = {
        {"Link 1", "link1", true},
        {"Link1", "Link12", false},
        {"", "   ", true},
        {"WORLD", "world", true},
        {" Grip per ", "GRIPPER", true},
        {"a b", "ab", true},
        {"Link\t1", "Link1", false},
        {"x", "", false},
        {"Link1", "Link2", false},
        {"_[1]", "_[1]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameName(c.a, c.b), c.same) << '"' << c.a << "\" / \"" << c.b << '"';
        // Swapping the arguments must not change the answer; this catches a comparison that stops
        // at the end of the shorter name on one side only.
        EXPECT_EQ(SameName(c.b, c.a), c.same) << '"' << c.b << "\" / \"" << c.a << '"';
    }
}

TEST(AppendNumber, AppendsDecimalText) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The type of the argument selects how the number is written, hence the explicit integer types
    // in the table. The prefix shows that the text is appended and does not replace what was
    // there.
    auto with = [](auto value) {
        std::string s = "Link";
        AppendNumber(s, value);
        return s;
    };
    // INT32_MIN has no positive counterpart in 32 bits, so a conversion that negates first would
    // overflow. Floats get six decimals; 1e10 is exactly representable as a float, so its digits
    // are exact too.
    const Case cases[] = {
        {with(std::uint16_t{65535}), "Link65535"},
        {with(std::uint16_t{0}), "Link0"},
        {with(std::int32_t{-5}), "Link-5"},
        {with(std::int32_t{12}), "Link12"},
        {with(std::int32_t{INT32_MIN}), "Link-2147483648"},
        {with(2.5f), "Link2.500000"},
        {with(-0.125f), "Link-0.125000"},
        {with(1e10f), "Link10000000000.000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(PumpMessages, PumpsThroughTheHost) {
    RecordingHost host;
    ScopedHost scoped(host);
    PumpMessages();
    EXPECT_EQ(host.pumpCount, 1);
    // Comparing the whole log also shows that nothing else was recorded.
    EXPECT_EQ(host.log, std::vector<std::string>{"pump"});
}

TEST(Clipboard, GetCopiesAtMostSizeMinusOneCharacters) {
    struct Case {
        std::optional<std::string> clipboard;
        std::size_t size;
        bool result;
        const char* buffer;
    };
    // Size 10 leaves room for nine characters and the terminator, so both the 20-letter and the
    // 10-letter text end at i. No text at all gives false, while an empty text gives true. An
    // embedded zero ends the text as the caller sees it.
    const Case cases[] = {
        {std::nullopt, 10, false, ""},
        {std::string(), 10, true, ""},
        {std::string("hello"), 10, true, "hello"},
        {std::string("abcdefghijklmnopqrst"), 10, true, "abcdefghi"},
        {std::string("abcdefghi"), 10, true, "abcdefghi"},
        {std::string("abcdefghij"), 10, true, "abcdefghi"},
        {std::string("abc"), 1, true, ""},
        {std::string("ab\0cd", 5), 10, true, "ab"},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        ScopedHost scoped(host);
        host.clipboard = c.clipboard;
        char buffer[16];
        // Filling with Z makes a missing terminator and a write beyond the given size visible. The
        // array has to be larger than the largest size in the table, as the byte at index size is
        // read below.
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(GetTextFromClipboard(buffer, c.size), c.result) << c.clipboard.value_or("(none)");
        EXPECT_STREQ(buffer, c.buffer) << c.clipboard.value_or("(none)");
        EXPECT_EQ(buffer[c.size], 'Z') << "written past the buffer";
        EXPECT_TRUE(host.boxes.empty());
    }
}

TEST(Clipboard, GetWithSizeZeroWritesNothing) {
    RecordingHost host;
    ScopedHost scoped(host);
    host.clipboard = "text";
    char buffer[1] = {'Z'};
    // There is no room even for the terminator, so the call reports failure although the clipboard
    // has text.
    EXPECT_FALSE(GetTextFromClipboard(buffer, 0));
    EXPECT_EQ(buffer[0], 'Z');
}

namespace {

// A desktop whose clipboard cannot be opened, or cannot take a copy.
class FailingClipboardHost : public RecordingHost {
public:
    // False makes copying report failure by its return value; true makes both directions throw
    // instead.
    bool outOfMemory = false;
    bool SetClipboardText(const std::string& text) override {
        RecordingHost::SetClipboardText(text);
        // The base call has just stored the text. Dropping it leaves the clipboard empty, as after
        // a copy that failed.
        clipboard.reset();
        if (outOfMemory) throw std::bad_alloc();
        return false;
    }
    std::optional<std::string> GetClipboardText() override {
        if (outOfMemory) throw std::bad_alloc();
        return RecordingHost::GetClipboardText();
    }
};

}  // namespace

TEST(Clipboard, CopyPutsTheTextOrSaysWhyNot) {
    {
        RecordingHost host;
        ScopedHost scoped(host);
        CopyTextToClipboard("1.000000 2.000000");
        EXPECT_EQ(host.clipboard, "1.000000 2.000000");
        EXPECT_TRUE(host.boxes.empty());
    }
    {
        FailingClipboardHost host;
        ScopedHost scoped(host);
        CopyTextToClipboard("x");
        // A plain false from the host has to turn into exactly one message for the user.
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, "Cannot open the Clipboard!");
        EXPECT_EQ(host.boxes[0].caption, "Armivo");
    }
    {
        FailingClipboardHost host;
        host.outOfMemory = true;
        ScopedHost scoped(host);
        CopyTextToClipboard("x");
        // The old content shows that a failed read still leaves an empty string in the buffer.
        // This differs from size zero, where nothing may be written.
        char buffer[8] = "old";
        EXPECT_FALSE(GetTextFromClipboard(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "");
        // One box comes from the copy and one from the read, so the exception is turned into a
        // message in both directions and does not reach the caller.
        ASSERT_EQ(host.boxes.size(), 2u);
        for (const RecordingHost::Box& box : host.boxes) {
            EXPECT_EQ(box.text, "Out of Memory");
            EXPECT_EQ(box.caption, "Armivo");
            EXPECT_EQ(box.icon, platform::Icon::Error);
        }
    }
}

// ---------------------------------------------------------------- bitmap files

namespace {

class SaveBitmapFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    static std::vector<std::uint8_t> Slurp(const std::string& path) { return ReadBytes(path); }
    // Reads low byte first, as bitmap files store numbers. The checked access throws on a file
    // that is too short, so the test fails instead of reading beyond the data.
    static std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
        return b.at(at) | (b.at(at + 1) << 8);
    }
    static std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
        return U16(b, at) | (U16(b, at + 2) << 16);
    }

    static BitmapImage Image(int width, int height, int bits) {
        BitmapImage image;
        image.width = width;
        image.height = height;
        image.bitsPerPixel = bits;
        // RowBytes includes the padding to a multiple of four: three pixels of 24 bits are 9 bytes
        // and take 12.
        image.pixels.resize(image.RowBytes() * static_cast<std::size_t>(height));
        // Steps of 7, cut to a byte, give neighbouring bytes different values, so shifted or
        // swapped data is noticed.
        for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7);
        return image;
    }

    TempFolder folder_{"armivo-bmp"};
    // Refers into folder_ and must stay declared after it, since members are initialized in order
    // of declaration.
    const fs::path& dir_ = folder_.Path();
};

}  // namespace

TEST_F(SaveBitmapFileTest, WritesHeadersColoursAndRowsAtEveryDepth) {
    struct Case {
        int width, height, bits;
        std::vector<std::uint32_t> colors;
        std::uint32_t rowBytes, pixelOffset, compression;
        std::vector<std::uint32_t> writtenColors;  // the entries after the information header
    };
    // The pixel offset is 54 bytes of headers plus four for each table entry: 2 entries give 62,
    // 16 give 118, 256 give 1078, and three colour masks give 66. A short table is filled up with
    // zeros, and 16 and 32 bits without colours get default masks.
    const Case cases[] = {
        {100, 50, 24, {}, 300, 54, 0, {}},
        {3, 2, 24, {}, 12, 54, 0, {}},
        {3, 2, 1, {0x000000, 0xFFFFFF}, 4, 62, 0, {0x000000, 0xFFFFFF}},
        {33, 1, 1, {}, 8, 62, 0, {0, 0}},
        {5, 2, 4, {0x112233}, 4, 118, 0, {0x112233, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, 3, 8, {1, 2, 3}, 8, 1078, 0, {}},
        {3, 2, 16, {}, 8, 66, 3, {0x7C00, 0x03E0, 0x001F}},
        {3, 2, 16, {0xF800, 0x07E0, 0x001F}, 8, 66, 3, {0xF800, 0x07E0, 0x001F}},
        {3, 2, 32, {}, 12, 66, 3, {0x00FF0000, 0x0000FF00, 0x000000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        RecordingHost host;
        ScopedHost scoped(host);
        BitmapImage image = Image(c.width, c.height, c.bits);
        image.colors = c.colors;
        ASSERT_EQ(image.RowBytes(), c.rowBytes);
        const std::string path = PathOf("frame000.bmp");
        // The same path is used for each case, so every save after the first also has to replace
        // an existing file.
        ASSERT_EQ(SaveBitmapFile(&image, path), 1);
        EXPECT_TRUE(host.boxes.empty());

        const std::vector<std::uint8_t> b = Slurp(path);
        const std::uint32_t imageSize = c.rowBytes * static_cast<std::uint32_t>(c.height);
        // For the first case this is 54 + 300 * 50 = 15054 bytes.
        ASSERT_EQ(b.size(), c.pixelOffset + imageSize);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(U32(b, 2), c.pixelOffset + imageSize);  // file size
        EXPECT_EQ(U32(b, 6), 0u);                         // both reserved words
        EXPECT_EQ(U32(b, 10), c.pixelOffset);
        EXPECT_EQ(U32(b, 14), 40u);
        EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(U32(b, 22), static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(U16(b, 26), 1u);
        EXPECT_EQ(U16(b, 28), static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(U32(b, 30), c.compression);
        EXPECT_EQ(U32(b, 34), imageSize);
        // The resolution and colour count fields, all written as zero.
        for (std::size_t at = 38; at < 54; at += 4) EXPECT_EQ(U32(b, at), 0u) << "offset " << at;
        for (std::size_t i = 0; i < c.writtenColors.size(); ++i)
            EXPECT_EQ(U32(b, 54 + 4 * i), c.writtenColors[i]) << "entry " << i;
        // The pixels follow in the order they have in memory, padding included; rows are not
        // flipped.
        EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), b.begin() + c.pixelOffset));
    }
}

TEST_F(SaveBitmapFileTest, EveryFailureGivesZero) {
    RecordingHost host;
    ScopedHost scoped(host);
    EXPECT_EQ(SaveBitmapFile(nullptr, PathOf("a.bmp")), 0);
    EXPECT_EQ(host.LastBoxText(), "IDS_NO_BITMAP_TO_SAVE");

    BitmapImage good = Image(4, 4, 24);
    EXPECT_EQ(SaveBitmapFile(&good, PathOf("no/such/folder/a.bmp")), 0);
    EXPECT_EQ(host.LastBoxText(), "IDS_FILE_OPEN_FAILED");

    // Pictures whose description does not hold together: no file, no message.
    struct Bad {
        const char* what;
        BitmapImage image;
    };
    // Each entry starts from a valid picture and breaks one thing, so a failure points to the rule
    // concerned.
    std::vector<Bad> bad;
    bad.push_back({"short pixels", good});
    bad.back().image.pixels.pop_back();
    bad.push_back({"long pixels", good});
    bad.back().image.pixels.push_back(0);
    bad.push_back({"zero width", good});
    bad.back().image.width = 0;
    bad.push_back({"negative height", good});
    bad.back().image.height = -4;
    bad.push_back({"unknown depth", good});
    bad.back().image.bitsPerPixel = 12;
    bad.push_back({"table too long", Image(4, 4, 1)});
    // One bit per pixel can address two colours, so three entries are too many.
    bad.back().image.colors = {1, 2, 3};
    bad.push_back({"two masks", Image(4, 4, 32)});
    // At 32 bits the colours are masks, and either none or all three have to be given.
    bad.back().image.colors = {1, 2};
    bad.push_back({"over 4 GB", Image(1, 1, 24)});
    // One row would already take about 6.4 GB, more than the 32-bit size fields of the format can
    // express. The pixel buffer stays small, so the test itself needs no such memory.
    bad.back().image.width = INT_MAX;
    bad.back().image.height = 2;
    // Remembered because the two failures above did show messages; the broken pictures must add
    // none.
    const std::size_t boxes = host.boxes.size();
    for (const Bad& b : bad) {
        EXPECT_EQ(SaveBitmapFile(&b.image, PathOf("bad.bmp")), 0) << b.what;
        EXPECT_FALSE(fs::exists(PathOf("bad.bmp"))) << b.what;
    }
    EXPECT_EQ(host.boxes.size(), boxes);
}

TEST_F(SaveBitmapFileTest, AFailedWriteGivesZeroAndKeepsTheOldFile) {
    RecordingHost host;
    ScopedHost scoped(host);
    const std::string path = PathOf("frame.bmp");
    // This file has 54 + 2 * 8 = 70 bytes, while the large picture needs 54 + 200 * 600 = 120054
    // and so runs into the limit of 4096 set below.
    BitmapImage small = Image(2, 2, 24);
    ASSERT_EQ(SaveBitmapFile(&small, path), 1);
    const std::vector<std::uint8_t> before = Slurp(path);

    BitmapImage large = Image(200, 200, 24);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowers only the soft limit, which an ordinary process may raise again up to the hard limit.
    limited.rlim_cur = 4096;
    // Exceeding the limit raises this signal, which ends the process by default. Ignored, it lets
    // the write fail with an error that the function can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int result = SaveBitmapFile(&large, path);
    // Put back before any check runs, since the limit holds for the whole process and would also
    // affect other files it writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(Slurp(path), before);
    // Only the old picture may be in the folder, so no partly written file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// ---------------------------------------------------------------- angular sort

namespace {

struct P {
    float x, y, z;
    // Exact comparison is right here because sorting moves points without computing new
    // coordinates.
    bool operator==(const P&) const = default;
};

std::ostream& operator<<(std::ostream& os, const P& p) { return os << '(' << p.x << ", " << p.y << ", " << p.z << ')'; }

// Sorts the points both as a plain pointer list and as an owning list and
// checks that each reorders the very same objects the same way.
std::vector<P> Sorted(const std::vector<P>& in) {
    std::vector<Vector> storage;
    // Filled completely before any address is taken, because a growing vector moves its elements
    // and would leave the pointers dangling.
    for (const P& p : in) storage.emplace_back(p.x, p.y, p.z);
    std::vector<Vector*> plain;
    for (Vector& v : storage) plain.push_back(&v);
    SortByAngle(plain);

    std::vector<std::unique_ptr<Vector>> owned;
    for (const P& p : in) owned.push_back(std::make_unique<Vector>(p.x, p.y, p.z));
    // Remembers the addresses, so that a sort which made new objects with equal coordinates would
    // be found out.
    std::vector<const Vector*> before;
    for (const auto& v : owned) before.push_back(v.get());
    SortByAngle(owned);

    std::vector<P> out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        out.push_back({plain[i]->x, plain[i]->y, plain[i]->z});
        // Each pointer must still lead into storage, and the next check shows that storage itself
        // was not rearranged.
        EXPECT_TRUE(plain[i] >= storage.data() && plain[i] < storage.data() + storage.size());
        EXPECT_EQ((P{storage[i].x, storage[i].y, storage[i].z}), in[i]) << "the points themselves stay";
        EXPECT_EQ(owned[i]->x, plain[i]->x);
        EXPECT_EQ(owned[i]->y, plain[i]->y);
        EXPECT_EQ(owned[i]->z, plain[i]->z);
        EXPECT_NE(std::find(before.begin(), before.end(), owned[i].get()), before.end());
    }
    return out;
}

}  // namespace

TEST(SortByAngle, OrdersByAzimuthAboutTheCentroid) {
    struct Case {
        const char* what;
        std::vector<P> in;
        std::vector<P> out;
    };
    // The first point has azimuth 0 about the centroid, and the result ascends from -180 to 180.
    // In the first case y points to (0, -1, 0), which gets 90; (-1, 0, 0) gets 180 and (0, 1, 0)
    // gets -90, so the order is -90, 0, 90, 180.
    const Case cases[] = {
        {"frame y axis towards the second point, -y",
         {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}},
         {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}}},
        {"the first point differing in x, y and z spans the plane",
         {{2, 1, 0}, {2, 3, 0}, {-1, -2, 1}, {-2, 1, -1}, {0, -3, 1}},
         {{-2, 1, -1}, {2, 3, 0}, {2, 1, 0}, {0, -3, 1}, {-1, -2, 1}}},
        {"second point opposite the first: the farthest point spans the plane",
         {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
         {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}},
        {"plane point found but on the line: the farthest point spans the plane",
         {{2, 2, 2}, {-2, -2, -2}, {1, -1, 0}, {-1, 1, 0}},
         {{-1, 1, 0}, {2, 2, 2}, {1, -1, 0}, {-2, -2, -2}}},
        {"all points on one line: only 0 and 180 degrees, ties in exchange order",
         {{1, 0, 0}, {-3, 0, 0}, {2, 0, 0}, {0, 0, 0}},
         {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}, {-3, 0, 0}}},
        {"three points stay as they are", {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}}},
        {"two points", {{1, 2, 3}, {0, 0, 0}}, {{1, 2, 3}, {0, 0, 0}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Sorted(c.in), c.out) << c.what;
}

TEST(SortByAngle, TurnsAShuffledTiltedHeptagonIntoItsPolygon) {
    // A heptagon about (5, -2, 1) in a plane tilted 30 degrees about x; an
    // odd count keeps every point clear of the seam at 180 degrees.
    const double pi = std::acos(-1.0);
    std::vector<P> ring;
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * pi / 7;
        // u and v are coordinates within the plane. The tilt leaves u on x and splits v into v *
        // cos(30) on y and v * sin(30) on z.
        const double u = 3 * std::cos(a), v = 3 * std::sin(a);
        ring.push_back({static_cast<float>(5 + u), static_cast<float>(-2 + v * std::cos(pi / 6)),
                        static_cast<float>(1 + v * std::sin(pi / 6))});
    }
    // The order starts with 3, so ring[3] defines azimuth 0 and is expected in the middle of the
    // sorted list.
    const int order[7] = {3, 6, 0, 2, 5, 1, 4};
    std::vector<P> shuffled;
    for (int i : order) shuffled.push_back(ring[static_cast<std::size_t>(i)]);

    const std::vector<P> out = Sorted(shuffled);
    ASSERT_EQ(out.size(), 7u);
    // Finds the ring index by exact equality, which works because the sorted points carry the same
    // floats. An unknown point would give 7.
    const auto at = [&](const P& p) { return std::find(ring.begin(), ring.end(), p) - ring.begin(); };
    // The first input point has azimuth 0, so it lands in the middle, with
    // the three points on either side of it in ring order.
    EXPECT_EQ(out[3], ring[3]);
    // Step 1 means ring order, and 6 is one step back modulo 7. Either direction is a proper
    // polygon.
    const long step = (at(out[1]) - at(out[0]) + 7) % 7;
    ASSERT_TRUE(step == 1 || step == 6);
    // Counts from the middle in the direction found. Adding 21 keeps the left operand of %
    // non-negative: for i = 0 and step 6 it is 3 - 18 + 21 = 6, so ring index 6 is expected there.
    for (long i = 0; i < 7; ++i) EXPECT_EQ(at(out[static_cast<std::size_t>(i)]), (3 + (i - 3) * step + 21) % 7) << i;
}
