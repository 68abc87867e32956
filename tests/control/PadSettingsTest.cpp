// The editor's settings through the profile: what a load reads, and that a
// save writes exactly what changed since the last load or save.
#include "control/PadSettings.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads and saves PadSettings against a recording host whose profile is a map of "section/key"
// strings. Tests fill the map, call Load, change fields and call Save, then read the writes back
// from the host's log. Save compares with the state of the last Load or Save, so a Load has to
// come first for the expected writes to hold. The log is cleared before the Save under test to
// keep earlier entries out.
class PadSettingsTest : public ::testing::Test {
protected:
    // The profile writes since the last call, in order.
    std::vector<std::string> Writes() {
        std::vector<std::string> writes;
        for (const std::string& line : host_.log) {
            // The prefix "profile-set:" is 12 characters long, so what remains is
            // "section/key=value".
            if (line.rfind("profile-set:", 0) == 0) writes.push_back(line.substr(12));
        }
        host_.log.clear();
        return writes;
    }

    platform::RecordingHost host_;
    // Must be declared after the host it refers to, since members are built in order and destroyed
    // in reverse.
    platform::ScopedHost scoped_ {host_};
    PadSettings settings_;
};

TEST_F(PadSettingsTest, AnEmptyProfileGivesTheDefaultsAndSavingWritesNothing) {
    host_.profile["Font/Weight"] = "700";  // no height: nothing else is read
    settings_.Load();
    EXPECT_EQ(settings_.wordWrap, 0);
    EXPECT_EQ(settings_.tabStops, 4);
    EXPECT_FALSE(settings_.tabStopsStored);
    EXPECT_EQ(settings_.font, PadFont {});
    EXPECT_EQ(settings_.printFont, PadFont {});
    host_.log.clear();
    settings_.Save();
    EXPECT_TRUE(Writes().empty());
}

TEST_F(PadSettingsTest, LoadsStoredValuesWithTheFontDefaults) {
    host_.profile["Settings/WordWrap"] = "1";
    host_.profile["Settings/TabStops"] = "16";
    host_.profile["Font/Height"] = "-13";
    host_.profile["Font/Weight"] = "700";
    host_.profile["Font/Italic"] = "1";
    host_.profile["Font/FaceName"] = std::string(40, 'x');
    host_.profile["PrintFont/Height"] = "-20";
    settings_.Load();
    EXPECT_EQ(settings_.wordWrap, 1);
    EXPECT_EQ(settings_.tabStops, 16);
    EXPECT_TRUE(settings_.tabStopsStored);
    // The stored face name of 40 characters is cut to 31, and the fields missing from the profile
    // are 0.
    EXPECT_EQ(settings_.font, (PadFont {-13, 700, 1, 0, 0, std::string(31, 'x')}));
    // A font with a height but no face name gets "System".
    EXPECT_EQ(settings_.printFont, (PadFont {-20, 0, 0, 0, 0, "System"}));
}

TEST_F(PadSettingsTest, SavingWritesWhatChangedOnceAndRoundTrips) {
    settings_.Load();
    settings_.wordWrap = 1;
    settings_.tabStops = 16;
    settings_.font = {-16, 400, 0, 1, 49, "DejaVu Sans Mono"};
    host_.log.clear();
    settings_.Save();
    // Italic is missing from the list because it still has its loaded value of 0.
    EXPECT_EQ(Writes(), (std::vector<std::string> {
                            "Settings/TabStops=16",
                            "Settings/WordWrap=1",
                            "Font/Height=-16",
                            "Font/Weight=400",
                            "Font/Underline=1",
                            "Font/PitchAndFamily=49",
                            "Font/FaceName=DejaVu Sans Mono",
                        }));
    // Nothing has changed since: a second save writes nothing.
    settings_.Save();
    EXPECT_TRUE(Writes().empty());

    // Another window loads what was written; only a changed part goes back.
    PadSettings next;
    next.Load();
    EXPECT_EQ(next.wordWrap, 1);
    EXPECT_EQ(next.tabStops, 16);
    EXPECT_EQ(next.font, settings_.font);
    EXPECT_EQ(next.printFont, PadFont {});
    next.font.italic = 1;
    host_.log.clear();
    next.Save();
    EXPECT_EQ(Writes(), std::vector<std::string> {"Font/Italic=1"});
}

TEST_F(PadSettingsTest, AFontThatIsClearedWritesOnlyItsHeight) {
    host_.profile["PrintFont/Height"] = "-20";
    host_.profile["PrintFont/FaceName"] = "Courier";
    settings_.Load();
    settings_.printFont = PadFont {};
    host_.log.clear();
    settings_.Save();
    // The face name "Courier" stays in the profile, yet the next load gives the default font
    // because a height of 0 means that no font is stored.
    EXPECT_EQ(Writes(), std::vector<std::string> {"PrintFont/Height=0"});
    PadSettings next;
    next.Load();
    EXPECT_EQ(next.printFont, PadFont {});
}

}  // namespace
