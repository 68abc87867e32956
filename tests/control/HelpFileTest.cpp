// The help manual made here: every statement key word of the interpreter has
// its entry in the language reference, every link of every page resolves,
// and the editor's key words find their pages.
#include "control/HelpTopic.h"
#include "control/Language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// Checks the HTML pages of the help folder against one another and against the interpreter's key
// words. Pages scans the folder once per test and gives a map from file name to the anchors in
// that file, and the tests look up pages and fragments in it. The folder is reached by going two
// levels up from the test data.
const std::filesystem::path kHelp = std::filesystem::path(ARMIVO_TEST_DATA) / ".." / ".." / "resources" / "help";

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every page with the anchors it defines.
std::map<std::string, std::set<std::string>> Pages() {
    std::map<std::string, std::set<std::string>> pages;
    const std::regex anchor(R"re(<a\s+name="([^"]+)")re");
    for (const auto& entry : std::filesystem::directory_iterator(kHelp)) {
        if (entry.path().extension() != ".html") continue;
        const std::string text = Read(entry.path());
        // Indexing creates the entry even when a page has no anchors, so a key in the map means
        // that the page exists.
        std::set<std::string>& names = pages[entry.path().filename().string()];
        for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it) names.insert((*it)[1]);
    }
    return pages;
}

TEST(HelpFile, EveryStatementKeywordHasItsEntry) {
    const auto pages = Pages();
    ASSERT_TRUE(pages.count(kHelpLanguagePage));
    const std::set<std::string>& anchors = pages.at(kHelpLanguagePage);
    const std::vector<std::string> keywords = Language::StatementKeywords();
    // Guards against a list that is empty or cut short, with which the loop below would pass
    // without checking much.
    ASSERT_GT(keywords.size(), 30u);
    for (const std::string& keyword : keywords) {
        EXPECT_TRUE(anchors.count(keyword)) << keyword << " has no entry";
        EXPECT_EQ(HelpPageForKeyword(keyword), std::string(kHelpLanguagePage) + "#" + keyword);
    }
    EXPECT_EQ(HelpPageForKeyword("nonsense"), kHelpKeywordIndexPage);
    EXPECT_EQ(HelpPageForKeyword(""), kHelpKeywordIndexPage);
}

TEST(HelpFile, EveryLinkResolves) {
    const auto pages = Pages();
    for (const char* page : {kHelpContentsPage, kHelpUsingPage, kHelpKeywordIndexPage})
        EXPECT_TRUE(pages.count(page)) << page;
    const std::regex link(R"re(href="([^"]*)")re");
    int links = 0;
    for (const auto& [name, anchors] : pages) {
        const std::string text = Read(kHelp / name);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            ++links;
            const std::size_t hash = target.find('#');
            // "page.html#jmove" splits into page.html and jmove. "#jmove" leaves the file part
            // empty, which stands for the page holding the link.
            const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
            const std::string fragment = hash == std::string::npos ? std::string() : target.substr(hash + 1);
            const std::string page = file.empty() ? name : file;
            // Must stop the test here, because pages.at below throws for an unknown page. Only
            // .html files directly in the folder count as pages.
            ASSERT_TRUE(pages.count(page)) << name << " links to the missing page " << target;
            if (!fragment.empty()) {
                EXPECT_TRUE(pages.at(page).count(fragment)) << name << " links to " << target;
            }
        }
    }
    EXPECT_GT(links, 100);
}

TEST(HelpFile, ContentsReachEveryPage) {
    const auto pages = Pages();
    const std::string contents = Read(kHelp / kHelpContentsPage);
    for (const auto& [name, anchors] : pages) {
        if (name == kHelpContentsPage) continue;
        // The closing quote is left out of the search so that a link with a fragment after the
        // file name also counts.
        EXPECT_NE(contents.find("href=\"" + name), std::string::npos) << name << " is not in the contents";
    }
}

}  // namespace
