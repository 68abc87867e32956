/*
 * Exercises the pose window and the material chooser on their own, with no application or model
 * window behind them. The pose window tells its owner about updates and its closing through
 * OnTransformNotify, so that test counts the recorded notes after each action. The chooser hands
 * its result back in selectedIndex, which changes only when a valid row is accepted.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/SpinButton.h"
#include "dialogs/ui/TransformDialog.h"
#include "document/CKovDoc.h"
#include "platform/RecordingHost.h"

namespace {

struct Owner : TransformDialogOwner {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notes;
    void OnTransformNotify(std::uint32_t message, std::uint32_t wParam) override {
        notes.emplace_back(message, wParam);
    }
};

}  // namespace

TEST(TransformDialogWindow, ShowsTheSeededPoseAppliesTypedValuesAndTellsItsOwner) {
    platform::RecordingHost host;
    platform::ScopedHost scope(host);
    Owner owner;
    // Created on the heap because the window deletes itself after closing; the QPointer lets the
    // test see that.
    QPointer<TransformDialog> dlg = new TransformDialog(kNotifyObjectTransform, &owner);
    dlg->SetAngles(Vector(0, 0, 30));
    dlg->SetPosition(Vector(0, 5, 1));
    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), "Transform");
    EXPECT_EQ(dlg->PositionField(1)->text(), "5");
    EXPECT_EQ(dlg->OrientationField(2)->text(), "30");
    EXPECT_EQ(dlg->OrientationLabel(0)->text(), "Rx");
    EXPECT_FALSE(dlg->OrientationField(3)->isVisible());

    // setCurrentIndex would not emit activated, so the user's choice is imitated by raising the
    // signal directly.
    emit dlg->PositionList()->activated(1);
    EXPECT_EQ(dlg->PositionLabel(1)->text(), "Theta");
    // Seen in cylindrical form, x 0 and y 5 give radius 5 at an angle of 90 degrees.
    EXPECT_EQ(dlg->PositionField(0)->text(), "5");
    EXPECT_EQ(dlg->PositionField(1)->text(), "90");
    emit dlg->OrientationList()->activated(3);
    EXPECT_EQ(dlg->OrientationLabel(3)->text(), "Theta");
    EXPECT_TRUE(dlg->OrientationField(3)->isVisible());
    EXPECT_TRUE(owner.notes.empty());

    dlg->PositionField(0)->setText("2");
    QTest::mouseClick(dlg->Button("Update"), Qt::LeftButton);
    ASSERT_EQ(owner.notes.size(), 1u);
    Vector p;
    dlg->GetPosition(p);
    // Radius 2 at the unchanged 90 degrees gives y = 2, within rounding.
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);

    // A spin without an active model document does nothing.
    QTest::mouseClick(dlg->Spin(0)->UpButton(), Qt::LeftButton);
    EXPECT_EQ(owner.notes.size(), 1u);

    dlg->close();
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes.back(), std::make_pair(kNotifyObjectTransform, TransformDialogOwner::kWindowClosing));
    // No event loop runs here, so the deferred deletion has to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull()) << "the window deletes itself once it is gone";
    EXPECT_TRUE(host.boxes.empty());
}

TEST(MaterialDialogWindow, OpensOnTheGivenMaterialAndHandsBackOnlyListIndices) {
    CKovDoc doc;
    doc.materials.clear();
    for (const char* name : {"Steel", "Red Plastic", "Glass"}) {
        auto m = std::make_unique<Material>();
        m->name = name;
        doc.materials.push_back(std::move(m));
    }
    MaterialDialog dlg;
    dlg.document = &doc;
    dlg.selectedIndex = 1;
    dlg.show();
    ASSERT_EQ(dlg.List()->count(), 3);
    EXPECT_EQ(dlg.List()->item(2)->text(), "Glass");
    EXPECT_EQ(dlg.List()->currentRow(), 1);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.selectedIndex, 1);

    MaterialDialog none;
    none.document = &doc;
    // Valid rows are 0 to 2, so nothing is selected and accept leaves both the window and the
    // index as they were.
    none.selectedIndex = 7;
    none.show();
    EXPECT_FALSE(none.OkButton()->isEnabled());
    none.accept();
    EXPECT_TRUE(none.isVisible());
    EXPECT_EQ(none.selectedIndex, 7);
    none.List()->setCurrentRow(2);
    EXPECT_TRUE(none.OkButton()->isEnabled());
    none.accept();
    EXPECT_EQ(none.selectedIndex, 2);
}
