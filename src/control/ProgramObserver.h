// What a running control program shows its user: the window that lists the
// program's messages, shows its progress and holds a pause until the user
// resumes or aborts. The interpreter runs without one (nothing is shown and
// a pause returns at once).
#pragma once

#include <string>

class ProgramObserver {
public:
    virtual ~ProgramObserver() = default;

    // Appends a line and makes it the one shown.
    virtual void AddLine(const std::string& text) = 0;
    // position in 0..100 is shown as given; the window keeps other values in range.
    virtual void SetProgress(int position) = 0;
    // Returns when the user pressed Resume or Abort.
    virtual void WaitForResume() = 0;
};
