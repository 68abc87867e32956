// The main frame and the model window frames: menus and the Tip of the Day
// item, tool bars and status bar, update timer 12, the first window
// maximised, Float View on Top, and the window placement in the profile.
#include "ShellTestSupport.h"

#include "app/ui/CChildFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/ShellMenus.h"

#include <QTextBrowser>
#include "app/ui/CommandIds.h"
#include "app/ui/Shell.h"
#include "app/ui/ShellDocument.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

namespace {

using shelltest::ShellTest;
using shelltest::TestApp;

// Starts a whole application for each test, so a test begins with the main frame shown and no
// document window open. The helpers read the menus afresh on every call, because the bar changes
// with the active window.
class ShellFrame : public ShellTest {
protected:
    // main_ stays null until StartApp has run, so the menu helpers, which dereference it, can only
    // be used after this.
    void SetUp() override {
        ShellTest::SetUp();
        StartApp(app_);
        main_ = app_.MainFrame();
    }
    // Opens a document through the model template and returns its first frame. The result is null
    // when no document was opened or when that frame is not a CChildFrame.
    CChildFrame* NewModelWindow() {
        ShellDocument* doc = app_.OpenNewDocument(app_.ModelTemplate());
        return doc ? dynamic_cast<CChildFrame*>(doc->Frames().front()) : nullptr;
    }
    // Keeps the order of the bar, so comparing the list checks the order of the popups as well as
    // their presence.
    QStringList BarTitles() const {
        QStringList titles;
        for (QAction* a : main_->MenuBarActions()) titles << a->text();
        return titles;
    }
    // The entry at the path of popup titles, ending in the entry's text.
    QAction* Entry(const QStringList& path) const {
        // Each round searches one level and then steps into the popup of the entry it found. The
        // path {"&View", "Preset Views", "Oblique\tAlt+I"} therefore takes three rounds: the bar,
        // the View popup and the Preset Views popup. An empty path returns null.
        QList<QAction*> items = main_->MenuBarActions();
        QAction* found = nullptr;
        for (const QString& text : path) {
            found = nullptr;
            for (QAction* a : items) {
                // The text must match exactly, including the ampersand and the part after the tab.
                // The loop does not stop at a match, so the last of several equal entries is
                // taken.
                if (a->text() == text) found = a;
            }
            if (!found) return nullptr;
            // An entry without a popup leaves an empty list, so a path that goes on past it ends
            // in null in the next round.
            items = found->menu() ? found->menu()->actions() : QList<QAction*>();
        }
        return found;
    }
    // Returns the Help popup of the bar shown now. The bar for a model window has its own, so a
    // pointer fetched earlier must not be reused after a window opens or closes.
    QMenu* HelpMenu() const {
        QAction* help = Entry({"&Help"});
        return help ? help->menu() : nullptr;
    }

    TestApp app_;
    CMainFrame* main_ = nullptr;
};

TEST_F(ShellFrame, MenuBarsFollowTheActiveWindowAndLaterEntriesAreDisabled) {
    EXPECT_EQ(BarTitles(), QStringList({"&File", "&Help"}));
    NewModelWindow();
    EXPECT_EQ(BarTitles(), QStringList({"&File", "&Edit", "New", "Object", "Group", "&View", "Control", "Kinematics",
                                        "&Window", "&Help", "Stop!"}));
    // Refreshes the enabled states for the window just opened, before the table below reads them.
    main_->UpdateCommandUI();
    // Each path holds the texts from the bar down to the entry. Graphics Mode / No Graphics is the
    // one entry here that must exist and yet be disabled.
    const struct {
        QStringList path;
        bool enabled;
    } entries[] = {
        {{"&File", "&New\tCtrl+N"}, true},
        {{"&File", "&Close"}, true},
        {{"&File", "Save &As..."}, true},
        {{"&File", "Merge"}, true},
        {{"&File", "Export", "NBX File..."}, true},
        {{"&File", "&Print...	Ctrl+P"}, true},
        {{"&File", "E&xit"}, true},
        {{"&Edit", "&Copy Bitmap to Clipboard	Ctrl+B"}, true},
        {{"&Edit", "Copy State To Clipboard..."}, true},
        {{"&Edit", "Capture Screen Updates to AVI File"}, true},
        {{"&View", "Point of View..."}, true},
        {{"&View", "SpaceBall Properties..."}, true},
        {{"&Edit", "User Options..."}, true},
        {{"New", "Boxes", "Rounded Plate.."}, true},
        {{"New", "Cylinders", "Cylinder..."}, true},
        {{"Object", "Delete..."}, true},
        {{"Object", "Modify..."}, true},
        {{"Group", "Linkage Database..."}, true},
        {{"&View", "Autoscale\tAlt+A"}, true},
        {{"&View", "Preset Views", "Oblique\tAlt+I"}, true},
        {{"&View", "Graphics Mode", "No Graphics"}, false},
        {{"&View", "Float View on Top"}, true},
        {{"Control", "Animations..."}, true},
        {{"Kinematics", "Denavit-Hartenberg Parameters..."}, true},
        {{"&Window", "&New View"}, true},
        {{"&Window", "Tile Vertically"}, true},
        {{"&Help", "&About Armivo..."}, true},
        {{"Stop!"}, true},
    };
    for (const auto& entry : entries) {
        QAction* action = Entry(entry.path);
        // This has to be fatal, because the next check dereferences the action.
        ASSERT_NE(action, nullptr) << entry.path.join(" / ").toStdString();
        EXPECT_EQ(action->isEnabled(), entry.enabled) << entry.path.join(" / ").toStdString();
    }
    // The bitmap copy names Ctrl+B but is bound to Ctrl+C and Ctrl+Insert.
    EXPECT_EQ(main_->Action(cmd::kEditCopy)->shortcuts(),
              (QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
    // The Alt+A in the menu text is only a label: the action itself carries no shortcut.
    EXPECT_TRUE(main_->Action(cmd::kViewAutoscale)->shortcut().isEmpty());

    main_->ActiveFrame()->close();
    // Deletion of a closed window can be deferred, so it is carried out here before the bar is
    // read again.
    shelltest::FlushDeletes();
    EXPECT_EQ(BarTitles(), QStringList({"&File", "&Help"}));
}

TEST_F(ShellFrame, OpeningMenusAddsTheTipOfTheDayOnce) {
    // It is the File popup that is opened, yet the item appears under Help: opening any one menu
    // of the bar is enough. The second round shows that a repeated opening does not add it again.
    for (int round = 0; round < 2; ++round) {
        QMenu* file = Entry({"&File"})->menu();
        file->popup(QPoint(0, 0));
        // The popup must really be shown and then hidden, so that the next round counts as a new
        // opening.
        ASSERT_TRUE(shelltest::WaitFor([&] { return file->isVisible(); }));
        file->hide();
    }
    QList<QAction*> items = HelpMenu()->actions();
    // Guards the three indexed reads below.
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QString("Ti&p of the Day..."));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), QString("&Help Topics"));
    // Counts over the whole popup, since the checks by position would miss a second copy further
    // down.
    int tips = 0;
    for (QAction* a : items) tips += a->text() == "Ti&p of the Day..." ? 1 : 0;
    EXPECT_EQ(tips, 1);

    // A model window's own Help popup gets the item too, once.
    NewModelWindow();
    // Calls the handler directly, twice, without showing a menu. If the second call inserted the
    // item again, the order would be item, separator, item, and the check on the third entry would
    // fail.
    main_->OnInitMenu();
    main_->OnInitMenu();
    items = HelpMenu()->actions();
    EXPECT_EQ(items[0]->text(), QString("Ti&p of the Day..."));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_NE(items[2]->text(), QString("Ti&p of the Day..."));
}

TEST_F(ShellFrame, HelpTopicsAndUsingHelpOpenTheManualInTheProgramsOwnWindow) {
    // The finder and context help commands both lead to the index page; only Using Help has a page
    // of its own.
    const struct {
        int id;
        const char* page;
    } cases[] = {{cmd::kHelpFinder, "index.html"}, {cmd::kHelpUsing, "using-help.html"}, {cmd::kContextHelp, "index.html"}};
    for (const auto& c : cases) {
        main_->UpdateCommandUI();
        main_->Action(c.id)->trigger();
        HelpWindow* help = HelpWindow::Instance();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->CurrentPage().fileName(), QString(c.page));
        EXPECT_FALSE(help->Browser()->toPlainText().isEmpty());
    }
    // The help window is reached through a static accessor and not owned by the fixture, so it is
    // deleted here to keep it from outliving the test.
    delete HelpWindow::Instance();
}

TEST_F(ShellFrame, ToolBarButtonsShowPicturesWithOrWithoutAnIconTheme) {
    const int themed[] = {cmd::kFileOpen, cmd::kFileSave, cmd::kFilePrint, cmd::kUserOptions, cmd::kObjectDelete,
                          cmd::kExecuteProgram, cmd::kContextHelp};
    // A command with a theme name may take its picture from the desktop's icon theme. One that
    // returns null, like the top view below, has to get its picture elsewhere.
    for (int id : themed) EXPECT_NE(CommandIconThemeName(id), nullptr) << id;
    EXPECT_EQ(CommandIconThemeName(cmd::kViewTop), nullptr);
    for (QToolBar* bar : {main_->MainToolBar(), main_->DrawToolBar()}) {
        for (QAction* a : bar->actions()) {
            // Separators are actions as well, but have no picture to check.
            if (a->isSeparator()) continue;
            const QPixmap picture = a->icon().pixmap(20, 20);
            ASSERT_FALSE(picture.isNull()) << a->text().toStdString();
            // Something is drawn, not an empty square.
            const QImage image = picture.toImage();
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) ++drawn;
            // A full 20 by 20 picture has 400 pixels, so more than 20 that are not fully
            // transparent means over a twentieth of it is drawn.
            EXPECT_GT(drawn, 20) << a->text().toStdString();
        }
    }
    // Without a theme the buttons keep the pictures made here.
    const QString theme = QIcon::themeName();
    // The theme name is shared by the whole process, so it is put back below. The checks in
    // between are non-fatal, which lets the restoring line run even when one of them fails.
    QIcon::setThemeName(QString());
    EXPECT_FALSE(CommandIcon(cmd::kFilePrint).pixmap(20, 20).isNull());
    EXPECT_FALSE(CommandIcon(cmd::kViewOblique).pixmap(20, 20).isNull());
    QIcon::setThemeName(theme);
}

TEST_F(ShellFrame, ToolBarsAndStatusBar) {
    EXPECT_TRUE(main_->MainToolBar()->isVisible());
    EXPECT_EQ(main_->toolBarArea(main_->MainToolBar()), Qt::TopToolBarArea);
    // The draw tool bar starts hidden but is already docked on the left and filled with its
    // actions.
    EXPECT_FALSE(main_->DrawToolBar()->isVisible());
    EXPECT_EQ(main_->DrawToolBar()->windowTitle(), QString("Draw Toolbar"));
    EXPECT_EQ(main_->toolBarArea(main_->DrawToolBar()), Qt::LeftToolBarArea);
    EXPECT_TRUE(main_->DrawToolBar()->actions().contains(main_->Action(cmd::kGroupLinkageDatabase)));
    EXPECT_EQ(main_->Action(cmd::kGroupLinkageDatabase)->toolTip(), QString("Tapered Cylinder"));
    for (QAction* a : main_->MainToolBar()->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
        }
    }

    EXPECT_EQ(main_->statusBar()->currentMessage(), QString("Ready"));
    // Text set through the host interface must arrive in the same status bar as the frame's own
    // messages.
    platform::GetHost().SetStatusText("Model Auto-Saved before action.");
    EXPECT_EQ(main_->statusBar()->currentMessage(), QString("Model Auto-Saved before action."));
}

// The windows of the other folders reach the application only through its
// shell interface: the running application is that shell, every document
// kind is registered on it, and the active frame follows the windows.
TEST_F(ShellFrame, TheApplicationIsTheShellOfEveryWindowKind) {
    // The cast gives the address of the Shell base within the application, so the two sides
    // compare as the same kind of pointer.
    ASSERT_EQ(Shell::Get(), static_cast<Shell*>(&app_));
    for (DocTemplate* t : {&app_.ModelTemplate(), &app_.ControlTemplate(), &app_.JointGraphTemplate()})
        EXPECT_TRUE(t->IsRegistered());
    Shell::Get()->SetStatusText("Through the shell");
    EXPECT_EQ(main_->statusBar()->currentMessage(), QString("Through the shell"));

    CChildFrame* model = NewModelWindow();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Shell::Get()->ActiveFrame(), model);
    // Opening a document of another kind makes its frame the active one, so the shell's answer
    // must move away from the model window.
    ShellDocument* text = app_.OpenNewDocument(app_.ControlTemplate());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Shell::Get()->ActiveFrame(), text->Frames().front());
    // Compares addresses, not settings: both paths must lead to one printer object, so that a
    // setting made through either is seen by the other.
    EXPECT_EQ(&Shell::Get()->Printer(), &app_.Printer());
}

// Uses no fixture, because ShellFrame would already hold an application. Construction alone makes
// the object the shell, while its document kinds stay unregistered. The inner block ends its life
// before the last check.
TEST(ShellInterface, AnApplicationWithoutRegisteredKindsOpensNothingAndLeavesNoShell) {
    {
        CKovApp bare;
        EXPECT_EQ(Shell::Get(), static_cast<Shell*>(&bare));
        EXPECT_FALSE(bare.ControlTemplate().IsRegistered());
        EXPECT_EQ(bare.ActiveFrame(), nullptr);
    }
    EXPECT_EQ(Shell::Get(), nullptr);
}

TEST_F(ShellFrame, TimerTwelveTakesTheLastPeriodAndFlushesOnlyTheActiveModel) {
    EXPECT_EQ(main_->TimerPeriod(), 500);
    CKovDoc* first = NewModelWindow()->GetDocument()->ModelDoc();
    // The period is held in seconds and the timer works in milliseconds, so 0.2 becomes 200.
    // Setting the field is not enough for this; ApplyUpdatePeriod passes it on to the timer.
    first->updatePeriod = 0.2f;
    first->ApplyUpdatePeriod();
    EXPECT_EQ(main_->TimerPeriod(), 200);
    CKovDoc* second = NewModelWindow()->GetDocument()->ModelDoc();
    EXPECT_EQ(main_->TimerPeriod(), 500);  // the last document to apply its period wins
    // The rest of the test relies on the second model being active, so it stops here if that does
    // not hold.
    ASSERT_EQ(GetActiveModelDoc(), second);

    // A period of 50 ms keeps the waits below short while still allowing several ticks.
    second->updatePeriod = 0.05f;
    second->ApplyUpdatePeriod();
    EXPECT_EQ(main_->TimerPeriod(), 50);
    first->SetUpdatePending();
    second->SetUpdatePending();
    EXPECT_TRUE(shelltest::WaitFor([&] { return second->updatePending == 0; }));
    // Waits for about three more ticks of 50 ms. The first model's flag must still be set after
    // them, which shows that the timer passes over a model that is not active.
    QTest::qWait(150);
    EXPECT_EQ(first->updatePending, 1);
}

TEST_F(ShellFrame, OnlyTheFirstModelWindowIsMaximised) {
    CChildFrame* first = NewModelWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isMaximized());
    // By default QMdiArea carries the maximised state over to the next window activated. Restoring
    // the first window rules that out, so the second one shows only how new frames open.
    first->showNormal();
    CChildFrame* second = NewModelWindow();
    EXPECT_FALSE(second->isMaximized());
}

// Every window opens with room for its view: the model windows after the
// first (which fills the area) and every program window.
TEST_F(ShellFrame, WindowsOpenWithTheirContentShown) {
    CChildFrame* first = NewModelWindow();
    ASSERT_NE(first, nullptr);
    first->showNormal();
    // Lets pending layout and resize events run, so that the area is measured in its settled
    // state.
    QApplication::processEvents();
    const QSize area = main_->MdiArea()->viewport()->size();
    std::vector<QMdiSubWindow*> frames = {first, NewModelWindow(), NewModelWindow()};
    // Adds two program windows to the three model windows, so later windows of both kinds are
    // measured.
    for (int i = 0; i < 2; ++i) {
        ShellDocument* text = app_.OpenNewDocument(app_.ControlTemplate());
        ASSERT_NE(text, nullptr);
        frames.push_back(text->Frames().front());
    }
    QApplication::processEvents();
    for (QMdiSubWindow* frame : frames) {
        SCOPED_TRACE(frame->windowTitle().toStdString());
        ASSERT_NE(frame->widget(), nullptr);
        EXPECT_TRUE(frame->widget()->isVisible());
        // The content must get at least a third of the area each way, while the frame as a whole
        // must not exceed it. For an area of 900 by 600 the content needs 300 by 200.
        EXPECT_GE(frame->widget()->width(), area.width() / 3);
        EXPECT_GE(frame->widget()->height(), area.height() / 3);
        EXPECT_LE(frame->width(), area.width());
        EXPECT_LE(frame->height(), area.height());
    }
}

TEST_F(ShellFrame, FloatViewOnTopKeepsOneModelWindowAbove) {
    CChildFrame* a = NewModelWindow();
    a->showNormal();
    CChildFrame* b = NewModelWindow();
    CChildFrame* c = NewModelWindow();
    QMdiArea* area = main_->MdiArea();
    // The stacking order lists the lowest window first, so the top one is at the end. With three
    // windows, top(0) reads index 2 and top(1) index 1. An index out of range gives null.
    auto top = [area](int fromTop) {
        QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
        return order.value(order.size() - 1 - fromTop);
    };
    // The command acts on the active window, so the window is activated and the command state
    // refreshed before the trigger. Used on a window that already floats, it turns floating off.
    auto floatActive = [this](QMdiSubWindow* w) {
        main_->MdiArea()->setActiveSubWindow(w);
        main_->UpdateCommandUI();
        main_->Action(cmd::kFloatViewOnTop)->trigger();
    };

    floatActive(a);
    EXPECT_TRUE(a->IsFloating());
    EXPECT_EQ(CChildFrame::FloatingFrame(), a);
    main_->UpdateCommandUI();
    EXPECT_TRUE(main_->Action(cmd::kFloatViewOnTop)->isChecked());

    floatActive(b);  // b takes over; a stops and sits just behind it
    EXPECT_FALSE(a->IsFloating());
    EXPECT_TRUE(b->IsFloating());
    EXPECT_EQ(top(0), b);
    EXPECT_EQ(top(1), a);

    area->setActiveSubWindow(c);  // raised windows stay behind the floating one
    EXPECT_EQ(top(0), b);
    EXPECT_EQ(top(1), c);
    // The check mark belongs to the active window. c is active here and does not float, so the
    // mark is off although b still floats.
    main_->UpdateCommandUI();
    EXPECT_FALSE(main_->Action(cmd::kFloatViewOnTop)->isChecked());

    floatActive(b);  // floating again stops it, in place
    EXPECT_EQ(CChildFrame::FloatingFrame(), nullptr);
    EXPECT_EQ(top(0), b);
    // With no floating window left, activating a window brings it to the top again.
    area->setActiveSubWindow(a);
    EXPECT_EQ(top(0), a);
}

// Holds no application of its own, because the test must destroy one and start others around its
// reads and writes of the profile.
class ShellPlacement : public ShellTest {};

TEST_F(ShellPlacement, IsSavedAndRestoredWhenWhollyOnScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The window covers from a tenth to six tenths of the screen each way, so it lies wholly
    // inside. On a 1920 by 1080 screen that is position 192, 108 and size 960 by 540.
    const QPoint position(screen.width() / 10, screen.height() / 10);
    const QSize size(screen.width() / 2, screen.height() / 2);
    {
        TestApp app;
        StartApp(app);
        EXPECT_EQ(app.MainFrame()->size(), QSize(1024, 720));  // nothing stored yet
        app.MainFrame()->move(position);
        app.MainFrame()->resize(size);
    }  // the frame saves its placement as it goes
    EXPECT_EQ(shelltest::Profile("windows/main_X").toInt(), position.x());
    EXPECT_EQ(shelltest::Profile("windows/main_Y").toInt(), position.y());
    EXPECT_EQ(shelltest::Profile("windows/main_CX").toInt(), size.width());
    EXPECT_EQ(shelltest::Profile("windows/main_CY").toInt(), size.height());

    struct Case {
        const char* name;
        int x;  // the stored left edge
        bool restored;
    };
    // The second case puts half the width past the right edge. On a screen 1920 wide the left edge
    // is 1440 and the right edge would be 2400.
    const Case cases[] = {
        {"on screen", position.x(), true},
        {"partly off screen", screen.width() - size.width() / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four values are written anew in each round, because the frame of the round before
        // saves its own placement over them.
        shelltest::SetProfile("windows/main_X", c.x);
        shelltest::SetProfile("windows/main_Y", position.y());
        shelltest::SetProfile("windows/main_CX", size.width());
        shelltest::SetProfile("windows/main_CY", size.height());
        TestApp app;
        StartApp(app);
        // Position and size stand or fall together: when the stored rectangle does not fit the
        // screen, its size is not used either, although the size alone would fit.
        EXPECT_EQ(app.MainFrame()->pos() == QPoint(c.x, position.y()), c.restored);
        EXPECT_EQ(app.MainFrame()->size() == size, c.restored);
    }
}

}  // namespace
