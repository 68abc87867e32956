// The sample model drawn in a 640 × 480 view matches a reference image made
// by this program. To make the reference anew (after a deliberate change of
// the drawing or of the sample model), run this test once with
// ARMIVO_WRITE_VIEW_REFERENCE=1 set, for example
//   ARMIVO_WRITE_VIEW_REFERENCE=1 xvfb-run -a -s "-screen 0 1280x1024x24"
//       build/<dir>/test_gui --gtest_filter='ViewScreenshot.*'
// (one command line)
// and check the written tests/data/view-*.png by eye.
#include <QDir>
#include <filesystem>

#include "ViewTestScene.h"

namespace {

constexpr int kTolerance = 6;  // per colour channel

std::string DataPath(const char* name) { return (std::filesystem::path(ARMIVO_TEST_DATA) / name).string(); }

std::string SamplePath(const std::string& name) {
    return (std::filesystem::path(ARMIVO_TEST_DATA).parent_path().parent_path() / "samples" / name).string();
}

// Each sample model with its reference image.
struct Sample {
    const char* model;
    const char* reference;
};

class ViewScreenshot : public ::testing::TestWithParam<Sample> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Samples, ViewScreenshot,
                         ::testing::Values(Sample{"robot-cell.kov", "view-robot-cell.png"},
                                           Sample{"pick-and-place.kov", "view-pick-and-place.png"}));

TEST_P(ViewScreenshot, SampleModelMatchesTheReference) {
    platform::RecordingHost host;
    platform::ScopedHost scoped(host);
    CKovDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(SamplePath(GetParam().model))) << host.LastBoxText();
    doc.UpdateRobot();
    doc.PlaceObjects();
    auto view = std::make_unique<CKovView>(&doc);
    view->OnInitialUpdate();
    view->resize(640, 480);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    ASSERT_FALSE(view->GLFailed());
    view->Repaint();
    const QImage actual = PresentedImage(*view);
    view.reset();

    const std::string reference = DataPath(GetParam().reference);
    if (std::getenv("ARMIVO_WRITE_VIEW_REFERENCE") != nullptr) {
        ASSERT_TRUE(actual.save(QString::fromStdString(reference)));
        GTEST_SKIP() << "reference written to " << reference;
    }
    const QImage expected = QImage(QString::fromStdString(reference)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << reference
                                    << " is missing: run this test once with ARMIVO_WRITE_VIEW_REFERENCE=1";
    ASSERT_EQ(expected.size(), actual.size());

    int differing = 0;
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                    std::abs(qBlue(a) - qBlue(e))});
            worst = std::max(worst, d);
            if (d > kTolerance) ++differing;
        }
    if (differing > 0) {
        const std::string saved = (std::filesystem::path(::testing::TempDir()) / (std::string("actual-") + GetParam().reference)).string();
        actual.save(QString::fromStdString(saved));
        ADD_FAILURE() << differing << " pixels differ by more than " << kTolerance << " (at most " << worst
                      << ") from " << reference << "; this frame is in " << saved
                      << ". After a deliberate change, write the reference anew with ARMIVO_WRITE_VIEW_REFERENCE=1.";
    }
}
