// The key word the editor's help looks up, at the caret and from a selection.
#include "control/PadKeyword.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PadKeyword, TheWordAroundTheCaret) {
    const struct {
        const char* line;
        std::size_t caret;
        const char* key;
    } cases[] = {
        {"jmove home", 0, "jmove"},      // just before the j
        {"jmove home", 2, "jmove"},      // inside
        {"jmove home", 4, "jmove"},      // on the e
        {"jmove home", 5, ""},           // just after the e: a blank follows
        {"jmove home", 6, "home"},
        {"jmove home", 10, ""},          // at the line's end
        {"  x_1+y", 3, "x_1"},           // '_' and digits belong, '+' ends it
        {"[label]", 1, "label"},
        {"[label]", 0, ""},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpKeyAtCaret(c.line, c.caret), c.key) << c.line << " @" << c.caret;
    }
}

TEST(PadKeyword, OnlyTheLinesFirstCharactersAreLookedAt) {
    const std::string line = std::string(298, ' ') + "jmove";
    EXPECT_EQ(HelpKeyAtCaret(line, 298), "jm");
    EXPECT_EQ(HelpKeyAtCaret(line, 300), "");
}

TEST(PadKeyword, TheFirstWordOfTheSelection) {
    const struct {
        const char* selection;
        const char* key;
    } cases[] = {
        {"jmove home", "jmove"},
        {"  \tpause\nnote", "pause"},
        {"single", "single"},
        {"   ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpKeyFromSelection(c.selection), c.key) << c.selection;
}

}  // namespace
