// The tips file: skip rules, wrap-around, remembered position and restart
// when the file changes.
#include "app/TipReader.h"
#include "support/TempFolder.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One recording host serves all the readers of a test, so its profile carries the position and
// stamp from one reader to the next, as stored settings would between runs.
class TipReaderTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { WriteText(path_, text); }
    // Moves the file's modification time by whole seconds, so its stamp text changes.
    void Touch(int seconds) {
        fs::last_write_time(path_, fs::last_write_time(path_) + std::chrono::seconds(seconds));
    }

    // Members are initialised in the order declared, and both dir_ and path_ are taken from the
    // folder, so it has to come first.
    TempFolder folder_{"armivo-tips"};
    const fs::path& dir_ = folder_.Path();
    std::string path_ = folder_.File("tips.txt");
    platform::RecordingHost host_;
};

// Holds one line for each skip rule: a leading semicolon, space or tab, and empty lines with
// either kind of line end.
const char* const kTips =
    "; comment\n"
    "First tip.\n"
    " indented, skipped\n"
    "\tskipped too\n"
    "\n"
    "Second tip.\r\n"
    "\r\n"
    "Third tip.";  // the last line has no line end

TEST_F(TipReaderTest, SkipsMarkedLinesAndWrapsAround) {
    Write(kTips);
    TipReader reader(path_, host_);
    ASSERT_TRUE(reader.IsOpen());
    // A carriage return is dropped but the line feed stays in the tip; the last line has none to
    // keep. After the third tip, reading starts over at the first.
    const char* const expected[] = {"First tip.\n", "Second tip.\n", "Third tip.", "First tip.\n", "Second tip.\n"};
    EXPECT_EQ(reader.TipText(), expected[0]);
    for (int i = 1; i < 5; ++i) {
        reader.ReadNextTip();
        EXPECT_EQ(reader.TipText(), expected[i]) << i;
    }
    EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(TipReaderTest, FileWithoutTipsGivesAnEmptyTip) {
    for (const char* text : {"; one\n; two\n", "", "\n\n  \n", ";last without end"}) {
        Write(text);
        // Otherwise the position and stamp stored for the previous text could affect this one.
        host_.profile.clear();
        TipReader reader(path_, host_);
        ASSERT_TRUE(reader.IsOpen());
        EXPECT_EQ(reader.TipText(), "") << text;
        reader.ReadNextTip();
        EXPECT_EQ(reader.TipText(), "") << text;
    }
}

TEST_F(TipReaderTest, ContinuesAfterTheLastTipShownUntilTheFileChanges) {
    Write(kTips);
    {
        // The constructor already reads a tip, so the three calls below reach the fourth reading,
        // which has wrapped to the first tip.
        TipReader reader(path_, host_);
        reader.ReadNextTip();
        reader.ReadNextTip();
        reader.ReadNextTip();  // First, Second, Third, First
        EXPECT_EQ(reader.TipText(), "First tip.\n");
    }
    {
        TipReader reader(path_, host_);
        EXPECT_EQ(reader.TipText(), "Second tip.\n");
    }
    // The time goes backwards by two minutes: any difference in the stamp, not just a newer file,
    // restarts the tips.
    Touch(-120);
    {
        TipReader reader(path_, host_);
        EXPECT_EQ(reader.TipText(), "First tip.\n");
    }
    // The new stamp has replaced the old one, so the next reader would go on from the stored
    // position.
    EXPECT_EQ(host_.profile.at("Tip/TimeStamp"), TipReader::TimeStampText(std::chrono::system_clock::to_time_t(
                                                     std::chrono::file_clock::to_sys(fs::last_write_time(path_)))));
}

TEST_F(TipReaderTest, StartUpChoiceIsTheOppositeOfTheStoredFlag) {
    Write(kTips);
    {
        TipReader reader(path_, host_);
        EXPECT_TRUE(reader.ShowOnStartUp());  // nothing stored: the box is checked
        reader.SetShowOnStartUp(false);
        reader.SaveStartUpChoice();
    }
    // The stored flag means "do not show", so clearing the box stores 1.
    EXPECT_EQ(host_.profile.at("Tip/StartUp"), "1");
    TipReader reader(path_, host_);
    EXPECT_FALSE(reader.ShowOnStartUp());
}

TEST_F(TipReaderTest, MissingFileAndBadPositionAreReported) {
    {
        TipReader reader((dir_ / "none.txt").string(), host_);
        EXPECT_FALSE(reader.IsOpen());
        // The message takes the place of the tip, and no position is stored for a file that could
        // not be opened.
        EXPECT_EQ(reader.TipText(), "Tips file does not exist in the prescribed directory");
    }
    EXPECT_EQ(host_.profile.count("Tip/FilePos"), 0u);

    Write(kTips);
    {
        // The stamp must match for the stored position to be used at all; without this reader, the
        // next would start at the first tip and never meet the bad value.
        TipReader first(path_, host_);  // stores the stamp
    }
    host_.profile["Tip/FilePos"] = "-7";
    TipReader reader(path_, host_);
    EXPECT_EQ(host_.LastBoxText(), "Trouble reading the tips file");
    // The reader that meets the negative position reports it and has no tip; the next read begins
    // at the top of the file.
    EXPECT_EQ(reader.TipText(), "");
    reader.ReadNextTip();  // reading on still works
    EXPECT_EQ(reader.TipText(), "First tip.\n");
}

TEST_F(TipReaderTest, PositionPastTheEndWrapsToTheFirstTip) {
    Write(kTips);
    { TipReader first(path_, host_); }
    // Far beyond the end of this short file. Unlike a negative position it counts as having read
    // everything, so it wraps without a message.
    host_.profile["Tip/FilePos"] = "100000";
    TipReader reader(path_, host_);
    EXPECT_EQ(reader.TipText(), "First tip.\n");
    EXPECT_TRUE(host_.boxes.empty());
}

TEST(TipTimeStamp, HasTheStandardTwentyFourCharacterForm) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case {
        std::time_t time;
        const char* text;
    };
    // The texts hold for the UTC zone set above; another zone would shift them. A one-digit day is
    // padded with a space, which keeps the length at 24, and there is no line feed at the end.
    const Case cases[] = {
        {0, "Thu Jan  1 00:00:00 1970"},
        {896864707, "Wed Jun  3 09:05:07 1998"},
        {1702900000, "Mon Dec 18 11:46:40 2023"},
    };
    for (const Case& c : cases) EXPECT_EQ(TipReader::TimeStampText(c.time), c.text);
}

}  // namespace
