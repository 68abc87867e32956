// Serial lines for the SpaceBall: terminated lines gathered from input that
// arrives in arbitrary chunks, over-long lines, and the device a port names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "links/SerialLine.h"
#include "links/SerialLineAssembler.h"

namespace {

// Feeds the input in chunks of the given sizes (the last size repeats) and
// collects each line, resuming after each one as a reader does.
std::vector<std::string> Lines(SerialLineAssembler& a, const std::string& input, const std::vector<std::size_t>& sizes,
                               std::vector<bool>* overlong = nullptr) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    std::size_t k = 0;
    while (at < input.size()) {
        // Once the list is used up its last size repeats, so {3, 7} cuts chunks of 3, 7, 7 and so
        // on. The outer limit shortens the final chunk to what is left.
        const std::size_t size = std::min(sizes[std::min(k++, sizes.size() - 1)], input.size() - at);
        const auto* chunk = reinterpret_cast<const std::uint8_t*>(input.data() + at);
        std::size_t used = 0;
        // Feed stops after a terminator, so one chunk can need several calls. The loop ends only
        // because each call takes at least one byte.
        while (used < size) {
            bool line = false;
            used += a.Feed(chunk + used, size - used, line);
            if (line) {
                // The line is copied out before Clear, which resets the length and the over-long
                // flag for the next one.
                lines.emplace_back(reinterpret_cast<const char*>(a.Data()), a.Length());
                if (overlong != nullptr) overlong->push_back(a.Overlong());
                a.Clear();
            }
        }
        at += size;
    }
    return lines;
}

TEST(SpaceBallLine, LinesFromSplitAndJoinedInput) {
    const std::string input = "Dabc\rK12\r\r^M\rtail";
    const std::vector<std::string> expected = {"Dabc\r", "K12\r", "\r", "^M\r"};
    // The sizes put chunk borders inside lines and directly after terminators. With {5, 1, 9} the
    // third chunk completes three lines and begins the tail.
    const std::vector<std::vector<std::size_t>> splits = {{input.size()}, {1}, {2}, {3, 7}, {5, 1, 9}};
    for (const auto& sizes : splits) {
        SerialLineAssembler a;
        const std::uint8_t cr = '\r';
        a.SetTerminators(&cr, 1);
        EXPECT_EQ(Lines(a, input, sizes), expected) << "first chunk " << sizes[0];
        // The unterminated rest waits for more.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.Data()), a.Length()), "tail");
    }
}

TEST(SpaceBallLine, FeedStopsAtTheTerminator) {
    SerialLineAssembler a;
    const std::uint8_t terminators[] = {'\r', '\n'};
    a.SetTerminators(terminators, 2);
    const std::string input = "ab\ncd\r";
    bool line = false;
    // Three bytes are taken, the terminator included, and "cd\r" is left for the caller to feed
    // again.
    EXPECT_EQ(a.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), line), 3u);
    EXPECT_TRUE(line);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.Data()), a.Length()), "ab\n");
    // Without terminators nothing ends a line.
    SerialLineAssembler none;
    EXPECT_EQ(none.Feed(reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), line), input.size());
    // The flag was still true from the call above, so Feed must reset it itself when no line ends.
    EXPECT_FALSE(line);
    EXPECT_EQ(none.Length(), input.size());
    // Null input takes nothing, whatever size is given.
    EXPECT_EQ(none.Feed(nullptr, 5, line), 0u);
}

TEST(SpaceBallLine, OverlongLinesKeepTheBufferBounded) {
    SerialLineAssembler a;
    const std::uint8_t cr = '\r';
    a.SetTerminators(&cr, 1);
    const std::size_t cap = SerialLineAssembler::kCapacity;
    struct Case {
        std::size_t bodyLength;
        bool overlong;
        std::size_t length;
    };
    // The terminator counts towards the capacity: a body of cap - 1 plus CR fills the buffer
    // exactly, while a body of cap needs one byte more and is flagged with its length held at cap.
    const Case cases[] = {{cap - 1, false, cap}, {cap, true, cap}, {cap * 5, true, cap}, {3, false, 4}};
    for (const Case& c : cases) {
        std::vector<bool> flags;
        // Chunks of 97 bytes make a long line arrive over many calls, so the limit must hold
        // across them.
        const auto lines = Lines(a, std::string(c.bodyLength, 'x') + "\r", {97}, &flags);
        ASSERT_EQ(lines.size(), 1u) << c.bodyLength;
        EXPECT_EQ(lines[0].size(), c.length) << c.bodyLength;
        EXPECT_EQ(flags[0], c.overlong) << c.bodyLength;
    }
    // Without a terminator the buffer stops at its capacity.
    SerialLineAssembler endless;
    const std::string flood(cap * 3, 'y');
    bool line = false;
    // The excess is taken and dropped, and the flag records that something was lost.
    endless.Feed(reinterpret_cast<const std::uint8_t*>(flood.data()), flood.size(), line);
    EXPECT_EQ(endless.Length(), cap);
    EXPECT_TRUE(endless.Overlong());
    endless.Clear();
    EXPECT_EQ(endless.Length(), 0u);
    EXPECT_FALSE(endless.Overlong());
}

TEST(SpaceBallLine, DeviceNames) {
    struct Case {
        int port;
        // The word override is special only after a member function's declarator, so it is a legal
        // field name here.
        const char* override;
        const char* device;
    };
    // Ports count from 1 and the device names from 0, so port 13 gives /dev/ttyS12. A given path
    // takes precedence over the port number.
    const Case cases[] = {{1, "", "/dev/ttyS0"},   {2, "", "/dev/ttyS1"},          {13, "", "/dev/ttyS12"},
                          {0, "", ""},             {-3, "", ""},                   {2, "/dev/ttyUSB0", "/dev/ttyUSB0"}};
    for (const Case& c : cases) EXPECT_EQ(SerialDeviceName(c.port, c.override), c.device) << c.port;
    const SerialSettings s;
    // Matches the default port of SpaceBallDevice, and the two should change together.
    EXPECT_EQ(s.port, 2);
    EXPECT_EQ(s.baudRate, 9600u);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.flowBits, SerialSettings::kXonXoff);
    EXPECT_EQ(s.parity, 0);
    EXPECT_EQ(s.stopBits, 0);
}

}  // namespace
