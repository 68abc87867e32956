// The model window serves its menus: commands of the view's tables run on
// the window's own document from their menu entries.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "view/ui/ViewCommandTable.h"

#include <QMenu>
#include <set>

namespace {

using shelltest::ModelWindowTest;

class ModelCommands : public ModelWindowTest {};

TEST_F(ModelCommands, EveryTableCommandHasAMenuEntryAndNoCommandIsServedTwice) {
    std::set<int> seen;
    for (ViewCommandTable table : AllViewCommandTables()) {
        for (const ViewCommand& command : table) {
            EXPECT_TRUE(seen.insert(command.id).second) << "command " << command.id << " is in two tables";
            EXPECT_NE(Entry(command.id), nullptr) << "command " << command.id << " has no menu entry";
            EXPECT_EQ(FindViewCommand(command.id), &command);
        }
    }
}

TEST_F(ModelCommands, DeleteFromTheMenuActsOnTheWindowsDocument) {
    CKovDoc& doc = *Doc();
    AddBox(Vector(), Vector(1, 1, 1));
    AddBox(Vector(3, 0, 0), Vector(1, 1, 1));
    doc.selectedObject = 1;
    driver_.ExpectBox(QMessageBox::Yes);
    Choose(cmd::kObjectDelete);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(driver_.boxTexts.at(0), QString("Are you sure you want to DELETE\nthe selected object?"));
    EXPECT_EQ(doc.objects.size(), 1u);
    EXPECT_EQ(doc.selectedObject, -1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ModelCommands, PresetViewsTurnTheView) {
    auto expectAngles = [this](const Vector& wanted) {
        const Vector& got = View()->Camera().viewAngles;
        EXPECT_FLOAT_EQ(got.x, wanted.x);
        EXPECT_FLOAT_EQ(got.y, wanted.y);
        EXPECT_FLOAT_EQ(got.z, wanted.z);
    };
    Choose(cmd::kViewTop);
    expectAngles(Doc()->preferences.presetTop);
    Choose(cmd::kViewFront);
    expectAngles(Doc()->preferences.presetFront);
}

TEST_F(ModelCommands, ViewCommandsAreDisabledWithoutAModelWindow) {
    ChooseNewKind(1);
    app_.OnFileNew();  // a program editor becomes the active window
    EXPECT_FALSE(IsEnabled(cmd::kObjectDelete));
}

// With the example cell open (a robot, groups, objects) and an object
// selected, every entry of the model window's menus is enabled but the two
// render modes only the settings sheet chooses.
TEST_F(ModelCommands, OnlyTheSheetsRenderModesAreDisabled) {
    const std::string sample = std::string(ARMIVO_TEST_DATA) + "/../../samples/pick-and-place.kov";
    ASSERT_NE(app_.OpenDocumentFile(sample), nullptr);
    ASSERT_NE(View(), nullptr);
    ASSERT_GT(Doc()->robot.LinkCount(), 0);
    Doc()->selectedObject = static_cast<int>(Doc()->objects.size()) - 1;
    app_.MainFrame()->UpdateCommandUI();
    QStringList disabled;
    std::vector<QAction*> pending;
    for (QAction* a : app_.MainFrame()->MenuBarActions()) pending.push_back(a);
    while (!pending.empty()) {
        QAction* action = pending.back();
        pending.pop_back();
        if (QMenu* menu = action->menu()) {
            for (QAction* inner : menu->actions()) pending.push_back(inner);
            continue;
        }
        if (action->isSeparator() || !action->isVisible() || action->property("windowEntry").toBool()) continue;
        if (!action->isEnabled()) disabled << action->text();
    }
    disabled.sort();
    // Opening the file put it on the recent-file list, so its empty entry is hidden.
    EXPECT_EQ(disabled, QStringList({"Frames Only", "No Graphics"})) << disabled.join(" | ").toStdString();
}

}  // namespace

namespace {

class ModelMenus : public shelltest::ModelWindowTest {};

TEST_F(ModelMenus, PrintingCaptureStateAndSpaceBallEntriesAreEnabled) {
    for (ViewCommandTable table : {CaptureCommands(), StateCommands(), SpaceBallCommands()}) {
        ASSERT_FALSE(table.empty());
        for (const ViewCommand& command : table) {
            EXPECT_TRUE(IsEnabled(command.id)) << Entry(command.id)->text().toStdString();
        }
    }
    EXPECT_TRUE(IsEnabled(cmd::kWindowTileVert));
}

}  // namespace
