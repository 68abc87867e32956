// A control program's file read into the editor's text and written back.
#include "control/PadFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Writes byte strings to files in a temporary folder, reads them with ReadPadFile and checks the
// text, the result code and the bytes written back. In the text a line ends in a plain line feed
// and the file's last line end is dropped; PadLineEnds carries what is needed to restore both. It
// must therefore go from the read to the write of the same file.
class PadFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return folder_.Write(name, bytes); }
    static std::string Bytes(const std::string& path) { return ReadText(path); }

    TempFolder folder_{"armivo-padfile"};
    const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(PadFileTest, ReadsTheTextAndWritesTheSameBytesBack) {
    // Holds the 254 byte values other than the two line end characters, including zero, so the
    // text cannot be handled as a zero-terminated string.
    std::string every;
    for (int c = 0; c < 256; ++c) {
        if (c != '\r' && c != '\n') every += static_cast<char>(c);
    }
    const struct {
        std::string file;
        std::string text;
    } cases[] = {
        {"note a\njmove home\n", "note a\njmove home"},
        {"note a\r\njmove home\r\n", "note a\njmove home"},
        {"mixed\r\nends\nold\rlast", "mixed\nends\nold\nlast"},
        {"last without end", "last without end"},
        {"blank lines\r\n\r\n\r\n", "blank lines\n\n"},
        {"\n", ""},
        {"", ""},
        {every + "\r\n", every},
    };
    for (const auto& c : cases) {
        // Starting from other text shows that reading an empty file really empties it.
        std::string text = "old";
        PadLineEnds ends;
        ASSERT_EQ(ReadPadFile(Write("in.prg", c.file), text, ends), PadReadResult::Ok);
        EXPECT_EQ(text, c.text);
        const std::string out = (dir_ / "out.prg").string();
        ASSERT_TRUE(WritePadFile(out, text, ends));
        EXPECT_EQ(Bytes(out), c.file) << "file " << c.file;
    }
}

TEST_F(PadFileTest, EditedLinesTakeTheFilesOwnLineEndAndANewTextEndsInLf) {
    std::string text;
    PadLineEnds ends;
    ASSERT_EQ(ReadPadFile(Write("in.prg", "a\r\nb\r\n"), text, ends), PadReadResult::Ok);
    // Both added lines get the file's CR LF, and the end after the last line is kept although the
    // text does not show it.
    EXPECT_EQ(PadFileBytes(text + "\nadded\nmore", ends), "a\r\nb\r\nadded\r\nmore\r\n");
    EXPECT_EQ(PadFileBytes("new\ntext", PadLineEnds()), "new\ntext\n");
    EXPECT_EQ(PadFileBytes("", PadLineEnds()), "");
}

TEST_F(PadFileTest, RefusesAFileTooLargeAndOneThatIsMissing) {
    std::string text;
    // The limit itself is still accepted; one byte more is refused and leaves the caller's text as
    // it was.
    EXPECT_EQ(ReadPadFile(Write("max.prg", std::string(kPadMaxFileBytes, 'a')), text), PadReadResult::Ok);
    EXPECT_EQ(text.size(), kPadMaxFileBytes);
    text = "kept";
    EXPECT_EQ(ReadPadFile(Write("big.prg", std::string(kPadMaxFileBytes + 1, 'a')), text), PadReadResult::TooLarge);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(ReadPadFile((dir_ / "missing.prg").string(), text), PadReadResult::CannotOpen);
}

TEST_F(PadFileTest, AWriteThatCannotReplaceTheTargetFailsAndLeavesNoTrace) {
    // A folder in the target's place cannot be replaced by the written file.
    const auto target = dir_ / "taken.prg";
    std::filesystem::create_directories(target / "inside");
    EXPECT_FALSE(WritePadFile(target.string(), "new text"));
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    // The one entry is the target folder itself, so a leftover beside it would make two.
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

}  // namespace
