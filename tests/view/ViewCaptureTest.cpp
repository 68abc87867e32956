// The captures of a view without a window: frames in order to both modes,
// the movie's size held to the window's, an older movie kept until the new
// one is complete, and one message when frames can no longer be written.
#include "view/ViewCapture.h"

#include "foundation/SaveBitmapFile.h"
#include "platform/RecordingHost.h"
#include "view/PointOfView.h"
#include "view/ViewCamera.h"
#include "view/ViewTestModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Picture has one byte value throughout; the tests look at names, sizes and counts, not at the
// image.
BitmapImage Picture(int w, int h) {
    BitmapImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(image.RowBytes() * static_cast<std::size_t>(h), 0x40);
    return image;
}

class ViewCaptureTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so two tests of this fixture do not share one. Removing
    // it first clears what a run that broke off before TearDown left behind; remove_all takes a
    // missing folder as no error.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("armivo-capture-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // A file that cannot be opened gives an empty string, so a missing movie fails the comparison.
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The copy avoids a misaligned read. The bytes are taken in the machine's own order, so a RIFF
    // file's numbers come out right on a little-endian machine; at + 4 must lie within b.
    static std::uint32_t U32(const std::string& b, std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }

    platform::RecordingHost host_;
    platform::ScopedHost scoped_{host_};
    std::filesystem::path dir_;
};

TEST_F(ViewCaptureTest, BothModesTakeEveryFrameAndTheMovieIsNoLargerThanTheWindow) {
    ViewCapture capture;
    // The folder is made only on the next line: starting the bitmaps does not need it, the first
    // frame does. Its dot checks that the number goes before the file's extension, as in
    // a.b/shot000.bmp.
    capture.StartBitmaps((dir_ / "a.b" / "shot.bmp").string());
    std::filesystem::create_directories(dir_ / "a.b");
    // A rate of 0 takes the default, the width 1000 is cut to the window's 64, and the height 0
    // takes the window's 48.
    ASSERT_TRUE(capture.StartAvi((dir_ / "m.avi").string(), 0, 1000, 0, 64, 48));
    EXPECT_EQ(capture.Movie().Width(), 64);
    EXPECT_EQ(capture.Movie().Height(), 48);
    for (int i = 0; i < 3; ++i) capture.AddFrame(Picture(64, 48));
    EXPECT_EQ(capture.Movie().FrameCount(), 3);
    capture.StopAvi();
    EXPECT_FALSE(capture.AviOn());
    EXPECT_TRUE(capture.BmpOn());
    for (const char* name : {"shot000.bmp", "shot001.bmp", "shot002.bmp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "a.b" / name)) << name;
    const std::string movie = Bytes(dir_ / "m.avi");
    ASSERT_GT(movie.size(), 16u);
    EXPECT_EQ(movie.substr(0, 4), "RIFF");
    // The default rate of 5 frames a second.
    const std::size_t strh = movie.find("strh");
    ASSERT_NE(strh, std::string::npos);
    // Eight bytes of chunk name and size come before the stream header, whose rate field lies 24
    // bytes in.
    EXPECT_EQ(U32(movie, strh + 8 + 24), 5u);
    EXPECT_TRUE(host_.boxes.empty());
}

TEST_F(ViewCaptureTest, AnExistingMovieIsReplacedOnlyWhenTheNewOneIsComplete) {
    const auto path = dir_ / "old.avi";
    // The temporary stream closes at the end of this statement, so the old bytes are in the file
    // before the capture starts.
    std::ofstream(path, std::ios::binary) << "the old movie";
    ViewCapture capture;
    ASSERT_TRUE(capture.StartAvi(path.string(), 5, 0, 0, 32, 16));
    capture.AddFrame(Picture(32, 16));
    EXPECT_EQ(Bytes(path), "the old movie");
    capture.StopAvi();
    EXPECT_EQ(Bytes(path).substr(0, 4), "RIFF");
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".part"));
}

TEST_F(ViewCaptureTest, AMovieThatCannotBeMadeSaysSoOnce) {
    ViewCapture capture;
    EXPECT_FALSE(capture.StartAvi((dir_ / "missing" / "m.avi").string(), 5, 0, 0, 32, 16));
    EXPECT_FALSE(capture.AviOn());
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0].text, ViewCapture::kAviStartFailed);
}

TEST_F(ViewCaptureTest, AFolderThatGoesStopsTheBitmapsWithOneMessage) {
    ViewCapture capture;
    const auto folder = dir_ / "frames";
    std::filesystem::create_directories(folder);
    capture.StartBitmaps((folder / "f.bmp").string());
    capture.AddFrame(Picture(8, 8));
    std::filesystem::remove_all(folder);
    // The first of these frames fails on f001.bmp and switches the bitmaps off, so the four after
    // it add no message.
    for (int i = 0; i < 5; ++i) capture.AddFrame(Picture(8, 8));
    EXPECT_FALSE(capture.BmpOn());
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_NE(host_.boxes[0].text.find("f001.bmp"), std::string::npos) << host_.boxes[0].text;
}

TEST(PointOfView, SpinsZoomTurnAndPanByTheDocumentsIncrements) {
    auto doc = NewTestDocument();
    doc->preferences.positionIncrement = 2.0f;
    ViewCamera camera;
    ASSERT_TRUE(camera.SetZoom(1.0f));
    // A step of -1 multiplies the zoom by 1.2 and +1 divides by it: ten steps in give about 6.19,
    // one back about 5.16.
    for (int i = 0; i < 10; ++i) ApplyPointOfViewSpin(camera, *doc, PointOfViewSpin::Zoom, -1);
    EXPECT_NEAR(camera.Zoom(), std::pow(1.2, 10), 1e-4);
    ApplyPointOfViewSpin(camera, *doc, PointOfViewSpin::Zoom, 1);
    EXPECT_NEAR(camera.Zoom(), std::pow(1.2, 9), 1e-4);
    ApplyPointOfViewSpin(camera, *doc, PointOfViewSpin::PanX, 1);
    ApplyPointOfViewSpin(camera, *doc, PointOfViewSpin::PanY, 1);
    EXPECT_FLOAT_EQ(camera.panX, 2.0f);
    // The same step of +1 raises panX but lowers panY, both by the increment of 2.
    EXPECT_FLOAT_EQ(camera.panY, -2.0f);
    const Vector before = camera.viewAngles;
    ApplyPointOfViewSpin(camera, *doc, PointOfViewSpin::TurnZ, -1);
    EXPECT_NE(camera.viewAngles.z, before.z);
}

}  // namespace
