/*
 * Checks how BmpSeries turns one chosen file name into a run of numbered pictures. Start strips
 * the extension and sets the counter to 0, and NextFileName joins base, number and .bmp and counts
 * on. SaveFrame is tested with real files and a recording host, which catches the message of a
 * failed save.
 */
#include "view/BmpSeries.h"
#include "support/TempFolder.h"

#include "foundation/SaveBitmapFile.h"
#include "platform/Host.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A dot starts an extension only after the last slash: /tmp/run.2/shot keeps its whole name, while
// shot.v2.bmp loses just .bmp.
TEST(BmpSeries, BaseNameDropsOnlyTheFilesExtension) {
    const struct {
        std::string chosen;
        std::string base;
    } cases[] = {
        {"/tmp/shots/shot.bmp", "/tmp/shots/shot"},
        {"shot.bmp", "shot"},
        {"/tmp/shot.v2.bmp", "/tmp/shot.v2"},
        {"/tmp/shot", "/tmp/shot"},
        {"/tmp/run.2/shot", "/tmp/run.2/shot"},
        {"/tmp/run.2/shot.bmp", "/tmp/run.2/shot"},
        {"/tmp/shot.", "/tmp/shot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        BmpSeries s;
        s.Start(c.chosen);
        EXPECT_EQ(s.BaseName(), c.base);
        EXPECT_EQ(s.NextFileName(), c.base + "000.bmp");
    }
}

TEST(BmpSeries, NamesCountUpAndGrowPastThreeDigits) {
    BmpSeries s;
    s.Start("/tmp/shot.bmp");
    std::vector<std::string> names;
    // Each call hands out a name and moves the counter, so a name's place in the list is its
    // number, and 1002 calls leave the counter at 1002.
    for (int i = 0; i <= 1001; ++i) names.push_back(s.NextFileName());
    const struct {
        int index;
        const char* name;
    } cases[] = {
        {0, "/tmp/shot000.bmp"},  {1, "/tmp/shot001.bmp"},   {9, "/tmp/shot009.bmp"},   {10, "/tmp/shot010.bmp"},
        {99, "/tmp/shot099.bmp"}, {999, "/tmp/shot999.bmp"}, {1000, "/tmp/shot1000.bmp"}, {1001, "/tmp/shot1001.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(names[c.index], c.name);
    EXPECT_EQ(s.Counter(), 1002);

    // Starting again begins the new series at 000.
    s.Start("/tmp/other.bmp");
    EXPECT_EQ(s.Counter(), 0);
    EXPECT_EQ(s.NextFileName(), "/tmp/other000.bmp");
}

TEST(BmpSeries, FramesGoBesideTheChosenFileAndAFailedOneKeepsItsNumber) {
    TempFolder folder("armivo-bmp");
    const fs::path& dir = folder.Path();
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);

    BitmapImage picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels.assign(picture.RowBytes() * 2, 0x40);

    BmpSeries s;
    s.Start((dir / "shot.bmp").string());
    EXPECT_TRUE(s.SaveFrame(picture));
    EXPECT_TRUE(s.SaveFrame(picture));
    for (const char* name : {"shot000.bmp", "shot001.bmp"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText((dir / name).string()).substr(0, 2), "BM");
    }
    EXPECT_FALSE(fs::exists(dir / "shot.bmp"));
    EXPECT_TRUE(host.boxes.empty());

    s.Start((dir / "gone" / "shot.bmp").string());
    EXPECT_FALSE(s.SaveFrame(picture));
    EXPECT_EQ(host.LastBoxText(), "IDS_FILE_OPEN_FAILED");
    // Start had set the counter back to 0, so the failed frame used up 000 and the next name is
    // 001.
    EXPECT_EQ(s.NextFileName(), (dir / "gone" / "shot001.bmp").string());
}

}  // namespace
