/*
 * Tests TextFile on real files in a temporary folder owned by the fixture. One table of read cases
 * drives both forms of ReadString: the string form drops line ends, the buffer form turns each
 * into a single newline. The write tests follow data from WriteString to Close, where the target
 * is replaced, and check that a failed write keeps the old contents. Listing the folder afterwards
 * shows whether a temporary file remains.
 */
#include "platform/TextFile.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

using platform::TextFile;
namespace fs = std::filesystem;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_.File(name); }
    std::string Make(const std::string& name, const std::string& bytes) const { return folder_.Write(name, bytes); }
    static std::string Slurp(const std::string& path) { return ReadText(path); }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    TempFolder folder_{"armivo-textfile"};
    // Initialised from folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir_ = folder_.Path();
};

struct ReadCase {
    const char* bytes;
    std::vector<std::string> lines;
};

// One carriage return directly before a newline or at the end of the file belongs to the line end;
// any other is text. So "a\r\r\n" yields "a\r", and "a\rb\r\n" stays one line. An empty file has
// no lines, while "\n\r\n" has two empty ones.
const ReadCase kReadCases[] = {
    {"one\ntwo\n", {"one", "two"}},
    {"one\r\ntwo\r\n", {"one", "two"}},
    {"one\r\ntwo\nthree", {"one", "two", "three"}},
    {"last line without end", {"last line without end"}},
    {"one\r\nlast\r", {"one", "last"}},
    {"", {}},
    {"\n\r\n", {"", ""}},
    {"a\rb\r\n", {"a\rb"}},
    {"a\r\r\n", {"a\r"}},
};

}  // namespace

TEST_F(TextFileTest, ReadsLinesWithoutLineEndsFromLfAndCrLfFiles) {
    for (const ReadCase& c : kReadCases) {
        TextFile file;
        ASSERT_TRUE(file.Open(Make("in.txt", c.bytes), TextFile::Mode::Read));
        std::vector<std::string> lines;
        // The stale text shows that the call that finds no more lines empties the string, even
        // when the file is empty and no read succeeded.
        std::string line = "stale";
        while (file.ReadString(line)) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << '"' << c.bytes << '"';
        EXPECT_EQ(line, "");
        EXPECT_TRUE(file.Close());
    }
}

TEST_F(TextFileTest, ReadsLinesIntoABufferWithOneNewline) {
    for (const ReadCase& c : kReadCases) {
        TextFile file;
        ASSERT_TRUE(file.Open(Make("in.txt", c.bytes), TextFile::Mode::Read));
        std::string text;
        char buffer[200];
        // The buffer is longer than any line in the table, so each call returns a whole line.
        // Splitting is tested separately.
        while (char* got = file.ReadString(buffer, sizeof buffer)) {
            EXPECT_EQ(got, buffer);
            text += buffer;
        }
        std::string expected;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            expected += c.lines[i];
            // Only the last line of a file without a final line end has none.
            const std::string bytes = c.bytes;
            if (i + 1 < c.lines.size() || (!bytes.empty() && bytes.back() == '\n')) expected += '\n';
        }
        EXPECT_EQ(text, expected) << '"' << c.bytes << '"';
    }
}

TEST_F(TextFileTest, BufferTakesAtMostSizeMinusOneCharacters) {
    TextFile file;
    ASSERT_TRUE(file.Open(Make("in.txt", "abcdef\r\nxy\r\n"), TextFile::Mode::Read));
    char buffer[4] = {'?', '?', '?', '?'};
    EXPECT_EQ(file.ReadString(buffer, 0), nullptr);
    EXPECT_EQ(buffer[0], '?') << "a buffer of size 0 is not written";
    // Size 1 has room only for the terminator, so the call stores an empty string but still
    // returns null. Neither this call nor the one with size 0 consumes input, since the pieces
    // below begin with "abc".
    EXPECT_EQ(file.ReadString(buffer, 1), nullptr);
    EXPECT_STREQ(buffer, "");
    std::vector<std::string> pieces;
    while (file.ReadString(buffer, sizeof buffer)) pieces.push_back(buffer);
    // Four bytes hold three characters and the terminator. "abcdef" fills two pieces and its line
    // end comes alone as the third, while "xy" and its line end fit together because the pair \r\n
    // counts as one character.
    EXPECT_EQ(pieces, (std::vector<std::string>{"abc", "def", "\n", "xy\n"}));
}

TEST_F(TextFileTest, OpenFailsForMissingFilesDirectoriesAndMissingFolders) {
    TextFile file;
    EXPECT_FALSE(file.Open(PathOf("missing.txt"), TextFile::Mode::Read));
    EXPECT_FALSE(file.Open(dir_.string(), TextFile::Mode::Read));
    EXPECT_FALSE(file.Open(PathOf("no/such/folder.txt"), TextFile::Mode::Write));
    EXPECT_FALSE(file.Open(dir_.string(), TextFile::Mode::Write));
    EXPECT_FALSE(file.Open("", TextFile::Mode::Read));
    EXPECT_FALSE(file.Open("", TextFile::Mode::Write));
    // After all the failed opens the same object is still closed: reads and writes fail, yet Close
    // succeeds because there is nothing to finish.
    EXPECT_FALSE(file.IsOpen());
    std::string line;
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_FALSE(file.WriteString("x"));
    EXPECT_TRUE(file.Close());
}

TEST_F(TextFileTest, WritesBytesAsGivenAndReplacesTheTargetOnClose) {
    const std::string path = Make("out.txt", "old contents\n");
    TextFile file;
    ASSERT_TRUE(file.Open(path, TextFile::Mode::Write));
    EXPECT_TRUE(file.WriteString("one\n"));
    // The explicit length of 5 keeps the zero byte and the newline after it; a bare literal would
    // end at the zero.
    EXPECT_TRUE(file.WriteString(std::string("two\0\n", 5)));
    EXPECT_EQ(Slurp(path), "old contents\n") << "the target changes only on Close";
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Slurp(path), std::string("one\ntwo\0\n", 9));
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"}) << "no temporary file is left behind";

    // The destructor closes, too.
    {
        TextFile again;
        ASSERT_TRUE(again.Open(PathOf("new.txt"), TextFile::Mode::Write));
        again.WriteString("fresh\n");
    }
    EXPECT_EQ(Slurp(PathOf("new.txt")), "fresh\n");
}

TEST_F(TextFileTest, WritingThroughALinkReplacesTheLinkedFile) {
    const std::string real = Make("real.txt", "old\n");
    fs::create_symlink(real, PathOf("link.txt"));
    TextFile file;
    ASSERT_TRUE(file.Open(PathOf("link.txt"), TextFile::Mode::Write));
    file.WriteString("new\n");
    ASSERT_TRUE(file.Close());
    // Replacing the path as given would turn the link into a regular file and leave real.txt with
    // its old text.
    EXPECT_TRUE(fs::is_symlink(PathOf("link.txt")));
    EXPECT_EQ(Slurp(real), "new\n");
}

TEST_F(TextFileTest, AFailedWriteIsReportedAndLeavesTheTargetAlone) {
    const std::string path = Make("out.txt", "keep me\n");
    TextFile file;
    ASSERT_TRUE(file.Open(path, TextFile::Mode::Write));
    // A file-size limit makes the disk "full" after 1000 bytes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights.
    small.rlim_cur = 1000;
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    file.WriteString(std::string(100000, 'x'));
    // Close must run while the limit still holds, and its result is kept so that the limit and the
    // signal handler are restored before any check can report.
    const bool closed = file.Close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Slurp(path), "keep me\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}
