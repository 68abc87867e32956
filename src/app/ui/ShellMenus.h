// The menu bars and tool bars of the main frame as data: every entry with
// its command number and text, so each window kind's menus are built the
// same way. Texts after a tab are shown at the right of the entry.
#pragma once

#include <QIcon>
#include <vector>

struct MenuEntry {
    // Entry kinds besides commands (which have positive numbers).
    static constexpr int kSeparator = 0;
    static constexpr int kPopup = -1;        // opens a popup titled by the text
    static constexpr int kEnd = -2;          // ends the innermost popup
    static constexpr int kRecentFiles = -3;  // the recent-file entries
    static constexpr int kWindowList = -4;   // the list of open windows

    int id;
    const char* text;
};

// The menu bar of the main frame with no document window open.
const std::vector<MenuEntry>& FrameMenuBar();
// The menu bar of a model window.
const std::vector<MenuEntry>& ModelMenuBar();
// The menu bar of a control-program window.
const std::vector<MenuEntry>& ControlMenuBar();
// The menu bar of a joint-graph window.
const std::vector<MenuEntry>& JointGraphMenuBar();

// The buttons of the main tool bar and of the "Draw Toolbar" (0 separates).
const std::vector<int>& MainToolBarButtons();
const std::vector<int>& DrawToolBarButtons();

// The tool tip of a tool-bar button; null when the entry's text serves.
const char* ToolTipOverride(int id);

// The picture of a tool-bar button, drawn here.
QIcon CommandIcon(int id);
// The freedesktop icon-theme name of the command's button, or null.
const char* CommandIconThemeName(int id);
