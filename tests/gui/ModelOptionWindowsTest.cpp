// The model-wide option windows from the model window's menus, and the
// options windows the File and import commands show.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/ExportOptionsDialog.h"
#include "dialogs/ui/FacetingDialog.h"
#include "dialogs/ui/MergeOptionsDialog.h"
#include "dialogs/ui/ResidualsDialog.h"
#include "dialogs/ui/ScaleModelDialog.h"
#include "shapes/Cylinder.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using shelltest::ModelWindowTest;

// Objects go straight into the document, or a dialog is built on the test's stack, and the outcome
// is read back from the same places. A modal window blocks the call that opens it, so its answer
// is queued on driver_ first and runs inside that call; AllHandled afterwards shows that the
// queued answers were used up. The scale and facet tests enter through Choose, while the export,
// residuals and merge tests call the dialog directly with View() as its parent.
class ModelOptionWindows : public ModelWindowTest {
protected:
    int AddCylinder(std::uint16_t facets) {
        auto cylinder = std::make_unique<Cylinder>();
        cylinder->facetCount = facets;
        cylinder->Regenerate();
        // The document takes ownership here. Unlike AddBox, no group table is resolved and nothing
        // is placed, so this suits tests that look only at the cylinder's own fields.
        Doc()->objects.push_back(std::move(cylinder));
        return static_cast<int>(Doc()->objects.size()) - 1;
    }
    // The cast is unchecked, so k must be an index that AddCylinder returned.
    Cylinder& CylinderAt(int k) { return static_cast<Cylinder&>(*Doc()->objects[static_cast<std::size_t>(k)]); }

    // Answers a file dialog with the path.
    void ExpectFileDialog(const QString& path) {
        // The path is captured by value because the handler runs after this method has returned.
        // An ASSERT in the lambda leaves only the lambda, not the test.
        driver_.Expect([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << w->windowTitle().toStdString();
            dialog->selectFile(path);
            // QFileDialog::accept is protected, so it is called by name through the meta object;
            // the direct connection closes the dialog before the handler returns.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
    }
};

TEST_F(ModelOptionWindows, ScaleEntireModelAsksThenScales) {
    const int k = AddBox(Vector(), Vector(2, 2, 2));
    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<ScaleModelDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->FactorEdit()->text(), QString("1"));
        dialog->FactorEdit()->setText("3");
        dialog->accept();
    });
    // The question comes after the factor is accepted, so its answer is queued second.
    driver_.ExpectBox(QMessageBox::Yes);
    Choose(cmd::kObjectScaleModel);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.at(0), QString("Are you sure you want to scale\nthe entire model?"));
    // The edge of 2 times the factor 3 gives 6.
    EXPECT_FLOAT_EQ(static_cast<Box&>(*Doc()->objects[static_cast<std::size_t>(k)]).size.x, 6.0f);
}

TEST_F(ModelOptionWindows, FacetResolutionCancelRestoresTheCountsOfTheOpening) {
    const int k = AddCylinder(7);
    driver_.Expect([this, k](QWidget* w) {
        auto* dialog = dynamic_cast<FacetingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->FactorEdit()->setText("2");
        dialog->UpdateButton()->click();
        // 7 facets times 2 give 14, already applied to the model while the dialog is open.
        EXPECT_EQ(CylinderAt(k).facetCount, 14);
        dialog->FactorEdit()->setText("0.3");
        dialog->UpdateButton()->click();
        EXPECT_EQ(CylinderAt(k).facetCount, 4);
        dialog->reject();
    });
    Choose(cmd::kViewFacetResolution);
    ASSERT_TRUE(driver_.AllHandled());
    // Cancel has to undo both updates: the count is 7 again, not the 14 that stood before the
    // second one.
    EXPECT_EQ(CylinderAt(k).facetCount, 7);

    driver_.Expect([](QWidget* w) {
        auto* dialog = dynamic_cast<FacetingDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->FactorEdit()->setText("2");
        dialog->UpdateButton()->click();
        dialog->accept();
    });
    Choose(cmd::kViewFacetResolution);
    // The second opening starts from the restored 7, so one update by 2 followed by OK leaves 14.
    EXPECT_EQ(CylinderAt(k).facetCount, 14);
}

TEST_F(ModelOptionWindows, ExportOptionsBrowseIsASaveDialogAndAllObjectsGivesMinusOne) {
    AddBox(Vector(), Vector(1, 1, 1));
    ExportOptionsDialog dialog(View());
    dialog.heading = "IGES Export";
    dialog.doc = Doc();
    dialog.extension = "igs";
    dialog.fileType = "IGES File";
    // Shown without exec, so the test keeps control and can call OnBrowse itself.
    dialog.show();
    const QString target = QString::fromStdString((folder_ / "cell.igs").string());
    driver_.Expect([&](QWidget* files) {
        auto* fd = qobject_cast<QFileDialog*>(files);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(fd->nameFilters().contains("All Files (*)"));
        fd->selectFile(target);
        QMetaObject::invokeMethod(fd, "accept", Qt::DirectConnection);
    });
    dialog.OnBrowse();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(dialog.FileEdit()->text(), target);
    EXPECT_EQ(dialog.groupIndex, 0);
    dialog.AllButton()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.fileName, target.toStdString());
    // The index was 0 until the all-objects button was checked; accepting with it checked gives
    // -1.
    EXPECT_EQ(dialog.groupIndex, -1);
}

TEST_F(ModelOptionWindows, ResidualsListSavesItsLinesAndStaysOpen) {
    const std::vector<std::string> lines = {"a", "b", "c"};
    ResidualsDialog dialog(lines, "IGES Import Results:", View());
    dialog.show();
    EXPECT_EQ(dialog.List()->count(), 3);
    const QString target = QString::fromStdString((folder_ / "residuals.err").string());
    ExpectFileDialog(target);
    dialog.OnSaveToFile();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_TRUE(dialog.isVisible());
    std::ifstream in(target.toStdString());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last line gets its newline as well.
    EXPECT_EQ(text, "a\nb\nc\n");
}

TEST_F(ModelOptionWindows, MergeOptionsShowAndReturnTheSevenChoices) {
    MergeOptionsDialog dialog(View());
    dialog.SetViewDefaults();
    driver_.Expect([&](QWidget* w) {
        // Comparing addresses proves that the window being answered is this very dialog.
        ASSERT_EQ(w, &dialog);
        EXPECT_TRUE(dialog.Box(0)->isChecked());
        EXPECT_TRUE(dialog.Box(1)->isChecked());
        EXPECT_FALSE(dialog.Box(6)->isChecked());
        dialog.Box(0)->setChecked(false);
        dialog.Box(6)->setChecked(true);
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    // Boxes 0 and 1 start checked; clearing 0 and checking 6 leaves ones at 1 and 6. The zeros
    // between show that boxes 2 to 5 were clear too.
    const std::array<std::uint8_t, 7> expected = {0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(dialog.options, expected);
}

}  // namespace
