// Window placement decisions and the About box's figures.
#include "app/SystemFigures.h"
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Marks a stored value that is missing, as distinct from zero or a negative number.
constexpr int A = StoredPlacement::kAbsent;

TEST(WindowPlacement, RectangleMustLieWhollyOnTheScreen) {
    struct Case {
        PlacementRect rect;
        bool on;
    };
    // The right and bottom edges may equal the screen size: 1024 by 768 still fits, while a right
    // edge of 1025 or a bottom of 769 does not. Any negative left or top fails.
    const Case cases[] = {
        {{0, 0, 1024, 768}, true},     {{10, 20, 500, 400}, true},    {{-1, 0, 100, 100}, false},
        {{0, -1, 100, 100}, false},    {{900, 0, 1025, 100}, false},  {{0, 700, 100, 769}, false},
        {{2000, 2000, 2100, 2100}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRectOnScreen(c.rect, 1024, 768), c.on) << c.rect.left << "," << c.rect.top;
    }
}

TEST(WindowPlacement, PlansWhatToRestore) {
    struct Case {
        StoredPlacement stored;
        bool check;
        PlacementPlan plan;
    };
    // A plan holds two flags, restore position and restore size, then x, y, cx and cy, with zeros
    // for what is not restored. With the check on, 900 + 300 = 1200 exceeds 1024, so position and
    // size are both dropped; 900 without a size has no rectangle to test and is kept. INT_MAX - 5
    // + 300 does not fit an int and must count as off screen.
    const Case cases[] = {
        {{A, A, A, A}, true, {}},                                             // nothing stored
        {{10, 20, 300, 200}, true, {true, true, 10, 20, 300, 200}},           // on screen
        {{900, 20, 300, 200}, true, {}},                                      // partly off: all ignored
        {{900, 20, 300, 200}, false, {true, true, 900, 20, 300, 200}},        // no check
        {{900, 20, A, A}, true, {true, false, 900, 20, 0, 0}},                // position alone
        {{A, A, 300, 200}, true, {false, true, 0, 0, 300, 200}},              // size alone
        {{10, A, 300, 200}, true, {false, true, 0, 0, 300, 200}},             // half a position
        {{10, 20, 0, 200}, true, {true, false, 10, 20, 0, 0}},                // empty size refused
        {{10, 20, -5, -5}, false, {true, false, 10, 20, 0, 0}},
        {{INT_MAX - 5, 0, 300, 200}, true, {}},                               // would overflow
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanRestore(c.stored, c.check, 1024, 768), c.plan)
            << c.stored.x << " " << c.stored.y << " " << c.stored.cx << " " << c.stored.cy;
    }
}

TEST(SystemFigures, FormatsAndReadsTheMachine) {
    EXPECT_EQ(FormatMemoryText(16384), "16384 KB");
    EXPECT_EQ(FormatDiskText(1234567, "/home"), "1234567 KB Free on /home");
    EXPECT_EQ(FormatDiskText(0, "/"), "0 KB Free on /");

    // Real figures differ between machines, so only their presence and sign are tested.
    ASSERT_TRUE(TotalMemoryKilobytes().has_value());
    EXPECT_GT(*TotalMemoryKilobytes(), 0u);
    EXPECT_EQ(MountPointOf("/"), "/");
    // A path that does not exist has no mount point, which DiskFigureText turns into
    // "Unavailable".
    EXPECT_EQ(MountPointOf("/no/such/dir"), "");
    EXPECT_EQ(DiskFigureText("/no/such/dir"), "Unavailable");
    // The mount point of the working directory varies, so only the fixed wording and the leading
    // slash are checked.
    std::string text = DiskFigureText(".");
    EXPECT_NE(text.find(" KB Free on /"), std::string::npos) << text;
}

}  // namespace
