/*
 * Sorts the arguments in one pass into options, one file name and problem texts. The shell command
 * is settled only after the loop, so --print works before or after the file name.
 */
#include "app/CommandLineInfo.h"

CommandLineInfo ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineInfo info;
    bool optionsEnded = false;
    bool print = false;
    bool haveFile = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" fails the length test and is taken as a file name. After "--" this branch is
        // closed, so "-- -p" names a file called "-p".
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--no-splash") {
                info.showSplash = false;
            } else if (arg == "--print" || arg == "-p") {
                print = true;
            } else {
                info.problems.push_back("unknown option '" + arg + "' ignored");
            }
            continue;
        }
        if (haveFile) {
            info.problems.push_back("only one file can be given; '" + arg + "' ignored");
            continue;
        }
        info.fileName = arg;
        haveFile = true;
    }
    // Without a file the command stays FileNew, even when --print was given.
    if (haveFile) {
        info.shellCommand = print ? CommandLineInfo::ShellCommand::FilePrint : CommandLineInfo::ShellCommand::FileOpen;
    } else if (print) {
        info.problems.push_back("--print needs a file name; ignored");
    }
    return info;
}
