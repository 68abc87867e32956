// The program editor's settings, shared by every editor window of the
// process: word wrap, tab stops, the display font and the printer font, each
// kept as the current value and the value last loaded from or written to the
// profile, so that only what changed is written back.
#pragma once

#include <string>

// The part of a font description the profile keeps. A height of 0 means no
// font is stored; then every other part is 0 (or empty).
struct PadFont {
    static constexpr std::size_t kMaxFaceName = 31;

    int height = 0;
    int weight = 0;
    int italic = 0;
    int underline = 0;
    int pitchAndFamily = 0;
    std::string faceName;

    bool IsSet() const { return height != 0; }
    bool operator==(const PadFont&) const = default;
};

class PadSettings {
public:
    static constexpr const char* kSettingsSection = "Settings";
    static constexpr const char* kFontSection = "Font";
    static constexpr const char* kPrintFontSection = "PrintFont";
    static constexpr int kDefaultTabStops = 4;  // dialog units, 4 per character

    // The one set of the process.
    static PadSettings& Global();

    // Reads all four settings into both their current and last-loaded values.
    void Load();
    // Writes the tab stops and word wrap that differ from the last-loaded
    // values, then both fonts (see SaveFont).
    void Save();

    // The font stored in the section; an unset font when its height is 0.
    static PadFont LoadFont(const std::string& section);
    // Writes the height when it differs from the last-loaded one and, for a
    // set font, every other part that differs; then last-loaded := current.
    static void SaveFont(const std::string& section, const PadFont& current, PadFont& lastLoaded);

    int wordWrap = 0;
    int tabStops = kDefaultTabStops;  // dialog units
    // True when the tab stops came from the profile or were chosen, so a new
    // window applies them; otherwise it keeps the control's own default.
    bool tabStopsStored = false;
    PadFont font;
    PadFont printFont;

private:
    int loadedWordWrap_ = 0;
    int loadedTabStops_ = kDefaultTabStops;
    PadFont loadedFont_;
    PadFont loadedPrintFont_;
};
