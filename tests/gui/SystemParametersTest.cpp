// The system-parameters sheet opened from the model window's menu: one
// field per page reaching the model, Cancel keeping only what the pages
// wrote in place, the range refusal on leaving a page, the "No Robot" page,
// the material chooser's way into the sheet, and automatic opening carried
// into a fresh run of the program.
#include "ModelWindowSupport.h"

#include "app/ui/CommandIds.h"
#include "dialogs/ui/CMonsterPropSheet.h"
#include "dialogs/ui/MaterialDialog.h"
#include "dialogs/ui/MotionPage.h"
#include "dialogs/ui/TransformDialog.h"
#include "view/ui/SystemParametersShell.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <functional>

namespace {

using shelltest::ModelWindowTest;

// Drives the tabbed parameter sheet through its modal loop and compares the document with what was
// typed. A test queues its steps with ExpectSheet before it chooses the command, because the
// driver answers windows in queue order and closes those nobody expected. The steps then run on
// the live sheet through Show, Type, Click and Press, while the checks after Choose read the same
// document once the sheet is gone. Some pages write to the document while the sheet is open and
// others only on Ok, and the tests keep these two groups apart.
class SystemParametersSheet : public ModelWindowTest {
protected:
    // Answers the sheet with the steps (which close it with Ok or Cancel).
    // They run from the sheet's own loop, once the driver is free to answer
    // the boxes and windows the steps open.
    void ExpectSheet(std::function<void(CMonsterPropSheet&)> steps) {
        // The steps are copied into the lambda, and again into the timer below, because
        // ExpectSheet has returned long before the sheet appears.
        driver_.Expect([this, steps](QWidget* w) {
            auto* sheet = dynamic_cast<CMonsterPropSheet*>(w);
            ASSERT_NE(sheet, nullptr) << "expected the sheet, got " << w->windowTitle().toStdString();
            // Poll drops the window from its busy list as soon as this handler returns, though the
            // sheet is still the active modal window. Without the hold, the next poll 10 ms later
            // would give the sheet to the next queued handler, or reject it as unexpected if none
            // is left.
            driver_.Hold(sheet);
            QPointer<CMonsterPropSheet> alive(sheet);
            // With the sheet as context object, the shot is dropped if the sheet is destroyed
            // first, so the pointer is still set when the steps start.
            QTimer::singleShot(0, sheet, [steps, alive] {
                steps(*alive);
                // Steps that stop at a failed ASSERT, or that press no button at all, leave the
                // sheet open. Rejecting it here ends its loop, so the test goes on instead of
                // hanging.
                if (alive && alive->isVisible()) alive->reject();
            });
        });
    }
    // A page holding a refused value can keep the tab where it was, so the index is read back. A
    // failed ASSERT leaves only this helper; the caller goes on with its next line.
    static void Show(CMonsterPropSheet& sheet, int page) {
        sheet.Tabs()->setCurrentIndex(page);
        ASSERT_EQ(sheet.Tabs()->currentIndex(), page);
    }
    // Finds the field by object name within the page, so equal names on other pages do not clash.
    // setText raises textChanged but not textEdited, unlike real typing.
    static void Type(CMonsterPropSheet& sheet, int page, const char* field, const char* text) {
        Show(sheet, page);
        auto* edit = sheet.Page(page)->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
    }
    // Compares the whole visible caption, so a changed label ends in the FAIL below. The loop is
    // left right after the click, since the click may open windows or rebuild the page whose
    // buttons are being walked.
    static void Click(CMonsterPropSheet& sheet, int page, const char* caption) {
        Show(sheet, page);
        for (QPushButton* b : sheet.Page(page)->findChildren<QPushButton*>()) {
            if (b->text() == caption) {
                b->click();
                return;
            }
        }
        FAIL() << "no button " << caption;
    }
    // Needs a sheet with a button box that has the given button. The click is handled before the
    // call returns, so the caller can test at once whether the sheet closed.
    static void Press(CMonsterPropSheet& sheet, QDialogButtonBox::StandardButton which) {
        sheet.findChild<QDialogButtonBox*>()->button(which)->click();
    }
    // Default-built links are enough for the joint page. They must be added before the sheet
    // opens, because a model without links gets the "No Robot" page instead.
    void AddLinks(int n) {
        for (int i = 0; i < n; ++i) Doc()->robot.links.push_back(std::make_unique<Link>());
    }

    // One field on each of the nine pages.
    void ChangeEveryPage(CMonsterPropSheet& sheet) {
        Type(sheet, 0, "Field of View (for group view, deg.)", "55");
        Type(sheet, 1, "Damping", "1.5");
        Type(sheet, 2, "Points", "42");
        Show(sheet, 3);
        // Shows up in the model as positionInterpolation 3 after Ok; after Cancel the value is
        // still 1.
        sheet.Page(3)->findChild<QRadioButton*>("Spheric")->setChecked(true);
        Type(sheet, 4, "Position", "7");
        Type(sheet, 5, "Position X", "12");
        // The light and material pages have their own apply buttons, and what these write survives
        // Cancel.
        Click(sheet, 5, "Apply Now");
        Type(sheet, 6, "Name:", "Renamed");
        Click(sheet, 6, "Apply");
        // No button is pressed for this value, yet it is expected in the first link even after
        // Cancel.
        Type(sheet, 7, "Max", "77");
        // The two actions end differently: the added pair stays after Cancel, while the check box
        // counts only with Ok. So interferences has one entry either way, but interferenceChecking
        // is 1 after Ok and 0 after Cancel.
        Click(sheet, 8, "Add Check");
        sheet.Page(8)->findChild<QCheckBox*>("Enable interference checking")->setChecked(true);
    }
};

TEST_F(SystemParametersSheet, OkCarriesOneFieldOfEveryPageIntoTheModel) {
    // Without links page 7 has no "Max" field, and ChangeEveryPage would fail there.
    AddLinks(2);
    CKovDoc& doc = *Doc();
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QString("Armivo System Options"));
        ASSERT_EQ(sheet.Tabs()->count(), 9);
        const char* const titles[] = {"Display", "Inverse Solver Parameters", "Trajectory Parameters", "Motion",
                                      "Increments", "Light Conditions", "Material Inventory", "Joint Parameters",
                                      "Interference Checking"};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(sheet.Tabs()->tabText(i), QString(titles[i]));
        EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
        // No second sheet while this one is open.
        View()->EditSystemParameters(0);
        // The handler queue is empty here, so a second modal sheet would also be recorded as
        // unexpected and fail the test in TearDown.
        EXPECT_EQ(CMonsterPropSheet::Current(), &sheet);
        ChangeEveryPage(sheet);
        Press(sheet, QDialogButtonBox::Ok);
    });
    Choose(cmd::kUserOptions);
    // Stops here if the sheet never came up; otherwise each comparison below would fail for that
    // one reason.
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_FLOAT_EQ(doc.fieldOfView, 55.0f);
    EXPECT_FLOAT_EQ(doc.robot.damping, 1.5f);
    EXPECT_EQ(doc.robot.trajectory.points, 42);
    EXPECT_EQ(doc.robot.positionInterpolation, 3);
    EXPECT_FLOAT_EQ(doc.preferences.positionIncrement, 7.0f);
    EXPECT_FLOAT_EQ(doc.lights[0].position.x, 12.0f);
    EXPECT_EQ(doc.materials[0]->name, "Renamed");
    EXPECT_FLOAT_EQ(doc.robot.links[0]->upperLimit, 77.0f);
    EXPECT_EQ(doc.interferences.size(), 1u);
    EXPECT_EQ(doc.interferenceChecking, 1);
    EXPECT_EQ(app_.MainFrame()->statusBar()->currentMessage(), QString("System parameters updated."));
}

TEST_F(SystemParametersSheet, CancelKeepsOnlyWhatThePagesWroteInPlace) {
    AddLinks(2);
    CKovDoc& doc = *Doc();
    // These two are remembered from the model, while the other untouched values are compared with
    // fixed defaults further down.
    const float damping = doc.robot.damping;
    const std::uint16_t points = doc.robot.trajectory.points;
    const int g = doc.AddUserGroup(0);
    // Group members are indices into doc.objects, hence the double lookup.
    Blob& frame = *doc.objects[doc.groups[std::size_t(g)]->members[0]];
    // Hide All must have something to hide: were the flag already clear, the last check would pass
    // without the button doing anything.
    ASSERT_NE(frame.flags & Blob::kVisible, 0);
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        ChangeEveryPage(sheet);
        Click(sheet, 0, "Hide All");
        Press(sheet, QDialogButtonBox::Cancel);
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_FLOAT_EQ(doc.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(doc.robot.damping, damping);
    EXPECT_EQ(doc.robot.trajectory.points, points);
    EXPECT_EQ(doc.robot.positionInterpolation, 1);
    EXPECT_FLOAT_EQ(doc.preferences.positionIncrement, 3.0f);
    EXPECT_EQ(doc.interferenceChecking, 0);
    // Written in place: the light, the material, the joint and the pair list.
    EXPECT_FLOAT_EQ(doc.lights[0].position.x, 12.0f);
    EXPECT_EQ(doc.materials[0]->name, "Renamed");
    EXPECT_FLOAT_EQ(doc.robot.links[0]->upperLimit, 77.0f);
    EXPECT_EQ(doc.interferences.size(), 1u);
    EXPECT_EQ(frame.flags & Blob::kVisible, 0);
}

TEST_F(SystemParametersSheet, AValueOutOfRangeKeepsTheUserOnThePage) {
    CKovDoc& doc = *Doc();
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        Type(sheet, 1, "Max Iterate", "600");
        // Queued before the switch, because a modal box raised inside setCurrentIndex blocks there
        // until the driver clicks it.
        driver_.ExpectBox(QMessageBox::Ok);
        sheet.Tabs()->setCurrentIndex(2);
        EXPECT_EQ(sheet.Tabs()->currentIndex(), 1);
        // OK is refused the same way.
        driver_.ExpectBox(QMessageBox::Ok);
        Press(sheet, QDialogButtonBox::Ok);
        EXPECT_TRUE(sheet.isVisible());
        // Lies within 1 to 500, so no box is queued for this Ok. The fraction is cut off, not
        // rounded: 37.9 is stored as 37.
        Type(sheet, 1, "Max Iterate", "37.9");
        Press(sheet, QDialogButtonBox::Ok);
        EXPECT_FALSE(sheet.isVisible());
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(driver_.boxTexts.size(), 2u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Please enter a number between 1 and 500."));
    EXPECT_EQ(doc.robot.iterationLimit, 37);
}

TEST_F(SystemParametersSheet, AWindowUsageFactorOutOfRangeIsReportedWhenTheDisplayPageOpens) {
    // Below the lower limit of 0.1. The box is queued ahead of the sheet because it has to be
    // answered first; the steps then find its text already recorded.
    Doc()->preferences.windowUsageFactor = 0.05f;
    driver_.ExpectBox(QMessageBox::Ok);
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        EXPECT_EQ(driver_.boxTexts.size(), 1u);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
    ASSERT_EQ(driver_.boxTexts.size(), 1u);
    EXPECT_EQ(driver_.boxTexts[0], QString("Please enter a number between 0.1 and 1."));
}

TEST_F(SystemParametersSheet, AModelWithoutLinksShowsTheNoRobotPage) {
    ASSERT_EQ(Doc()->robot.LinkCount(), 0);
    // The tab count and the title stay as with a robot, so page numbers do not shift. These steps
    // press no button and leave the closing to ExpectSheet.
    ExpectSheet([](CMonsterPropSheet& sheet) {
        ASSERT_EQ(sheet.Tabs()->count(), 9);
        EXPECT_EQ(sheet.Tabs()->tabText(7), QString("Joint Parameters"));
        sheet.Tabs()->setCurrentIndex(7);
        QWidget* page = sheet.Tabs()->widget(7);
        EXPECT_EQ(page->objectName(), QString("No Robot"));
        auto* text = page->findChild<QLabel*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QString("No Robot Defined"));
        EXPECT_TRUE(page->findChildren<QLineEdit*>().isEmpty());
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
}

TEST_F(SystemParametersSheet, ObjectOptionsStartsAtTheFirstPageAndTheBarsFollowAtOnce) {
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
        Show(sheet, 0);
        sheet.Page(0)->findChild<QCheckBox*>("Status Bar")->setChecked(false);
        sheet.Page(0)->findChild<QCheckBox*>("Drawing Toolbar")->setChecked(true);
        Press(sheet, QDialogButtonBox::Ok);
    });
    Choose(cmd::kObjectOptions);
    ASSERT_TRUE(driver_.AllHandled());
    // isHidden looks at the bar's own state, whereas isVisible would also depend on the main
    // window being shown.
    EXPECT_TRUE(app_.MainFrame()->statusBar()->isHidden());
    EXPECT_FALSE(app_.MainFrame()->DrawToolBar()->isHidden());
}

TEST_F(SystemParametersSheet, TheWorkingFrameWindowEditsTheSheetsFieldAndClosesWithIt) {
    // Captured by reference and read after the sheet has closed; the QPointer turns null if the
    // window is deleted along with it.
    QPointer<TransformDialog> window;
    ExpectSheet([&window](CMonsterPropSheet& sheet) {
        Show(sheet, 3);
        MotionPage* page = sheet.Motion();
        page->OnWorkingFrame();
        window = page->WorkingFrameWindow();
        ASSERT_NE(window.data(), nullptr);
        EXPECT_EQ(window->windowTitle(), QString("Working Frame"));
        page->OnWorkingFrame();  // only activates the open one
        EXPECT_EQ(page->WorkingFrameWindow(), window.data());
        window->PositionField(0)->setText("4");
        window->OnUpdate();
        Press(sheet, QDialogButtonBox::Ok);
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
    // Runs pending deletions first. The check then accepts both outcomes, a deleted window or one
    // that is merely closed.
    shelltest::FlushDeletes();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    Vector position;
    EXPECT_FLOAT_EQ(Doc()->robot.workingFrame.GetPosition(position).x, 4.0f);
}

TEST_F(SystemParametersSheet, TheChoosersMaterialsButtonOpensTheInventoryAndRefillsTheList) {
    CKovDoc& doc = *Doc();
    const int before = int(doc.materials.size());
    // Stays -1 if the steps never get as far as counting the rows.
    int rowsAfter = -1;
    driver_.Expect([&](QWidget* w) {
        auto* chooser = dynamic_cast<MaterialDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        // The chooser stays open underneath the sheet and becomes the active modal window again
        // when the sheet closes, so the driver must leave it alone.
        driver_.Hold(chooser);
        QTimer::singleShot(0, chooser, [&rowsAfter, chooser] {
            // The sheet runs inside this click, so the rows counted next are those of the refilled
            // list.
            chooser->MaterialsButton()->click();
            rowsAfter = chooser->List()->count();
            chooser->reject();
        });
    });
    ExpectSheet([this](CMonsterPropSheet& sheet) {
        EXPECT_EQ(sheet.Tabs()->currentIndex(), CMonsterPropSheet::kMaterialInventoryPage);
        Click(sheet, 6, "Add New Material");
        // From the inventory the chooser offers no second sheet.
        driver_.Expect([](QWidget* w) {
            // This second chooser is closed before the handler returns, so it needs neither Hold
            // nor a timer.
            auto* chooser = dynamic_cast<MaterialDialog*>(w);
            ASSERT_NE(chooser, nullptr);
            EXPECT_FALSE(chooser->MaterialsButton()->isEnabled());
            chooser->reject();
        });
        Click(sheet, 6, "Reassign Material");
        Press(sheet, QDialogButtonBox::Ok);
    });
    MaterialDialog chooser(app_.MainFrame());
    chooser.document = &doc;
    chooser.exec();
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(int(doc.materials.size()), before + 1);
    EXPECT_EQ(rowsAfter, before + 1);
    EXPECT_EQ(doc.materials.back()->name, "New Material");
}

TEST_F(SystemParametersSheet, TheApplicationInstallsTheSheetsHooksAndTheToolBarLeadsThere) {
    EXPECT_NE(GetSystemParametersShell(), nullptr);
    EXPECT_TRUE(MaterialDialog::HasSheetLauncher());
    QAction* entry = Entry(cmd::kUserOptions);
    // contains compares pointers: the tool bar has to hold the very action that Entry returns, not
    // another one for the same command.
    EXPECT_TRUE(app_.MainFrame()->MainToolBar()->actions().contains(entry));
    EXPECT_TRUE(IsEnabled(cmd::kUserOptions));
    EXPECT_TRUE(IsEnabled(cmd::kObjectOptions));
}

// The top-level window names of the display, as the X server lists them.
QString WindowNames() {
    // Gives an empty string when the tool cannot start or takes over five seconds. An empty list
    // contains no window name, which is why the test below first makes sure that the tool exists.
    QProcess list;
    list.start("xwininfo", {"-root", "-tree"});
    if (!list.waitForFinished(5000)) return {};
    return QString::fromLocal8Bit(list.readAllStandardOutput());
}

TEST_F(SystemParametersSheet, AutomaticOpeningSwitchedOnInTheSheetOpensTheLastModelInAFreshRun) {
    // execute returns a negative number when the program cannot be started or crashes; an ordinary
    // exit code, even a failing one, lets the test go on.
    if (QProcess::execute("xwininfo", {"-version"}) < 0) GTEST_SKIP() << "xwininfo is not installed";
    const auto model = folder_ / "remembered.kov";
    MakeModelFile(model);
    ExpectSheet([](CMonsterPropSheet& sheet) {
        Show(sheet, 0);
        sheet.Page(0)->findChild<QCheckBox*>("Auto-Open last kov file when program is started")->setChecked(true);
        Press(sheet, QDialogButtonBox::Ok);
    });
    Choose(cmd::kUserOptions);
    ASSERT_TRUE(driver_.AllHandled());
    EXPECT_EQ(shelltest::Profile("Persist/AutoOpen").toInt(), 1);
    ASSERT_NE(app_.OpenDocumentFile(model.string()), nullptr);
    // This program ends: its windows go, so only the fresh run can show the model.
    app_.CloseAllDocuments();
    shelltest::FlushDeletes();
    app_.ExitInstance();
    app_.MainFrame()->hide();
    // A window of this process still naming the file could be mistaken for one of the fresh
    // program.
    ASSERT_FALSE(WindowNames().contains("remembered.kov"));

    // A fresh program with the same settings folder (the environment is inherited).
    QProcess program;
    program.setProgram(ARMIVO_PROGRAM);
    program.setArguments({"--no-splash"});
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    // The fresh program's main window names the model it opened.
    const auto shown = [] {
        // One line must carry the window class, the title prefix and the file name together, so
        // another window that happens to mention the file does not count.
        for (const QString& line : WindowNames().split('\n'))
            if (line.contains("(\"armivo\"") && line.contains("\"Armivo - ") && line.contains("remembered.kov"))
                return true;
        return false;
    };
    const bool opened = shelltest::WaitFor(shown, 30000);
    // The names and the state are taken before the kill, which would remove the window and make
    // the process look as if it had ended by itself.
    const QString names = WindowNames();
    const bool ended = program.state() == QProcess::NotRunning;
    program.kill();
    program.waitForFinished(5000);
    EXPECT_TRUE(opened) << names.toStdString() << (ended ? "the program ended: " : "the program says: ")
                        << program.readAll().toStdString();
}

}  // namespace
