// The About box, the splash window it shows, and the Tip of the Day over a
// tips file made here.
#include "ShellTestSupport.h"

#include "app/ui/AboutDialog.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandIds.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/TipDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <chrono>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

class ShellDialogs : public ShellTest {
protected:
    // The base class prepares the surroundings first, then the application is started in them.
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
    }
    std::filesystem::path TipsPath() const { return std::filesystem::path(app_.ProgramDirectory()) / "tips.txt"; }

    // Runs the Tip of the Day from its menu entry: records the first tip,
    // presses "&Next Tip" the given number of times recording each, then
    // closes with the check box as given.
    std::vector<QString> RunTips(int nextPresses, bool showOnStartUp = true, bool* nextEnabled = nullptr) {
        std::vector<QString> shown;
        driver_.Expect([&](QWidget* w) {
            auto* tips = dynamic_cast<TipDialog*>(w);
            ASSERT_NE(tips, nullptr) << w->windowTitle().toStdString();
            EXPECT_EQ(tips->windowTitle(), QString("Tip of the Day"));
            // Read before any press, so it tells how the dialog came up.
            if (nextEnabled) *nextEnabled = tips->NextButton()->isEnabled();
            // The first tip is recorded before pressing, so n presses give n + 1 entries:
            // RunTips(4) returns five.
            shown.push_back(tips->TipText());
            for (int i = 0; i < nextPresses; ++i) {
                tips->NextButton()->click();
                shown.push_back(tips->TipText());
            }
            // Set before accept(), because the choice is stored when the dialog is accepted.
            tips->StartUpBox()->setChecked(showOnStartUp);
            tips->accept();
        });
        // Brings the menu entries' enabled state up to date, since triggering a disabled action
        // does nothing.
        app_.MainFrame()->UpdateCommandUI();
        app_.MainFrame()->Action(cmd::kTipOfTheDay)->trigger();
        EXPECT_TRUE(driver_.AllHandled());
        return shown;
    }

    TestApp app_;
};

TEST_F(ShellDialogs, AboutBoxShowsTitleMemoryAndDisk) {
    // Set inside the answer, so the test also fails when the box never opens.
    bool checked = false;
    driver_.Expect([&](QWidget* w) {
        auto* about = dynamic_cast<AboutDialog*>(w);
        ASSERT_NE(about, nullptr) << w->windowTitle().toStdString();
        EXPECT_EQ(about->windowTitle(), QString("About Armivo"));
        EXPECT_EQ(about->TitleText(), QString("Armivo v4.05, Build 659"));
        EXPECT_TRUE(QRegularExpression("^[0-9]+ KB$").match(about->MemoryText()).hasMatch())
            << about->MemoryText().toStdString();
        // The pattern alone would accept a zero, so the memory figure is checked to be real.
        EXPECT_NE(about->MemoryText(), QString("0 KB"));
        EXPECT_TRUE(QRegularExpression("^[0-9]+ KB Free on /.*$").match(about->DiskText()).hasMatch())
            << about->DiskText().toStdString();
        checked = true;
        about->accept();
    });
    app_.MainFrame()->UpdateCommandUI();
    app_.MainFrame()->Action(cmd::kAppAbout)->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(ShellDialogs, SplashScreenButtonShowsTheSplashOnceForItsTime) {
    // The button has to work even though the splash at start-up is switched off for the tests.
    ASSERT_FALSE(SplashWindow::IsEnabled());  // started without the splash
    QPointer<SplashWindow> first;
    driver_.Expect([&](QWidget* w) {
        auto* about = dynamic_cast<AboutDialog*>(w);
        ASSERT_NE(about, nullptr);
        auto* button = about->findChild<QPushButton*>("splashButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString("Splash Screen"));
        button->click();
        // The splash is not modal: click() returns while it still shows, and this pointer turns
        // null when it is destroyed.
        first = SplashWindow::Current();
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->size(), QSize(SplashWindow::kWidth, SplashWindow::kHeight));
        // Centred over the About box (to the pixel the halving allows).
        EXPECT_LE((first->geometry().center() - about->frameGeometry().center()).manhattanLength(), 2);
        button->click();  // a second press while it shows does nothing
        EXPECT_EQ(SplashWindow::Current(), first.data());
        // Clicks and keys leave it alone; only its timer closes it.
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::keyClick(first, Qt::Key_Escape);
        // Half the time passes after the click and the key, which shows that neither closed it
        // early. The next wait allows one more full period, so the timer has one and a half in
        // all.
        QTest::qWait(SplashWindow::kShowMilliseconds / 2);
        EXPECT_FALSE(first.isNull());
        // Hidden or destroyed are both accepted, as the window may be hidden a little before its
        // deferred delete runs.
        EXPECT_TRUE(shelltest::WaitFor([&] { return first.isNull() || !first->isVisible(); },
                                       SplashWindow::kShowMilliseconds));
        about->accept();
    });
    app_.MainFrame()->UpdateCommandUI();
    app_.MainFrame()->Action(cmd::kAppAbout)->trigger();
    EXPECT_TRUE(driver_.AllHandled());
    // Runs the deferred deletes, after which no splash may be registered as the current one.
    shelltest::FlushDeletes();
    EXPECT_EQ(SplashWindow::Current(), nullptr);
}

// Three tips among lines to be skipped: those starting with a semicolon, a space or a tab, and the
// empty one. The second tip ends in a carriage return, which must not appear in its text.
const char* const kTips =
    "; Tips, one a line\n"
    "Tip one.\n"
    " an indented note\n"
    "\tanother one\n"
    "\n"
    "Tip two.\r\n"
    ";\n"
    "Tip three.\n";

TEST_F(ShellDialogs, TipOfTheDaySkipsWrapsAndContinuesWhereItStopped) {
    shelltest::WriteFile(TipsPath(), kTips);
    // Four presses from the first tip pass the end of the file once and stop at "Tip two.", so the
    // next run begins with "Tip three.".
    EXPECT_EQ(RunTips(4), (std::vector<QString> {"Tip one.", "Tip two.", "Tip three.", "Tip one.", "Tip two."}));
    // Opened again it shows the tip after the last one shown.
    EXPECT_EQ(RunTips(0), (std::vector<QString> {"Tip three."}));
    EXPECT_EQ(RunTips(0), (std::vector<QString> {"Tip one."}));
    EXPECT_EQ(RunTips(0), (std::vector<QString> {"Tip two."}));

    // A changed file starts again at its first tip.
    std::filesystem::last_write_time(TipsPath(), std::filesystem::last_write_time(TipsPath()) - std::chrono::hours(1));
    // Had the place been kept, this run would show "Tip three.". The time was moved back and not
    // forward, so a file that looks older counts as changed too.
    EXPECT_EQ(RunTips(0), (std::vector<QString> {"Tip one."}));
}

TEST_F(ShellDialogs, TipOfTheDayWithoutTipsOrWithoutAFile) {
    shelltest::WriteFile(TipsPath(), ";only\n;comments\n");
    bool nextEnabled = false;
    // A file with nothing but comments gives empty texts, and Next stays enabled though there is
    // nothing to move to.
    EXPECT_EQ(RunTips(2, true, &nextEnabled), (std::vector<QString> {"", "", ""}));
    EXPECT_TRUE(nextEnabled);

    std::filesystem::remove(TipsPath());
    EXPECT_EQ(RunTips(0, true, &nextEnabled),
              (std::vector<QString> {"Tips file does not exist in the prescribed directory"}));
    // Without a file the message takes the place of the tip and Next is disabled, unlike the case
    // of a file without tips.
    EXPECT_FALSE(nextEnabled);
}

TEST_F(ShellDialogs, TipOfTheDayRecordsTheStartUpChoice) {
    shelltest::WriteFile(TipsPath(), kTips);
    RunTips(0, false);
    // The stored value is the reverse of the check box: 1 means do not show at start-up, 0 means
    // show.
    EXPECT_EQ(shelltest::Profile("Tip/StartUp").toInt(), 1);
    // Starts as true so that the check below fails when the dialog does not open.
    bool shownChecked = true;
    driver_.Expect([&](QWidget* w) {
        auto* tips = dynamic_cast<TipDialog*>(w);
        ASSERT_NE(tips, nullptr);
        shownChecked = tips->StartUpBox()->isChecked();
        tips->reject();  // closing without "&Close" keeps the choice
    });
    // Called directly on the application and not through the menu, so the entry's enabled state
    // plays no part.
    app_.OnTipOfTheDay();
    EXPECT_FALSE(shownChecked);
    EXPECT_EQ(shelltest::Profile("Tip/StartUp").toInt(), 1);
    RunTips(0, true);
    EXPECT_EQ(shelltest::Profile("Tip/StartUp").toInt(), 0);
}

}  // namespace
