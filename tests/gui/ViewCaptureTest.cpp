// The model window on paper, on the clipboard, in files and as program
// text: Print, Copy Bitmap, the two captures, Copy State and the
// point-of-view window, each chosen from its menu entry.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "control/Language.h"
#include "control/ModelViewTarget.h"
#include "foundation/FloatArray.h"
#include "foundation/Vector2D.h"
#include "view/ViewCapture.h"
#include "view/ui/AviOptionsDialog.h"
#include "view/ui/CopyStateDialog.h"
#include "view/ui/PointOfViewDialog.h"
#include "view/ui/PrintResolutionDialog.h"
#include "dialogs/ui/SpinButton.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSlider>
#include <QToolButton>
#include <cmath>
#include <cstring>

namespace {

using shelltest::ModelWindowTest;

// Runs the output commands of the model window from their menu entries and reads the results back
// from the page image, the clipboard, the written files or the camera. The dialogs a command
// raises are queued first, in the order they will appear, and ExpectFile and ExpectDialog fill and
// accept them. Captures are switched on and off by the same command and take a picture at each
// Repaint in between, so the tests decide how many frames there are. The state test goes full
// circle: copied text is fed to the interpreter, which has to restore the pose and the camera.
class ViewCapture_ : public ModelWindowTest {
protected:
    void OpenSample() {
        const std::string sample = std::string(ARMIVO_TEST_DATA) + "/../../samples/robot-cell.kov";
        ASSERT_NE(app_.OpenDocumentFile(sample), nullptr);
        ASSERT_NE(View(), nullptr);
        ASSERT_GT(Doc()->robot.LinkCount(), 0);
        View()->Repaint();
    }
    void ExpectFile(const std::filesystem::path& path) {
        driver_.Expect([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << w->windowTitle().toStdString();
            dialog->selectFile(QString::fromStdString(path.string()));
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            // The test folder starts out empty, so no question about overwriting comes up.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
    // Fill runs before the dialog is accepted here, so it should only read or set fields and not
    // close the dialog itself.
    template <class Dialog>
    void ExpectDialog(std::function<void(Dialog&)> fill = nullptr) {
        driver_.Expect([fill](QWidget* w) {
            auto* dialog = dynamic_cast<Dialog*>(w);
            ASSERT_NE(dialog, nullptr) << "unexpected window " << w->windowTitle().toStdString();
            if (fill) fill(*dialog);
            dialog->accept();
        });
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Copies the bytes because the offset need not be aligned. The sizes in the file are
    // little-endian and are read in the host's order; the caller makes sure that four bytes are
    // there.
    static std::uint32_t U32(const std::string& b, std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
};

TEST_F(ViewCapture_, PrintDrawsTheModelOnAPdfPage) {
    OpenSample();
    const auto pdf = folder_ / "cell.pdf";
    QPrinter& printer = app_.Printer();
    // Set before the dialog appears, so the job goes to a file in the test folder and needs no
    // real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setResolution(100);
    driver_.Expect([](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "expected the print dialog, got " << w->windowTitle().toStdString();
        EXPECT_EQ(dialog->fromPage(), 1);
        EXPECT_EQ(dialog->toPage(), 1);
        dialog->accept();
    });
    PrintSize image;
    ExpectDialog<PrintResolutionDialog>([&image](PrintResolutionDialog& d) {
        EXPECT_EQ(d.Slider()->minimum(), 1);
        EXPECT_EQ(d.Slider()->value(), 50);
        // Taken while the dialog is still open, to be compared with the printed image later.
        image = d.ImageSize();
    });
    Choose(cmd::kFilePrint);
    ASSERT_TRUE(shelltest::WaitFor([this] { return driver_.AllHandled(); }));
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    const QImage& page = View()->LastPrintImage();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), image.width);
    EXPECT_EQ(page.height(), image.height);
    // The model stands in the middle of the picture, on the background.
    const QRgb background = page.pixel(0, 0);
    int model = 0, total = 0;
    for (int y = page.height() / 4; y < page.height() * 3 / 4; y += 2)
        for (int x = page.width() / 4; x < page.width() * 3 / 4; x += 2, ++total)
            if (page.pixel(x, y) != background) ++model;
    EXPECT_GT(model, total / 50) << model << " of " << total;
}

TEST_F(ViewCapture_, CopyBitmapPutsThePictureOfTheViewsSizeOnTheClipboard) {
    AddBox(Vector(), Vector(10, 10, 10));
    View()->Repaint();
    // Emptied first, so an older picture cannot pass for the new one.
    QGuiApplication::clipboard()->clear();
    Choose(cmd::kEditCopy);
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), View()->size());
}

TEST_F(ViewCapture_, AviCaptureOfThreeRedrawsParsesBack) {
    AddBox(Vector(), Vector(10, 10, 10));
    const auto movie = folder_ / "three.avi";
    ExpectFile(movie);
    ExpectDialog<AviOptionsDialog>([](AviOptionsDialog& d) {
        EXPECT_EQ(d.FrameRate(), 5u);
        // With zero in both fields the frames take the size of the view, which the last two checks
        // confirm.
        d.WidthField()->setText("0");
        d.HeightField()->setText("0");
    });
    Choose(cmd::kCaptureAvi);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_TRUE(IsChecked(cmd::kCaptureAvi));
    for (int i = 0; i < 3; ++i) View()->Repaint();
    Choose(cmd::kCaptureAvi);
    EXPECT_FALSE(IsChecked(cmd::kCaptureAvi));

    const std::string b = Bytes(movie);
    ASSERT_GT(b.size(), 64u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and of the size itself.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 4), "AVI ");
    const std::size_t strh = b.find("strh");
    ASSERT_NE(strh, std::string::npos);
    // The tag and the chunk size take eight bytes, and the stream type follows.
    EXPECT_EQ(b.substr(strh + 8, 4), "vids");
    EXPECT_NE(b.find("movi"), std::string::npos);
    // Searched from the end, because the index comes after the frames and their pixel data could
    // contain the same four letters.
    const std::size_t idx1 = b.rfind("idx1");
    ASSERT_NE(idx1, std::string::npos);
    // Each index entry has 16 bytes, so three frames make 48.
    EXPECT_EQ(U32(b, idx1 + 4), 3u * 16u);
    // The frames have the window's size.
    const std::size_t strf = b.find("strf");
    ASSERT_NE(strf, std::string::npos);
    // After the eight bytes of tag and size comes the bitmap header: its own size at 8, the width
    // at 12 and the height at 16.
    EXPECT_EQ(static_cast<int>(U32(b, strf + 12)), View()->width());
    EXPECT_EQ(static_cast<int>(U32(b, strf + 16)), View()->height());
}

TEST_F(ViewCapture_, BitmapCaptureNamesItsFilesAndStopsOnceWhenTheFolderGoes) {
    AddBox(Vector(), Vector(10, 10, 10));
    // The dot in the folder name checks that the number is put into the file name and not in front
    // of the folder's dot.
    const auto dir = folder_ / "run.2";
    std::filesystem::create_directories(dir);
    ExpectFile(dir / "shot.bmp");
    Choose(cmd::kCaptureBitmaps);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_TRUE(IsChecked(cmd::kCaptureBitmaps));
    View()->Repaint();
    View()->Repaint();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "shot000.bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "shot001.bmp"));
    EXPECT_EQ(Bytes(dir / "shot000.bmp").substr(0, 2), "BM");

    std::filesystem::remove_all(dir);
    // With the folder gone the next picture cannot be written, so the box is queued before the
    // repaint that raises it.
    driver_.ExpectBox(QMessageBox::Ok);
    View()->Repaint();
    ASSERT_TRUE(shelltest::WaitFor([this] { return driver_.AllHandled(); }));
    View()->Repaint();
    View()->Repaint();
    // Gives the driver several polls, 10 ms apart, to find a second box. No handler would be left
    // for it, so it would be recorded as unexpected and fail in TearDown.
    QTest::qWait(50);
    EXPECT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_FALSE(IsChecked(cmd::kCaptureBitmaps));
}

// The view as the interpreter sees it.
class CameraTarget : public ModelViewTarget {
public:
    explicit CameraTarget(CKovView& view) : view_(view) {}
    void GetClientSize(int& width, int& height) const override {
        width = view_.width();
        height = view_.height();
    }
    void SetViewAngles(const Vector& angles) override { view_.Camera().viewAngles = angles; }
    void SetPan(const Vector2D& pan) override {
        view_.Camera().panX = pan.x;
        view_.Camera().panY = pan.y;
    }
    void SetZoom(float zoom) override { view_.Camera().SetZoom(zoom); }

private:
    // Not owned; the view has to outlive this object.
    CKovView& view_;
};

TEST_F(ViewCapture_, CopyStateReadsBackThroughTheInterpreter) {
    OpenSample();
    CKovDoc& doc = *Doc();
    Robot& robot = doc.robot;
    FloatArray joints;
    robot.GetJoints(joints);
    // Gives 5, 10, 15 and so on, so joints that changed places would be noticed.
    for (int i = 0; i < joints.GetSize(); ++i) joints[i] = 5.0f * static_cast<float>(i + 1);
    robot.SetJointsAndUpdate(joints);
    ViewCamera& camera = View()->Camera();
    camera.viewAngles = Vector(10, 20, 30);
    camera.panX = 1.5f;
    camera.panY = -2.0f;
    camera.SetZoom(3.0f);
    const Transform tool = robot.GetToolWorld();

    ExpectDialog<CopyStateDialog>([](CopyStateDialog& d) {
        for (const char* box : {CopyStateDialogCore::kJoints, CopyStateDialogCore::kBase, CopyStateDialogCore::kTool,
                                CopyStateDialogCore::kView}) {
            EXPECT_TRUE(d.Box(box)->isChecked()) << box;
            EXPECT_TRUE(d.Box(box)->isEnabled()) << box;
        }
        d.NameField()->setText("here");
    });
    QGuiApplication::clipboard()->clear();
    Choose(cmd::kCopyState);
    ASSERT_TRUE(driver_.AllHandled());
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // Keyword and name are each padded to eight columns.
    ASSERT_NE(text.find("state   here    "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    // Move everything away, then read the text back and warp to the state.
    FloatArray zero;
    // Joints and camera are moved off the saved state, so that only the warp can bring the values
    // back.
    zero.SetSize(joints.GetSize());
    robot.SetJointsAndUpdate(zero);
    camera.viewAngles = Vector();
    camera.panX = camera.panY = 0.0f;
    camera.SetZoom(1.0f);
    Language& language = *robot.interpreter;
    CameraTarget target(*View());
    language.activeModelView = [&target]() -> ModelViewTarget* { return &target; };
    // The copied text defines the state, and the added line makes the robot go there.
    language.OpenProgramText(text + "warp here\n");
    language.RunLoop();
    // The callback refers to a local object, so it is removed before that object goes out of
    // scope.
    language.activeModelView = nullptr;
    EXPECT_EQ(language.errorFlag, 0);

    FloatArray back;
    robot.GetJoints(back);
    for (int i = 0; i < joints.GetSize(); ++i) EXPECT_NEAR(back[i], joints[i], 1e-4) << "joint " << i;
    Transform toolBack = robot.GetToolWorld();
    Vector p1, p2;
    tool.GetPosition(p1);
    toolBack.GetPosition(p2);
    EXPECT_NEAR(p1.x, p2.x, 1e-3);
    EXPECT_NEAR(p1.y, p2.y, 1e-3);
    EXPECT_NEAR(p1.z, p2.z, 1e-3);
    Transform toolRead;
    ASSERT_TRUE(language.GetTransform("ts_here", toolRead));
    Vector p3;
    toolRead.GetPosition(p3);
    EXPECT_NEAR(p3.x, p1.x, 1e-3);
    EXPECT_FLOAT_EQ(camera.viewAngles.x, 10.0f);
    EXPECT_FLOAT_EQ(camera.viewAngles.z, 30.0f);
    EXPECT_FLOAT_EQ(camera.panX, 1.5f);
    EXPECT_FLOAT_EQ(camera.panY, -2.0f);
    EXPECT_NEAR(camera.Zoom(), 3.0f, 1e-5);
}

TEST_F(ViewCapture_, TenZoomClicksOfThePointOfViewWindowActOnTheActiveView) {
    Choose(cmd::kViewPointOfView);
    // This window is not modal: no handler is queued, and it is still open when Choose returns.
    auto* window = View()->findChild<PointOfViewDialog*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const float before = View()->Camera().Zoom();
    for (int i = 0; i < 10; ++i) window->Spin(PointOfViewSpin::Zoom)->UpButton()->click();
    // Each click multiplies the zoom by 1.2, so ten give about 6.19. Taking the ratio makes the
    // starting zoom irrelevant.
    EXPECT_NEAR(View()->Camera().Zoom() / before, std::pow(1.2, 10), 1e-3);
    window->close();
    shelltest::FlushDeletes();
}

}  // namespace
