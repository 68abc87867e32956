/*
 * Saves the held lines to a text file and tells the user when opening, writing or closing fails.
 */
#include "dialogs/ResidualsDialogCore.h"

#include "platform/Host.h"
#include "platform/TextFile.h"

bool ResidualsDialogCore::SaveToFile(const std::string& path) const {
    platform::Host& host = platform::GetHost();
    platform::TextFile file;
    if (!file.Open(path, platform::TextFile::Mode::Write)) {
        host.MessageBox(kOpenFailedText);
        return false;
    }
    bool ok = true;
    for (const std::string& line : lines_) ok = file.WriteString(line + "\n") && ok;
    // Close stands left of the && so that it runs even after a failed write.
    ok = file.Close() && ok;
    if (!ok) host.MessageBox(kWriteFailedText, platform::kAppTitle, platform::Buttons::Ok, platform::Icon::Error);
    return ok;
}
