// What the command line asks of start-up: a new document (no file), a file
// to open, or a file to print; and whether the splash window shows.
// Arguments that cannot be used are listed in problems, never acted on.
#pragma once

#include <string>
#include <vector>

struct CommandLineInfo {
    enum class ShellCommand { FileNew, FileOpen, FilePrint };

    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;
    bool showSplash = true;
    // One text per argument that was ignored, to be reported to the user.
    std::vector<std::string> problems;
};

// Reads the arguments after the program name:
//   [--no-splash] [FILE]        open FILE (a new document without one)
//   [--no-splash] --print FILE  print FILE (also -p FILE)
// "--" ends the options, so a file name may begin with '-'.
CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments);
