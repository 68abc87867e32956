// The recent-file list: order, uniqueness, capacity, profile and menu texts.
#include "app/DocumentTitles.h"
#include "app/RecentFileList.h"
#include "platform/RecordingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the expected entries in the order given: Paths({2, 1}) is "/m/f2.kov", "/m/f1.kov".
std::vector<std::string> Paths(std::initializer_list<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back("/m/f" + std::to_string(n) + ".kov");
    return out;
}

TEST(RecentFileList, KeepsNewestFirstOnceEachWithinCapacity) {
    RecentFileList list;
    // Eighteen files go into a list of sixteen, so the two oldest, f1 and f2, fall off the end.
    for (int i = 1; i <= 18; ++i) list.Add("/m/f" + std::to_string(i) + ".kov");
    EXPECT_EQ(list.Size(), RecentFileList::kApplicationSize);
    EXPECT_EQ(list.Entries(), Paths({18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));

    list.Add("/m/./sub/../f10.kov");  // the same file spelled differently moves up
    EXPECT_EQ(list.Size(), RecentFileList::kApplicationSize);
    EXPECT_EQ(list[0], "/m/f10.kov");
    // The former first entry moves down one place; nothing is lost, because f10 left its old
    // position.
    EXPECT_EQ(list[1], "/m/f18.kov");

    list.Remove(0);
    EXPECT_EQ(list[0], "/m/f18.kov");
    // An index past the end and an empty path are both ignored, so the size is down by just the
    // one entry removed above.
    list.Remove(100);
    list.Add("");
    EXPECT_EQ(list.Size(), RecentFileList::kApplicationSize - 1);
}

TEST(RecentFileList, RoundTripsThroughTheProfile) {
    platform::RecordingHost host;
    RecentFileList list;
    list.Add("/m/b.kov");
    list.Add("/m/a.prg");
    list.Save(host);
    // Keys count from 1 with the newest file first.
    EXPECT_EQ(host.profile.at("Recent File List/File1"), "/m/a.prg");
    EXPECT_EQ(host.profile.at("Recent File List/File2"), "/m/b.kov");
    // Unused places up to the capacity are written as empty texts, so a shorter list overwrites
    // what a longer one stored.
    EXPECT_EQ(host.profile.at("Recent File List/File16"), "");

    // Gaps and repeats in a stored list are passed over.
    host.profile["Recent File List/File2"] = "";
    host.profile["Recent File List/File5"] = "/m/c.kov";
    host.profile["Recent File List/File7"] = "/m/a.prg";
    RecentFileList loaded;
    loaded.Load(host);
    // File1 gives a.prg, the empty File2 is skipped, File5 gives c.kov, and File7 repeats a.prg,
    // which keeps its first place.
    EXPECT_EQ(loaded.Entries(), (std::vector<std::string> {"/m/a.prg", "/m/c.kov"}));
}

TEST(RecentFileList, MenuTextsNumberAndShortenEntries) {
    RecentFileList list;
    // Adding from 12 down to 1 leaves f1 newest. With R&D.kov added in front, index 1 is f1, index
    // 8 is f8, and so on.
    for (int i = 12; i >= 1; --i) list.Add("/work/cells/f" + std::to_string(i) + ".kov");
    list.Add("/other/R&D.kov");
    // A single ampersand marks the shortcut key in a menu text, so one in the file name is
    // doubled. The file lies outside the given folder and keeps its full path.
    EXPECT_EQ(list.MenuText(0, "/work/cells"), "&1 /other/R&&D.kov");
    EXPECT_EQ(list.MenuText(1, "/work/cells"), "&2 f1.kov");
    EXPECT_EQ(list.MenuText(1, "/work/cells/"), "&2 f1.kov");
    EXPECT_EQ(list.MenuText(1, "/work"), "&2 cells/f1.kov");
    // "/work/cell" is a prefix of the text but not a folder above the file, so nothing is cut.
    EXPECT_EQ(list.MenuText(1, "/work/cell"), "&2 /work/cells/f1.kov");
    EXPECT_EQ(list.MenuText(8, ""), "&9 /work/cells/f8.kov");
    // The tenth entry takes 0 as its shortcut digit; from the eleventh on there is none.
    EXPECT_EQ(list.MenuText(9, ""), "1&0 /work/cells/f9.kov");
    EXPECT_EQ(list.MenuText(10, ""), "11 /work/cells/f10.kov");
    // The list has thirteen entries, and an index beyond them gives an empty text.
    EXPECT_EQ(list.MenuText(40, ""), "");
}

TEST(DocumentTitles, NumberNewDocumentsAndFrames) {
    UntitledCounter velmor("Velmor");
    UntitledCounter control("Control");
    EXPECT_EQ(velmor.NextTitle(), "Velmor1");
    EXPECT_EQ(velmor.NextTitle(), "Velmor1");  // asking does not count
    velmor.Advance();
    EXPECT_EQ(velmor.NextTitle(), "Velmor2");
    EXPECT_EQ(control.NextTitle(), "Control1");  // each kind counts alone
    velmor.Advance();
    EXPECT_EQ(velmor.NextTitle(), "Velmor3");

    // A lone frame gets 0, which FrameTitle shows as no suffix; with several frames, numbering
    // starts at 1.
    EXPECT_EQ(FrameNumbers(0), std::vector<int> {});
    EXPECT_EQ(FrameNumbers(1), std::vector<int> {0});
    EXPECT_EQ(FrameNumbers(3), (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(FrameTitle("Velmor1", 0), "Velmor1");
    EXPECT_EQ(FrameTitle("Velmor1", 2), "Velmor1:2");
    EXPECT_EQ(TitleFromPath("/m/cells/cell2.kov"), "cell2.kov");
    EXPECT_EQ(TitleFromPath("cell2.kov"), "cell2.kov");
    // Without a document title the last argument makes no difference; with one, true puts the
    // title in brackets.
    EXPECT_EQ(MainFrameTitle("Armivo", "", false), "Armivo");
    EXPECT_EQ(MainFrameTitle("Armivo", "", true), "Armivo");
    EXPECT_EQ(MainFrameTitle("Armivo", "Velmor1", false), "Armivo - Velmor1");
    EXPECT_EQ(MainFrameTitle("Armivo", "Velmor1:2", true), "Armivo - [Velmor1:2]");
}

}  // namespace

#include "app/DocString.h"

namespace {

TEST(DocString, SplitsFieldsAndMatchesExtensions) {
    // Fields are separated by line feeds and read by position. The text starts with one, so the
    // first field, the window title, is empty.
    const std::string model = "\nVelmor\nVelmor\nArmivo Files (*.kov)\n.kov\nVelmor.Document\nArmivo Document";
    struct Case {
        DocStringIndex index;
        const char* text;
    };
    const Case cases[] = {
        {DocStringIndex::WindowTitle, ""},          {DocStringIndex::DocName, "Velmor"},
        {DocStringIndex::FileNewName, "Velmor"},    {DocStringIndex::FilterName, "Armivo Files (*.kov)"},
        {DocStringIndex::FilterExt, ".kov"},        {DocStringIndex::RegFileTypeId, "Velmor.Document"},
        {DocStringIndex::RegFileTypeName, "Armivo Document"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetDocStringField(model, c.index), c.text);
    EXPECT_EQ(GetDocStringField("", DocStringIndex::FilterExt), "");

    EXPECT_TRUE(HasExtension("/m/cell.kov", ".kov"));
    // Letter case is ignored.
    EXPECT_TRUE(HasExtension("/m/CELL.KOV", ".kov"));
    EXPECT_FALSE(HasExtension("/m/cell.kov.bak", ".kov"));
    // A name that is nothing but the extension does not count as having it.
    EXPECT_FALSE(HasExtension("/m/.kov", ".kov"));
    EXPECT_FALSE(HasExtension("kov", ".kov"));
    // An empty extension matches nothing, although every name ends with it.
    EXPECT_FALSE(HasExtension("/m/cell.kov", ""));
}

}  // namespace
