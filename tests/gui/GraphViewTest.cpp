// The joint-motion graph window: opened on a model through the shell, it
// copies the robot's trajectory samples and paints them; an empty trajectory
// leaves the window blank.
#include "ShellTestSupport.h"

#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "document/DocumentServices.h"
#include "motion_tools/ui/GraphView.h"

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QFontMetrics>
#include <QMdiArea>
#include <QPrinter>
#include <memory>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

// Builds one via point with a value for each of two joints. SetAtGrow lengthens the empty array as
// each index is written, and the caller owns the result, which OpenOnTwoJoints hands straight to
// AddViaPoint.
std::unique_ptr<FloatArray> Joints(float a, float b) {
    auto j = std::make_unique<FloatArray>();
    j->SetAtGrow(0, a);
    j->SetAtGrow(1, b);
    return j;
}

class GraphWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
        // The kind has to be chosen before OnFileNew asks for it; kind 0 gives the model document
        // that the next lines pick up.
        ChooseNewKind(0);
        app_.OnFileNew();
        doc_ = GetActiveModelDoc();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use doc_
        // without checking it again.
        ASSERT_NE(doc_, nullptr);
    }
    GraphView* Open() {
        // The service returns a general view, so the cast yields null both when nothing opened and
        // when the view is of another type; callers assert on it.
        auto* view = dynamic_cast<GraphView*>(GetDocumentServices().OpenJointGraph(*doc_));
        // A fixed size keeps the painted plot independent of the window layout, and its width of
        // 400 is the yardstick of the printing test.
        if (view) view->resize(400, 300);
        return view;
    }
    // Two joints sampled over a one-second move.
    GraphView* OpenOnTwoJoints() {
        Trajectory& trajectory = doc_->robot.trajectory;
        // The robot stays detached while the two-joint samples are built and the window opens on
        // them; it is put back only after the copy has been made.
        trajectory.SetRobot(nullptr);
        trajectory.Clear();
        // Over the second, joint 1 runs from 0 to 20 and joint 2 from 10 down to -5, so the two
        // curves differ and each leaves pixels of its own colour.
        trajectory.AddViaPoint(Joints(0.0f, 10.0f), 0.0f);
        trajectory.AddViaPoint(Joints(20.0f, -5.0f), 1.0f);
        trajectory.TimeIfNeeded();
        trajectory.Sample(8, 0.0f);
        GraphView* view = Open();
        trajectory.SetRobot(&doc_->robot);
        return view;
    }
    // Expects the dialog with the title, ticks the buttons with the texts
    // (unticks other check boxes) and presses OK.
    void Answer(const QString& title, const QStringList& chosen) {
        // The lambda runs later, when the dialog appears and Answer has long returned, so it
        // captures its arguments by value.
        driver_.Expect([title, chosen](QWidget* w) {
            ASSERT_EQ(w->windowTitle(), title);
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                    // Ticking a radio button releases the others of its group, so those are left
                    // alone. Check boxes are independent and must be cleared one by one.
                    if (chosen.contains(b->text())) b->setChecked(true);
                    else if (qobject_cast<QCheckBox*>(b)) b->setChecked(false);
                }
            qobject_cast<QDialog*>(w)->accept();
        });
    }
    // The mask drops the alpha byte, so only red, green and blue are compared. The match is exact:
    // a pixel blended with its neighbour does not count.
    static int CountPixels(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

    TestApp app_;
    CKovDoc* doc_ = nullptr;
};

TEST_F(GraphWindow, PaintsTheCopiedSamplesOfTheTrajectory) {
    GraphView* view = OpenOnTwoJoints();
    ASSERT_NE(view, nullptr);
    const Trajectory& trajectory = doc_->robot.trajectory;
    EXPECT_FALSE(view->IsModelView());
    EXPECT_EQ(view->Plot().times.GetSize(), trajectory.SampleTimes().GetSize());
    ASSERT_GT(view->Plot().rows.GetSize(), 1);
    // A row holds one value for each joint at one sample time.
    ASSERT_EQ(view->Plot().rows.GetAt(0)->GetSize(), 2);

    const QImage image = view->grab().toImage();
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 0);  // series 1
    EXPECT_GT(CountPixels(image, qRgb(0, 255, 0)), 0);  // series 2
    EXPECT_GT(CountPixels(image, qRgb(0, 0, 0)), 0);    // axes

    // Later changes of the trajectory are not followed.
    const int samples = view->Plot().times.GetSize();
    doc_->robot.trajectory.Clear();
    view->OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(view->Plot().times.GetSize(), samples);
}

TEST_F(GraphWindow, PrintedPageUsesThePrinterResolution) {
    GraphView* view = OpenOnTwoJoints();
    ASSERT_NE(view, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string path = (folder_ / "graph.pdf").string();
    printer.setOutputFileName(QString::fromStdString(path));
    view->Print(printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The font is measured on the printer because its pixel height there differs from the screen.
    // The origin sits 30 pixels and three such lines above the bottom of the page.
    EXPECT_FLOAT_EQ(view->Plot().origin.y, float(page.height()) - 30.0f - 3.0f * float(QFontMetrics(QFont(), &printer).height()));
    // A plot laid out in window pixels could not be wider than the 400-pixel window, let alone
    // four times that.
    EXPECT_GT(view->Plot().plotSize.x, 4.0f * 400.0f);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(GraphWindow, DataChoosesTheQuantityAndClampsTheJoint) {
    GraphView* view = OpenOnTwoJoints();
    ASSERT_NE(view, nullptr);
    // The cases run in order on one view, so each starts from the choice before it. Position and
    // velocity give a value per joint, a single joint gives three values. With two joints, "Joint
    // 6" is clamped to joint 2, whose quantity is 3 + 1 = 4.
    const struct {
        QString button;
        int quantity;
        int values;
        std::string title;
    } cases[] = {{"Velocity", 1, 2, "Joint Velocities"},
                 {"Joint 6", 4, 3, "Joint 2"},
                 {"Joint 1", 3, 3, "Joint 1"},
                 {"Position", 0, 2, "Joint Positions"}};
    for (const auto& c : cases) {
        Answer("Graph Data", {c.button});
        view->OnData();
        EXPECT_EQ(view->Plot().quantity, c.quantity) << c.button.toStdString();
        ASSERT_GT(view->Plot().rows.GetSize(), 1);
        EXPECT_EQ(view->Plot().rows.GetAt(0)->GetSize(), c.values) << c.button.toStdString();
        EXPECT_EQ(view->Plot().Title(), c.title);
    }
}

TEST_F(GraphWindow, SeriesHidesCurvesAndShiftsTheirColours) {
    GraphView* view = OpenOnTwoJoints();
    ASSERT_NE(view, nullptr);
    // Series 1 is left out of the list, so Answer unticks it and its flag becomes 0.
    Answer("Graph Series", {"Series 2", "Series 3", "Series 4", "Series 5", "Series 6"});
    view->OnSeries();
    EXPECT_EQ(view->Plot().visible, (std::array<std::uint8_t, 6>{0, 1, 1, 1, 1, 1}));
    const QImage image = view->grab().toImage();
    // Series 2 is the only curve and takes the first colour.
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(CountPixels(image, qRgb(0, 255, 0)), 0);
}

TEST_F(GraphWindow, EmptyTrajectoryLeavesTheWindowBlank) {
    doc_->robot.trajectory.Clear();
    GraphView* view = Open();
    ASSERT_NE(view, nullptr);
    const QImage image = view->grab().toImage();
    // Not even the axes may be drawn: every pixel has to be white.
    EXPECT_EQ(CountPixels(image, qRgb(255, 255, 255)), image.width() * image.height());
}

}  // namespace
