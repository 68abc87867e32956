/*
 * Moves the editor settings between memory and the host's profile. Load fills the current values
 * and a second, last-loaded copy; Save compares the two, writes the differences and brings the
 * copy up to date. Load should therefore run before the settings are changed, or Save compares
 * against the built-in defaults instead of the profile.
 */
#include "control/PadSettings.h"

#include "platform/Host.h"

#include <climits>

namespace {

constexpr const char* kWordWrap = "WordWrap";
constexpr const char* kTabStops = "TabStops";
constexpr const char* kHeight = "Height";
constexpr const char* kWeight = "Weight";
constexpr const char* kItalic = "Italic";
constexpr const char* kUnderline = "Underline";
constexpr const char* kPitchAndFamily = "PitchAndFamily";
constexpr const char* kFaceName = "FaceName";
constexpr const char* kDefaultFaceName = "System";

}  // namespace

PadSettings& PadSettings::Global() {
    static PadSettings settings;
    return settings;
}

void PadSettings::Load() {
    platform::Host& host = platform::GetHost();
    wordWrap = host.GetProfileInt(kSettingsSection, kWordWrap, 0);
    // A value no tab stop can have tells an absent key from a stored one.
    const int stored = host.GetProfileInt(kSettingsSection, kTabStops, INT_MIN);
    tabStopsStored = stored != INT_MIN;
    // With no stored key the default of 4 becomes both the current and the last-loaded value, so
    // Save writes no tab stops while it stays 4.
    tabStops = tabStopsStored ? stored : kDefaultTabStops;
    font = LoadFont(kFontSection);
    printFont = LoadFont(kPrintFontSection);
    loadedWordWrap_ = wordWrap;
    loadedTabStops_ = tabStops;
    loadedFont_ = font;
    loadedPrintFont_ = printFont;
}

void PadSettings::Save() {
    platform::Host& host = platform::GetHost();
    if (tabStops != loadedTabStops_) host.WriteProfileInt(kSettingsSection, kTabStops, tabStops);
    if (wordWrap != loadedWordWrap_) host.WriteProfileInt(kSettingsSection, kWordWrap, wordWrap);
    // Brought up to date so that a second Save without changes writes nothing.
    loadedTabStops_ = tabStops;
    loadedWordWrap_ = wordWrap;
    SaveFont(kFontSection, font, loadedFont_);
    SaveFont(kPrintFontSection, printFont, loadedPrintFont_);
}

PadFont PadSettings::LoadFont(const std::string& section) {
    platform::Host& host = platform::GetHost();
    PadFont f;
    f.height = host.GetProfileInt(section, kHeight, 0);
    // A zero height marks an unset font; the other keys are not read, and the parts keep their
    // defaults.
    if (f.height == 0) return f;
    f.weight = host.GetProfileInt(section, kWeight, 0);
    f.italic = host.GetProfileInt(section, kItalic, 0);
    f.underline = host.GetProfileInt(section, kUnderline, 0);
    f.pitchAndFamily = host.GetProfileInt(section, kPitchAndFamily, 0);
    f.faceName = host.GetProfileString(section, kFaceName, kDefaultFaceName);
    // Keeps the name within the limit whatever the profile holds.
    if (f.faceName.size() > PadFont::kMaxFaceName) f.faceName.resize(PadFont::kMaxFaceName);
    return f;
}

void PadSettings::SaveFont(const std::string& section, const PadFont& current, PadFont& lastLoaded) {
    platform::Host& host = platform::GetHost();
    if (current.height != lastLoaded.height) host.WriteProfileInt(section, kHeight, current.height);
    // For an unset font only the height can be written, since LoadFont stops at a zero height and
    // never reads the rest.
    if (current.height != 0) {
        const struct {
            const char* key;
            int now;
            int before;
        } ints[] = {
            {kWeight, current.weight, lastLoaded.weight},
            {kItalic, current.italic, lastLoaded.italic},
            {kUnderline, current.underline, lastLoaded.underline},
            {kPitchAndFamily, current.pitchAndFamily, lastLoaded.pitchAndFamily},
        };
        for (const auto& i : ints) {
            if (i.now != i.before) host.WriteProfileInt(section, i.key, i.now);
        }
        if (current.faceName != lastLoaded.faceName) host.WriteProfileString(section, kFaceName, current.faceName);
    }
    // The caller's copy is replaced even when nothing was written, so the next call compares with
    // this state.
    lastLoaded = current;
}
