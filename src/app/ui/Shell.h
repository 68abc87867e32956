// What the windows of the other folders need of the application shell around
// them: the help file, the status-bar text, the active document window and
// the printer the shell keeps for the session. The application installs
// itself at start-up; without a shell (a window made on its own) help and the
// status text do nothing, there is no active window, and a window prints on
// a printer of its own.
#pragma once

#include <string>

class QMdiSubWindow;
class QPrinter;

class Shell {
public:
    virtual ~Shell() = default;

    // Shows the page of the help manual ("index.html", "language.html#jmove").
    virtual void OpenHelp(const std::string& page) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // The frame of the active document window, or null.
    virtual QMdiSubWindow* ActiveFrame() const = 0;
    virtual QPrinter& Printer() = 0;

    // The installed shell, or null.
    static Shell* Get() { return installed_; }
    static void Install(Shell* shell) { installed_ = shell; }

private:
    static inline Shell* installed_ = nullptr;
};
