// What the system-parameters launcher needs of the application around the
// view: the automatic-opening flag and the main frame's three bars. The
// application installs it at start-up; without one the sheet shows the
// defaults and confirming changes nothing outside the document and view.
#pragma once

#include "dialogs/SystemParameters.h"

class SystemParametersShell {
public:
    virtual ~SystemParametersShell() = default;
    // The automatic-opening flag and whether each bar is shown now.
    virtual ShellSettings CurrentShellSettings() = 0;
    virtual void SetAutoOpen(int autoOpen) = 0;
    // Shows or hides the bars at once and has them repaint.
    virtual void ShowBars(bool mainToolBar, bool drawToolBar, bool statusBar) = 0;
};

// The installed shell, or null.
SystemParametersShell* GetSystemParametersShell();
// Installs a shell (not owned); null removes it.
void SetSystemParametersShell(SystemParametersShell* shell);
