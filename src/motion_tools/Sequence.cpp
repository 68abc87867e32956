/*
 * Saves a run of steps to a text file, or reads one and inserts its steps into the list. Both
 * directions share ReadWrite, with the count line telling the reader how many steps to build.
 */
#include "motion_tools/Sequence.h"

#include <algorithm>
#include <iterator>

#include "platform/NumberText.h"
#include "platform/TextFile.h"

ARMIVO_REGISTER_CLASS(Sequence, "Sequence", 1)

void Sequence::Serialize(platform::Archive& ar) { (void)ar; }

int Sequence::ReadWrite(const std::string& path, bool store, int start) {
    if (store) {
        const int first = std::clamp(start, 0, Count());
        const int count = Count() - first;
        platform::TextFile file;
        if (!file.Open(path, platform::TextFile::Mode::Write)) return -1;
        bool ok = file.WriteString(platform::Format("%d     Number of steps to follow\n", count));
        for (int i = first; i < Count() && ok; ++i) ok = file.WriteString(steps[static_cast<std::size_t>(i)]->FormatLine());
        // Close comes first in the condition so that the file is closed even after a failed write.
        return file.Close() && ok ? count : -1;
    }

    TextTokens tokens;
    if (!tokens.Open(path)) return -1;
    int count = 0;
    if (tokens.NextInt(count) != TextTokens::Result::Ok || count < 0 || count > kMaxSteps) return -1;
    tokens.SkipLine();
    std::vector<std::unique_ptr<SequenceStep>> read;
    for (int i = 0; i < count; ++i) {
        auto step = std::make_unique<SequenceStep>();
        // Other results keep the step, which is how a file that ends early still yields the
        // announced count.
        if (step->Read(tokens) == TextTokens::Result::NotANumber) return -1;
        read.push_back(std::move(step));
    }
    // The position is taken after reading has succeeded, and the insert then moves ownership of
    // the steps into the list.
    const auto at = steps.begin() + std::clamp(start, 0, Count());
    steps.insert(at, std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return count;
}
