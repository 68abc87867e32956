// Start-up decisions: the command line and the automatic-opening table.
#include "app/CommandLineInfo.h"
#include "support/TempFolder.h"
#include "app/ProgramDirectory.h"
#include "app/StartupAction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Shell = CommandLineInfo::ShellCommand;
using Kind = StartupAction::Kind;

TEST(CommandLine, ReadsFileSplashAndPrintRequests) {
    struct Case {
        std::vector<std::string> args;
        Shell shell;
        std::string file;
        bool splash;
        std::size_t problems;
    };
    // Problems are counted and do not stop the parse: "--bogus" adds one and a.kov is still
    // opened. With two files the first is kept and the second is the problem. "--print" without a
    // file falls back to FileNew with one problem. After "--" a leading dash belongs to the file
    // name, and a lone "-" is a file name too.
    const Case cases[] = {
        {{}, Shell::FileNew, "", true, 0},
        {{"cell.kov"}, Shell::FileOpen, "cell.kov", true, 0},
        {{"--no-splash"}, Shell::FileNew, "", false, 0},
        {{"cell.kov", "--no-splash"}, Shell::FileOpen, "cell.kov", false, 0},
        {{"--print", "cell.kov"}, Shell::FilePrint, "cell.kov", true, 0},
        {{"-p", "cell.kov"}, Shell::FilePrint, "cell.kov", true, 0},
        {{"--print"}, Shell::FileNew, "", true, 1},
        {{"--", "-odd.kov"}, Shell::FileOpen, "-odd.kov", true, 0},
        {{"--bogus", "a.kov"}, Shell::FileOpen, "a.kov", true, 1},
        {{"a.kov", "b.kov"}, Shell::FileOpen, "a.kov", true, 1},
        {{"-"}, Shell::FileOpen, "-", true, 0},
    };
    for (const Case& c : cases) {
        CommandLineInfo info = ParseCommandLine(c.args);
        // The trace names only the first argument; front() on an empty vector is undefined, hence
        // the test.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front());
        EXPECT_EQ(info.shellCommand, c.shell);
        EXPECT_EQ(info.fileName, c.file);
        EXPECT_EQ(info.showSplash, c.splash);
        EXPECT_EQ(info.problems.size(), c.problems);
    }
}

TEST(StartupAction, FollowsTheAutomaticOpeningTable) {
    CommandLineInfo none;
    CommandLineInfo open = ParseCommandLine({"other.kov"});
    CommandLineInfo print = ParseCommandLine({"--print", "other.kov"});
    // The command line is held by pointer, so the three objects above must outlive the table.
    struct Case {
        int autoOpen;
        std::string last;
        const CommandLineInfo* cmd;
        StartupAction expected;
    };
    // Any value but zero counts as on, as the -3 row shows. When the command line decides, FileNew
    // becomes NewDocument, FileOpen becomes OpenFile and FilePrint becomes PrintFile.
    const Case cases[] = {
        // Off: nothing at all, whatever the command line asks.
        {0, "", &none, {Kind::Nothing, ""}},
        {0, "", &open, {Kind::Nothing, ""}},
        {0, "/m/last.kov", &print, {Kind::Nothing, ""}},
        // On with a remembered model: it replaces the command line's request.
        {1, "/m/last.kov", &none, {Kind::OpenFile, "/m/last.kov"}},
        {1, "/m/last.kov", &open, {Kind::OpenFile, "/m/last.kov"}},
        {-3, "/m/last.kov", &print, {Kind::OpenFile, "/m/last.kov"}},
        // On without one: the command line's own request.
        {1, "", &none, {Kind::NewDocument, ""}},
        {1, "", &open, {Kind::OpenFile, "other.kov"}},
        {1, "", &print, {Kind::PrintFile, "other.kov"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.autoOpen) + " '" + c.last + "'");
        EXPECT_EQ(DecideStartupAction(c.autoOpen, c.last, *c.cmd), c.expected);
    }
}

TEST(ProgramDirectory, PrefersTheInstalledDataDirectory) {
    namespace fs = std::filesystem;
    TempFolder folder("armivo-progdir");
    // This refers to the path inside the folder object, which therefore has to stay in scope to
    // the end of the test.
    const fs::path& root = folder.Path();
    // "build" has no share/armivo beside it and so stands for a program run from its build folder,
    // while "inst/bin" has one at ../share/armivo.
    fs::create_directories(root / "build");
    fs::create_directories(root / "inst" / "bin");
    fs::create_directories(root / "inst" / "share" / "armivo");
    // Without a data directory to prefer, the program's own folder comes back with a slash added.
    EXPECT_EQ(ProgramDirectory((root / "build").string()), (root / "build").string() + "/");
    EXPECT_EQ(ProgramDirectory((root / "inst" / "bin").string()), (root / "inst" / "share" / "armivo").string() + "/");
    // A slash already at the end is not doubled.
    EXPECT_EQ(ProgramDirectory((root / "build").string() + "/"), (root / "build").string() + "/");
}

}  // namespace
