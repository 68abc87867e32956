/*
 * Hands out tips from a text file one at a time, continuing where the previous reader stopped. The
 * constructor restores the saved offset, or starts at zero if the file's time stamp has changed,
 * and reads the first tip. ReadNextTip goes on from there and wraps round at the end, and the
 * destructor saves the offset. The open file's own position is the only record of progress between
 * calls.
 */
#include "app/TipReader.h"

#include "platform/Host.h"
#include "platform/NumberText.h"

#include <climits>
#include <sys/stat.h>

namespace {

constexpr const char* kSection = "Tip";
constexpr const char* kTroubleText = "Trouble reading the tips file";
constexpr const char* kMissingText = "Tips file does not exist in the prescribed directory";

// A blank line arrives as a lone newline and is skipped by its first character, as are indented
// lines and those starting with a semicolon.
bool IsSkipped(const std::string& line) {
    if (line.empty()) return true;
    char c = line[0];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';';
}

}  // namespace

TipReader::TipReader(const std::string& path, platform::Host& host) : host_(host) {
    // The profile stores the choice inverted: 0 means show, so a missing key shows the tips.
    // SaveStartUpChoice writes it the same way round.
    showOnStartUp_ = host_.GetProfileInt(kSection, "StartUp", 0) == 0;
    long position = host_.GetProfileInt(kSection, "FilePos", 0);
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        tip_ = kMissingText;
        return;
    }
    struct stat info {};
    std::string stamp = (fstat(fileno(file_), &info) == 0) ? TimeStampText(info.st_mtime) : std::string();
    // An offset saved for other contents could land in the middle of a line, so a changed stamp
    // discards it.
    if (stamp != host_.GetProfileString(kSection, "TimeStamp", "")) {
        host_.WriteProfileString(kSection, "TimeStamp", stamp);
        position = 0;
    }
    if (position < 0 || std::fseek(file_, position, SEEK_SET) != 0) {
        ShowTrouble();
        return;
    }
    ReadNextTip();
}

TipReader::~TipReader() {
    // Without an open file the saved offset is left as it was.
    if (!file_) return;
    long position = std::ftell(file_);
    // The profile holds an int, so an offset beyond that range is not written.
    if (position >= 0 && position <= INT_MAX) host_.WriteProfileInt(kSection, "FilePos", static_cast<int>(position));
    std::fclose(file_);
}

void TipReader::SaveStartUpChoice() { host_.WriteProfileInt(kSection, "StartUp", showOnStartUp_ ? 0 : 1); }

void TipReader::ShowTrouble() { host_.MessageBox(kTroubleText); }

bool TipReader::ReadLine(std::string& line) {
    line.clear();
    int c = 0;
    // The length test comes first, so a full line stops before another character is consumed; the
    // next call continues with the rest.
    while (static_cast<int>(line.size()) < kMaxLine && (c = std::fgetc(file_)) != EOF) {
        if (c == '\r') {
            // "\r\n" is folded into "\n". After a lone "\r" the character read ahead is pushed
            // back, so that it is not lost.
            int next = std::fgetc(file_);
            if (next == '\n') {
                line += '\n';
                break;
            }
            if (next != EOF) std::ungetc(next, file_);
            line += '\r';
            continue;
        }
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A blank line still holds its newline, so an empty result means nothing more could be read.
    return !line.empty();
}

void TipReader::ReadNextTip() {
    if (!file_) return;
    std::string line;
    bool rewound = false;
    for (;;) {
        if (!ReadLine(line)) {
            // From the start again; a whole pass without a tip leaves it empty.
            if (rewound) {
                tip_.clear();
                return;
            }
            std::clearerr(file_);
            if (std::fseek(file_, 0, SEEK_SET) != 0) {
                ShowTrouble();
                return;
            }
            // The second pass starts at the top and also covers the lines before the starting
            // offset, so a file with a single tip shows it again each time.
            rewound = true;
            continue;
        }
        if (!IsSkipped(line)) {
            tip_ = line;
            return;
        }
    }
}

std::string TipReader::TimeStampText(std::time_t time) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local {};
    if (!localtime_r(&time, &local)) return {};
    // The day and month index the tables above, so both are checked first.
    if (local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 || local.tm_mon > 11) return {};
    return platform::Format("%s %s %2d %02d:%02d:%02d %d", kDays[local.tm_wday], kMonths[local.tm_mon], local.tm_mday,
                            local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900);
}
