// The tips file behind the Tip of the Day: one tip per line, where lines
// that begin with a blank, a tab, a line end or ';' are skipped. The reader
// remembers in the profile (section "Tip") where it stopped, the file's
// modification time (a changed file starts again at its beginning) and the
// user's show-on-start-up choice. Reading wraps around at the end of the
// file and never loops: a file without any tip line gives an empty tip.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>

namespace platform {
class Host;
}

class TipReader {
public:
    // The longest piece of a line read at once; longer lines come in pieces.
    static constexpr int kMaxLine = 1000;

    // Reads the profile, opens the file and reads the first tip (see the
    // class comment); boxes and profile go through the host.
    TipReader(const std::string& path, platform::Host& host);
    // Stores the position reached when the file is open, and closes it.
    ~TipReader();
    TipReader(const TipReader&) = delete;
    TipReader& operator=(const TipReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The current tip with its line end, or the missing-file text.
    const std::string& TipText() const { return tip_; }

    bool ShowOnStartUp() const { return showOnStartUp_; }
    void SetShowOnStartUp(bool show) { showOnStartUp_ = show; }
    // Writes the choice to the profile.
    void SaveStartUpChoice();

    // The next tip line after the current position, from the start again at
    // the end of the file.
    void ReadNextTip();

    // The standard 24-character local date and time text of a time, as in
    // "Wed Jun  3 09:05:07 1998".
    static std::string TimeStampText(std::time_t time);

private:
    // The next piece of a line with its line end ("\r\n" read as "\n");
    // false at the end of the file or on a read error.
    bool ReadLine(std::string& line);
    void ShowTrouble();

    platform::Host& host_;
    std::FILE* file_ = nullptr;
    bool showOnStartUp_ = true;
    std::string tip_;
};
