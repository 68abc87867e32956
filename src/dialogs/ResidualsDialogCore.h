// "Residuals": a read-only list of text lines under a caption (the results of
// an IGES import), which the user can save as a residual error file: one
// line per list line, nothing else.
#pragma once

#include <string>
#include <vector>

class ResidualsDialogCore {
public:
    static constexpr const char* kTitle = "Residuals";
    static constexpr const char* kSaveTitle = "Write Residual Errors to File";
    static constexpr const char* kFileFilter = "Residual Error File (*.err) | *.err | All Files (*.*) | *.* ||";
    static constexpr const char* kOpenFailedText = "Could not open file!";
    static constexpr const char* kWriteFailedText = "Could not write the residual errors to the file!";
    static constexpr int kHorizontalExtent = 1000;  // pixels

    ResidualsDialogCore(const std::vector<std::string>& lines, std::string caption)
        : lines_(lines), caption_(std::move(caption)) {}

    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& Caption() const { return caption_; }
    // Writes the lines to the file; false after saying why it failed.
    bool SaveToFile(const std::string& path) const;

private:
    const std::vector<std::string>& lines_;
    std::string caption_;
};
