/*
 * Builds the main window around an MDI area and carries commands between the menus and the objects
 * that serve them. One shared action per command id feeds the four menu bars and the tool bars.
 * Triggering it asks the active view, its child frame, this window and then the application, and
 * the action's enabled and checked state is polled in the same order. A change of the current
 * child window swaps the menu bar and the title. A timer flushes the active model document's
 * pending update, and closing waits for a long operation to stop before the save prompts.
 */
#include "app/ui/CMainFrame.h"

#include "app/DocumentTitles.h"
#include "app/RecentFileList.h"
#include "app/ui/CKovApp.h"
#include "app/ui/CommandIds.h"
#include "app/ui/HelpWindow.h"
#include "control/HelpTopic.h"
#include "app/ui/LockKeyIndicators.h"
#include "app/ui/ShellChildFrame.h"
#include "app/ui/ShellDocument.h"
#include "app/ui/ShellMenus.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/WindowPlacementUi.h"
#include "document/CKovDoc.h"
#include "platform/Host.h"
#include "platform/StopFlag.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace {

// Serves both as the action's text and as the mark by which OnInitMenu recognises a Help popup
// that already has the entry, so the two uses must keep sharing one string.
constexpr const char* kTipText = "Ti&p of the Day...";
// Compared as a whole, mnemonic mark included, with the titles on the menu bar; a menu table that
// spells its Help popup differently gets a second one from OnInitMenu.
constexpr const char* kHelpTitle = "&Help";
constexpr int kCloseRetryMs = 50;

// The Help popup that the menu initialisation found or made.
QPointer<QMenu> g_helpMenu;
// The popup made when a menu bar had no Help popup of its own.
QPointer<QMenu> g_madeHelpMenu;

// The text of an entry without its mnemonic marks, its tab part and a
// trailing ellipsis: the tool tip of its button.
QString PlainText(const char* text) {
    // For example "&Save...\tCtrl+S" loses the tab part, then the mark, then the three dots, and
    // comes out as "Save". The tab part has to go first, or the dots would not be at the end.
    QString s = QString::fromLatin1(text);
    int tab = s.indexOf('\t');
    if (tab >= 0) s.truncate(tab);
    // Takes out every ampersand, so a doubled one that stands for a literal "&" disappears as
    // well.
    s.remove('&');
    while (s.endsWith('.')) s.chop(1);
    return s.trimmed();
}

// Decides which actions are made checkable. UpdateCommandUI sets the tick on checkable actions
// only, so a command that reports a checked state but is not listed here would never show it.
bool IsCheckCommand(int id) {
    switch (id) {
        case cmd::kFloatViewOnTop:
        case cmd::kViewAttachViewer:
        case cmd::kModeWireFrame:
        case cmd::kModeFlat:
        case cmd::kModeAdvanced:
        case cmd::kCaptureBitmaps:
        case cmd::kCaptureAvi:
        case cmd::kSpaceBallActive:
        case cmd::kSpaceBallRobotControl:
        case cmd::kPadWordWrap:
        case cmd::kPadMirrorDisplayFont:
        case cmd::kViewToolbar:
        case cmd::kViewStatusBar:
            return true;
        default:
            return false;
    }
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(CKovApp::kMainTitle);
    resize(1024, 720);
    setAcceptDrops(true);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    // The order matters: the menus and tool bars look their actions up in the map BuildActions
    // fills, and ShowMenus needs the lists BuildMenus makes. ShowMenus also polls this window's
    // own commands, which read the MDI area, the main tool bar and the status bar.
    BuildActions();
    BuildMenus();
    BuildToolBars();
    BuildStatusBar();
    ShowMenus(MenuKind::Frame);

    SplashWindow::Show(this);

    updateTimer_.setInterval(static_cast<int>(kInitialTimerPeriod));
    connect(&updateTimer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    updateTimer_.start();

    // Installed on the application, not on this window, so that a lock key released in any widget
    // still reaches the indicators.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandUI(); });
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // Taken out first, so no event is handed to the filter while the window is being torn down.
    qApp->removeEventFilter(this);
    // The placement has to be saved here, while the QMainWindow part still exists and can tell its
    // geometry.
    if (!placementSaved_) {
        SaveWindowPlacement("windows", "main", *this);
        placementSaved_ = true;
    }
}

// Null when there is no current child window, when it is not a ShellChildFrame, or when it is
// already closing. Callers must test the result; a closing frame therefore gets no more commands
// and lends its menus and title to nothing.
ShellChildFrame* CMainFrame::ActiveFrame() const {
    auto* frame = dynamic_cast<ShellChildFrame*>(mdiArea_->currentSubWindow());
    if (!frame || frame->IsClosing()) return nullptr;
    return frame;
}

// ---------------------------------------------------------------- timer 12

void CMainFrame::SetTimerPeriod(std::uint32_t milliseconds) {
    // Like the platform's timers, a shorter period runs at the shortest one
    // rather than spinning.
    const std::uint32_t period = std::clamp<std::uint32_t>(milliseconds, kMinTimerPeriod, 0x7fffffff);
    // The upper bound is the largest int, so the cast below cannot turn negative: 0 becomes
    // kMinTimerPeriod and 0xffffffff becomes 0x7fffffff. Starting again begins a full new period,
    // so frequent calls keep putting off the next tick.
    updateTimer_.stop();
    updateTimer_.setInterval(static_cast<int>(period));
    updateTimer_.start();
}

// A tick serves only the active model document; pending updates of other models are not flushed
// from here, and without an active model the tick does nothing.
void CMainFrame::OnTimer() {
    if (CKovDoc* doc = GetActiveModelDoc()) doc->FlushPendingUpdate();
}

// ---------------------------------------------------------------- actions and menus

QAction* CMainFrame::Action(int id) const {
    // Looked up with find because operator[] would leave a null entry behind for an unknown id,
    // and UpdateCommandUI dereferences each action in the map.
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

// Makes the one action that stands for a command wherever it appears. Because the bars share it,
// enabling, ticking or renaming it once changes every menu and tool bar that holds it.
void CMainFrame::BuildActions() {
    auto make = [this](int id, const char* text) {
        // The first bar that lists an id supplies the initial text, with the model bar read first;
        // ShowMenus puts in the text of the bar in use later.
        if (actions_.count(id)) return;
        auto* action = new QAction(QString::fromLatin1(text), this);
        action->setData(id);
        action->setCheckable(IsCheckCommand(id));
        // Stays grey until UpdateCommandUI finds a target that serves the id.
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, id] {
            // Qt flips the tick of a checkable action before this runs. The refresh after the
            // command sets it back to what the target reports, so a command that changed nothing
            // does not leave a wrong tick.
            RouteCommand(id);
            UpdateCommandUI();
        });
        addAction(action);  // shortcuts work whichever menu bar is shown
        actions_[id] = action;
    };
    for (const std::vector<MenuEntry>* bar : {&ModelMenuBar(), &ControlMenuBar(), &JointGraphMenuBar(), &FrameMenuBar()}) {
        for (const MenuEntry& entry : *bar) {
            if (entry.id > 0) make(entry.id, entry.text);
        }
    }
    // These two are made even if no menu table lists them; if one does, the action already exists
    // and the call does nothing.
    make(cmd::kTipOfTheDay, kTipText);
    make(cmd::kContextHelp, "Help");

    // The results of Action are used unchecked from here on, so each of these ids must be made
    // above, either through one of the four menu tables or explicitly. Dropping an id from the
    // tables means dropping its shortcut too.
    Action(cmd::kFileNew)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Action(cmd::kFileOpen)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Action(cmd::kFileSave)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Action(cmd::kFilePrint)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The menu text names Ctrl+B, but the keys bound are these.
    Action(cmd::kEditCopy)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    Action(cmd::kContextHelp)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    Action(cmd::kHelpFinder)->setShortcut(QKeySequence(Qt::Key_F1));
    Action(cmd::kEditRepeat)->setShortcut(QKeySequence(Qt::Key_F3));

    recentPlaceholder_ = new QAction("Recent File", this);
    recentPlaceholder_->setEnabled(false);
    // One hidden slot per id in the recent-file range, in order, so slot i carries kFileMruFirst +
    // i. UpdateRecentFileMenu fills and shows them; the general refresh leaves them alone.
    for (int id = cmd::kFileMruFirst; id <= cmd::kFileMruLast; ++id) {
        auto* action = new QAction(this);
        action->setData(id);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, [this, id] {
            RouteCommand(id);
            UpdateCommandUI();
        });
        recentActions_.push_back(action);
        actions_[id] = action;
    }
}

// Turns each flat entry list into nested menus with a stack whose top is the menu being filled.
// The sequence popup, command, popup, command, end, end gives a top menu with one command and a
// submenu holding the other. With an empty stack, entries go to the bar itself, and separators or
// list markers are dropped.
void CMainFrame::BuildMenus() {
    const std::pair<MenuKind, const std::vector<MenuEntry>*> bars[] = {
        {MenuKind::Frame, &FrameMenuBar()},
        {MenuKind::Model, &ModelMenuBar()},
        {MenuKind::Control, &ControlMenuBar()},
        {MenuKind::JointGraph, &JointGraphMenuBar()},
    };
    for (const auto& [kind, entries] : bars) {
        std::vector<QAction*>& tops = menus_[kind];
        std::vector<QMenu*> stack;
        for (const MenuEntry& entry : *entries) {
            QMenu* current = stack.empty() ? nullptr : stack.back();
            switch (entry.id) {
                case MenuEntry::kPopup: {
                    auto* menu = current ? current->addMenu(QString::fromLatin1(entry.text))
                                         : new QMenu(QString::fromLatin1(entry.text), this);
                    // Only top menus refresh on opening, since a submenu is reached through one.
                    // OnInitMenu goes first, so the tip entry is in place when the states are
                    // polled.
                    if (!current) {
                        tops.push_back(menu->menuAction());
                        connect(menu, &QMenu::aboutToShow, this, [this] {
                            OnInitMenu();
                            UpdateCommandUI();
                        });
                    }
                    stack.push_back(menu);
                    break;
                }
                case MenuEntry::kEnd:
                    // The test lets a surplus end marker pass without popping an empty stack.
                    if (!stack.empty()) stack.pop_back();
                    break;
                case MenuEntry::kSeparator:
                    if (current) current->addSeparator();
                    break;
                case MenuEntry::kRecentFiles:
                    if (current) {
                        current->addAction(recentPlaceholder_);
                        for (QAction* action : recentActions_) current->addAction(action);
                    }
                    break;
                case MenuEntry::kWindowList:
                    if (current) {
                        QMenu* menu = current;
                        // Refilled at each opening, because child windows come and go between two
                        // openings.
                        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
                    }
                    break;
                default:
                    if (current) {
                        current->addAction(Action(entry.id));
                    } else {
                        tops.push_back(Action(entry.id));  // a command on the bar itself ("Stop!")
                    }
                    break;
            }
        }
    }
}

void CMainFrame::ShowMenus(MenuKind kind) {
    menuKind_ = kind;
    QMenuBar* bar = menuBar();
    // This only takes the entries off the bar; the popups belong to the main window and are put
    // back on the next switch. A Help popup that OnInitMenu added goes too, and is added again
    // when a menu next opens.
    bar->clear();
    for (QAction* item : menus_[kind]) bar->addAction(item);
    // An action shared by several bars shows the text of the bar in use
    // (the model's "Copy Bitmap to Clipboard" is the editor's "Copy").
    const std::vector<MenuEntry>* entries = kind == MenuKind::Model     ? &ModelMenuBar()
                                            : kind == MenuKind::Control ? &ControlMenuBar()
                                            : kind == MenuKind::JointGraph ? &JointGraphMenuBar()
                                                                           : &FrameMenuBar();
    for (const MenuEntry& entry : *entries) {
        if (QAction* action = entry.id > 0 ? Action(entry.id) : nullptr) action->setText(QString::fromLatin1(entry.text));
    }
    UpdateCommandUI();
}

QList<QAction*> CMainFrame::MenuBarActions() const { return menuBar()->actions(); }

// Makes sure the bar in use offers the Tip of the Day. A Help popup with items A and B becomes
// tip, separator, A, B on the first opening; on later ones its front item already matches and
// nothing is inserted. If the bar has no Help popup, one is added, and the next call finds it by
// its title.
void CMainFrame::OnInitMenu() {
    QMenuBar* bar = menuBar();
    QMenu* found = nullptr;
    for (QAction* item : bar->actions()) {
        if (item->menu() && item->text() == kHelpTitle) found = item->menu();
    }
    QAction* tip = Action(cmd::kTipOfTheDay);
    if (found) {
        g_helpMenu = found;
        QList<QAction*> items = found->actions();
        if (items.isEmpty() || items.front()->text() != kTipText) {
            // Both insertions go before the old first item, which gives tip and then separator.
            // For an empty popup the null position means append.
            QAction* first = items.isEmpty() ? nullptr : items.front();
            found->insertAction(first, tip);
            found->insertSeparator(first);
        }
        return;
    }
    // The popup is a child of this window and dies with it; the QPointer then reads null, so
    // another main window would make its own.
    if (!g_madeHelpMenu) {
        g_madeHelpMenu = new QMenu(kHelpTitle, this);
        g_madeHelpMenu->addAction(tip);
    }
    g_helpMenu = g_madeHelpMenu;
    bar->addMenu(g_madeHelpMenu);
    bar->update();
}

void CMainFrame::FillWindowList(QMenu* menu) {
    // The loop runs over a copy of the action list, so removing entries inside it is allowed. The
    // property tells the window entries from the fixed commands of the same menu, which must stay.
    for (QAction* action : menu->actions()) {
        if (action->property("windowEntry").toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    int number = 0;
    // Creation order keeps a window's number the same when another is activated; only closing an
    // earlier window moves it up.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = dynamic_cast<ShellChildFrame*>(window);
        if (!frame || frame->IsClosing()) continue;
        ++number;
        // The first nine get their digit as mnemonic, and ampersands in titles are doubled so they
        // show as text: the third window, titled "A&B", becomes "&3 A&&B", and the tenth starts
        // with a plain "10 ".
        QString text = (number < 10 ? QString("&%1 ").arg(number) : QString("%1 ").arg(number)) +
                       window->windowTitle().replace('&', "&&");
        auto* action = menu->addAction(text);
        action->setProperty("windowEntry", true);
        action->setCheckable(true);
        action->setChecked(window == current);
        // The window may be closed before its entry is chosen, and the guarded pointer then reads
        // null.
        QPointer<QMdiSubWindow> target = window;
        connect(action, &QAction::triggered, this, [this, target] {
            if (target) mdiArea_->setActiveSubWindow(target);
        });
    }
}

void CMainFrame::UpdateRecentFileMenu(const RecentFileList& list) {
    const std::string cwd = QDir::currentPath().toStdString();
    // The slots limit what is shown: files beyond the last slot are left out, and slots beyond the
    // end of the list are hidden.
    for (std::size_t i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_[i];
        if (i < list.Size()) {
            action->setText(QString::fromStdString(list.MenuText(i, cwd)));
            action->setVisible(true);
            // Enabled here because UpdateCommandUI skips the ids of this range.
            action->setEnabled(true);
        } else {
            action->setVisible(false);
        }
    }
    recentPlaceholder_->setVisible(list.Size() == 0);
}

bool CMainFrame::RouteCommand(int id) {
    // True from a target means the command was taken, even if it had nothing to do, and ends the
    // search. The frame is asked after its view has declined, so a view must not destroy its frame
    // and then return false.
    if (ShellChildFrame* frame = ActiveFrame()) {
        if (auto* target = dynamic_cast<CommandTarget*>(frame->GetView()); target && target->RunCommand(id)) return true;
        if (frame->RunCommand(id)) return true;
    }
    if (RunCommand(id)) return true;
    CKovApp* app = CKovApp::Instance();
    return app && app->RunCommand(id);
}

// Asks in the order RouteCommand uses, so the target that sets a command's state is the one that
// would run it. Keep the two in step, or an entry could be enabled by one object and run by
// another.
void CMainFrame::UpdateCommandUI() {
    ShellChildFrame* frame = ActiveFrame();
    auto* viewTarget = frame ? dynamic_cast<CommandTarget*>(frame->GetView()) : nullptr;
    CKovApp* app = CKovApp::Instance();
    for (auto& [id, action] : actions_) {
        if (id >= cmd::kFileMruFirst && id <= cmd::kFileMruLast) continue;  // kept by UpdateRecentFileMenu
        CommandState state;
        // The first target that returns true ends the chain. They all write to the same state, so
        // one that declines should leave it untouched. A command nobody serves is disabled and
        // unticked, whatever the state holds.
        bool served = (viewTarget && viewTarget->UpdateCommand(id, state)) ||
                      (frame && frame->UpdateCommand(id, state)) || UpdateCommand(id, state) ||
                      (app && app->UpdateCommand(id, state));
        action->setEnabled(served && state.enabled);
        if (action->isCheckable()) action->setChecked(served && state.checked);
    }
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow*) {
    // The current window, not the activated one: it stays set while a
    // dialog or a tool window has the focus.
    ShellChildFrame* frame = ActiveFrame();
    MenuKind kind = MenuKind::Frame;
    if (frame) {
        switch (frame->ViewKind()) {
            case DocTemplate::Kind::Model: kind = MenuKind::Model; break;
            case DocTemplate::Kind::Control: kind = MenuKind::Control; break;
            case DocTemplate::Kind::JointGraph: kind = MenuKind::JointGraph; break;
        }
        if (!menus_.count(kind)) kind = MenuKind::Model;
    }
    // The bar is rebuilt only when the kind changes, but the title and states are refreshed
    // regardless: going from one model window to another keeps the menus yet names a different
    // document.
    if (kind != menuKind_) ShowMenus(kind);
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

void CMainFrame::OnUpdateFrameTitle() {
    ShellChildFrame* frame = ActiveFrame();
    bool maximized = false;
    std::string shown;
    if (frame && frame->GetDocument()) {
        // A maximised window is named with its own title, in brackets
        // ("Armivo - [Velmor1:2]"); otherwise the document's title is named.
        maximized = frame->isMaximized();
        shown = maximized ? frame->windowTitle().toStdString() : frame->GetDocument()->GetTitle();
    }
    setWindowTitle(QString::fromStdString(MainFrameTitle(CKovApp::kMainTitle, shown, maximized)));
}

// ---------------------------------------------------------------- own commands

bool CMainFrame::UpdateCommand(int id, CommandState& state) {
    // The return value says whether the command belongs to this window, and state.enabled whether
    // it can run now. The ids here and in RunCommand must match, or an entry would be enabled
    // without effect or never become enabled.
    switch (id) {
        case cmd::kWindowNew: {
            ShellChildFrame* frame = ActiveFrame();
            state.enabled = frame && frame->GetDocument() && frame->ViewKind() != DocTemplate::Kind::JointGraph;
            return true;
        }
        case cmd::kWindowCascade:
        case cmd::kWindowTileHorz:
        case cmd::kWindowTileVert:
        case cmd::kWindowArrange:
            state.enabled = !mdiArea_->subWindowList().isEmpty();
            return true;
        case cmd::kViewToolbar:
            state.enabled = true;
            // isHidden tells whether the bar itself was hidden; isVisible would also be false
            // while the main window is not shown, and the tick would be lost.
            state.checked = mainToolBar_ != nullptr && !mainToolBar_->isHidden();
            return true;
        case cmd::kViewStatusBar:
            state.enabled = true;
            state.checked = !statusBar()->isHidden();
            return true;
        case cmd::kHelpFinder:
        case cmd::kHelpUsing:
        case cmd::kContextHelp:
        case cmd::kHelp:
        case cmd::kDefaultHelp:
            state.enabled = true;
            return true;
        default:
            return false;
    }
}

bool CMainFrame::RunCommand(int id) {
    switch (id) {
        case cmd::kWindowNew: {
            ShellChildFrame* frame = ActiveFrame();
            // Still reported as taken, so the command does not travel on to the application.
            if (!frame || !frame->GetDocument()) return true;
            ShellDocument& doc = *frame->GetDocument();
            // The new frame shows the same document, made by that document's own template; the
            // initial update runs only if a frame was really made.
            if (ShellChildFrame* made = doc.Template().CreateNewFrame(doc, *mdiArea_)) {
                doc.Template().InitialUpdateFrame(*made, doc);
            }
            return true;
        }
        case cmd::kWindowCascade:
            mdiArea_->cascadeSubWindows();
            return true;
        case cmd::kWindowTileHorz: {
            // One above the other, each the full width.
            QList<QMdiSubWindow*> windows;
            for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
                // Hidden and minimised windows take no share of the area, so they are left out
                // before the height is divided.
                if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
            }
            // Also keeps the division below from dividing by zero.
            if (windows.isEmpty()) return true;
            const QRect area = mdiArea_->viewport()->rect();
            // Whole pixels only: a height of 500 for three windows gives rows of 166 at 0, 166 and
            // 332, and the last 2 pixels stay free.
            const int rowHeight = area.height() / static_cast<int>(windows.size());
            int y = 0;
            for (QMdiSubWindow* w : windows) {
                // A maximised window is restored first so that it takes the size and place given
                // next.
                if (w->isMaximized()) w->showNormal();
                w->setGeometry(0, y, area.width(), rowHeight);
                y += rowHeight;
            }
            return true;
        }
        case cmd::kWindowTileVert: {
            // Side by side, each the full height.
            QList<QMdiSubWindow*> windows;
            for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
                if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
            }
            if (windows.isEmpty()) return true;
            const QRect area = mdiArea_->viewport()->rect();
            // Rounded down like the rows: a width of 1000 for three windows gives columns of 333
            // at 0, 333 and 666, with 1 pixel left over.
            const int columnWidth = area.width() / static_cast<int>(windows.size());
            int x = 0;
            for (QMdiSubWindow* w : windows) {
                if (w->isMaximized()) w->showNormal();
                w->setGeometry(x, 0, columnWidth, area.height());
                x += columnWidth;
            }
            return true;
        }
        case cmd::kViewToolbar:
            if (mainToolBar_ != nullptr) mainToolBar_->setVisible(mainToolBar_->isHidden());
            return true;
        case cmd::kViewStatusBar:
            statusBar()->setVisible(statusBar()->isHidden());
            return true;
        case cmd::kWindowArrange: {
            // The minimised windows in a row along the bottom.
            int x = 0;
            const int bottom = mdiArea_->viewport()->height();
            for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
                if (!w->isMinimized()) continue;
                // The position is the top left corner, so the window's height is taken off: in a
                // viewport 600 high, a window 30 high goes to y 570. Each next one starts where
                // the previous one ends.
                w->move(x, bottom - w->height());
                x += w->width();
            }
            return true;
        }
        case cmd::kHelpUsing:
            OpenHelp(kHelpUsingPage);
            return true;
        case cmd::kHelpFinder:
        case cmd::kContextHelp:
        case cmd::kHelp:
        case cmd::kDefaultHelp:
            OpenHelp(kHelpContentsPage);
            return true;
        default:
            return false;
    }
}

void CMainFrame::OpenHelp(const std::string& page) {
    CKovApp* app = CKovApp::Instance();
    HelpWindow::ShowPage(app ? app->ProgramDirectory() + "help/" : std::string(), page);
}

// ---------------------------------------------------------------- tool bars and status bar

void CMainFrame::BuildToolBars() {
    auto fill = [this](QToolBar* bar, const std::vector<int>& buttons) {
        for (int id : buttons) {
            // An id of 0 marks a separator, and an id without an action is skipped, so a button
            // list may name commands that no menu has.
            if (id == 0) {
                bar->addSeparator();
                continue;
            }
            QAction* action = Action(id);
            if (!action) continue;
            if (action->icon().isNull()) action->setIcon(CommandIcon(id));
            action->setIconVisibleInMenu(false);  // the menus show texts only
            const char* tip = ToolTipOverride(id);
            // Fixed when the bars are built, before any ShowMenus call. A tip set explicitly does
            // not follow the action's text, so it stays the same when another menu bar renames the
            // action.
            action->setToolTip(tip ? QString::fromLatin1(tip) : PlainText(action->text().toLatin1().constData()));
            action->setStatusTip(action->toolTip());
            bar->addAction(action);
        }
    };
    mainToolBar_ = new QToolBar("Standard", this);
    mainToolBar_->setObjectName("MainToolBar");
    mainToolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    fill(mainToolBar_, MainToolBarButtons());
    addToolBar(Qt::TopToolBarArea, mainToolBar_);

    drawToolBar_ = new QToolBar("Draw Toolbar", this);
    drawToolBar_->setObjectName("DrawToolBar");
    drawToolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    fill(drawToolBar_, DrawToolBarButtons());
    addToolBar(Qt::LeftToolBarArea, drawToolBar_);
    drawToolBar_->hide();
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    auto indicator = [this, bar](const char* text) {
        auto* label = new QLabel(this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        // The width is reserved for the full text plus 10 pixels, so the label does not shrink
        // when its lock key is off and its text is cleared. The property keeps the text for when
        // the key comes on again.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 10);
        label->setProperty("indicatorText", QString::fromLatin1(text));
        bar->addPermanentWidget(label);
        return label;
    };
    capsIndicator_ = indicator("CAP");
    numIndicator_ = indicator("NUM");
    scrollIndicator_ = indicator("SCRL");
    bar->showMessage("Ready");
    UpdateKeyIndicators();
}

void CMainFrame::UpdateKeyIndicators() {
    // If the states cannot be read, all three indicators are left blank.
    std::optional<LockKeyStates> states = ReadLockKeyStates();
    auto show = [](QLabel* label, bool on) {
        label->setText(on ? label->property("indicatorText").toString() : QString());
    };
    show(capsIndicator_, states && states->caps);
    show(numIndicator_, states && states->num);
    show(scrollIndicator_, states && states->scroll);
}

// Only watches: the event goes on to the base class and is not consumed, so the keys still work in
// the widget that has the focus.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyRelease: {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) UpdateKeyIndicators();
            break;
        }
        // The lock keys may have been switched while another program had the keyboard, and no
        // release was seen here.
        case QEvent::ApplicationActivate:
            UpdateKeyIndicators();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- window events

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A long operation may still be using the documents, so the close is refused, the operation is
    // asked to stop and the close is tried again after kCloseRetryMs. If it is still running after
    // 50 ms, the same happens again; once it has returned, the close goes on to the save prompts.
    if (CKovApp::InsideLongOperation()) {
        platform::StopFlag::Set();
        event->ignore();
        // Lets only one retry wait at a time, however often the user tries to close meanwhile.
        if (!closeRetryPending_) {
            closeRetryPending_ = true;
            QTimer::singleShot(kCloseRetryMs, this, [this] {
                // Cleared before close(), because that call may land here again and must be able
                // to arm the next retry.
                closeRetryPending_ = false;
                close();
            });
        }
        return;
    }
    CKovApp* app = CKovApp::Instance();
    // The prompts come before anything is closed, so Cancel leaves all documents and windows as
    // they were. CloseAllDocuments does not ask, and must not run before this.
    if (app && !app->SaveAllModified()) {
        event->ignore();
        return;
    }
    if (app) app->CloseAllDocuments();
    event->accept();
}

void CMainFrame::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for instance when the window is brought
    // back from minimised; restoring then would undo the user's moves since the start.
    if (!event->spontaneous()) RestoreWindowPlacement("windows", "main", *this, true);
    QMainWindow::showEvent(event);
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            // One local file among the items is enough to accept the drag. Without any, the event
            // is not accepted and no drop follows.
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    CKovApp* app = CKovApp::Instance();
    if (!app || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    activateWindow();
    for (const QUrl& url : event->mimeData()->urls()) {
        // In a mixed drop the items that are not local files are passed over; the others are
        // opened one after the other.
        if (url.isLocalFile()) app->OpenDocumentFile(url.toLocalFile().toStdString());
    }
}
