// The main window: the MDI area holding the document windows, the menu bar
// of the active window's kind, the main tool bar, the hidden "Draw Toolbar",
// the status bar with its message pane and lock-key indicators, and update
// timer 12, which brings the active model up to date when a deferred update
// is pending. It saves its placement in the profile when it is destroyed and
// restores it when it is shown. Commands go to the active child window's
// view, then its frame, then the main frame, then the application.
#pragma once

#include "app/ui/CommandTarget.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class RecentFileList;
class ShellChildFrame;

class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
public:
    // The menu bars: one for the frame alone and one per kind of document window.
    enum class MenuKind { Frame, Model, Control, JointGraph };

    static constexpr int kUpdateTimerId = 12;
    static constexpr std::uint32_t kInitialTimerPeriod = 500;
    static constexpr std::uint32_t kMinTimerPeriod = 10;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    ShellChildFrame* ActiveFrame() const;
    QToolBar* MainToolBar() const { return mainToolBar_; }
    QToolBar* DrawToolBar() const { return drawToolBar_; }

    // ---- timer 12
    void SetTimerPeriod(std::uint32_t milliseconds);
    int TimerPeriod() const { return updateTimer_.interval(); }
    void OnTimer();

    // ---- menus and commands
    QAction* Action(int id) const;
    MenuKind CurrentMenuKind() const { return menuKind_; }
    // The popups of the menu bar shown now, in order.
    QList<QAction*> MenuBarActions() const;
    // Puts "Ti&p of the Day..." first in the menu bar's Help popup (once).
    void OnInitMenu();
    // Offers the command to the targets in turn; false when none serves it.
    bool RouteCommand(int id);
    // Refreshes every command's enabled and checked state.
    void UpdateCommandUI();
    // Rewrites the recent-file entries of the File menus.
    void UpdateRecentFileMenu(const RecentFileList& list);
    // The title: "Armivo", or "Armivo - " and the active document's title.
    void OnUpdateFrameTitle();

    // ---- help
    // Shows the page of the help manual ("index.html", "language.html#jmove").
    void OpenHelp(const std::string& page = "index.html");

    bool UpdateCommand(int id, CommandState& state) override;
    bool RunCommand(int id) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBars();
    void BuildStatusBar();
    void ShowMenus(MenuKind kind);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void UpdateKeyIndicators();
    void FillWindowList(QMenu* menu);

    QMdiArea* mdiArea_ = nullptr;
    QToolBar* mainToolBar_ = nullptr;
    QToolBar* drawToolBar_ = nullptr;
    QLabel* capsIndicator_ = nullptr;
    QLabel* numIndicator_ = nullptr;
    QLabel* scrollIndicator_ = nullptr;
    QTimer updateTimer_;
    std::map<int, QAction*> actions_;
    std::map<MenuKind, std::vector<QAction*>> menus_;
    std::vector<QAction*> recentActions_;
    QAction* recentPlaceholder_ = nullptr;
    MenuKind menuKind_ = MenuKind::Frame;
    bool placementSaved_ = false;
    bool closeRetryPending_ = false;
};
