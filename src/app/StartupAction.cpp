/*
 * Tests the inputs in order of precedence and returns at the first that decides: the setting, then
 * the remembered model, then the command line.
 */
#include "app/StartupAction.h"

StartupAction DecideStartupAction(int autoOpen, const std::string& lastOpenFile, const CommandLineInfo& commandLine) {
    if (autoOpen == 0) return {};
    if (!lastOpenFile.empty()) return {StartupAction::Kind::OpenFile, lastOpenFile};
    switch (commandLine.shellCommand) {
        case CommandLineInfo::ShellCommand::FileOpen:
            return {StartupAction::Kind::OpenFile, commandLine.fileName};
        case CommandLineInfo::ShellCommand::FilePrint:
            return {StartupAction::Kind::PrintFile, commandLine.fileName};
        case CommandLineInfo::ShellCommand::FileNew:
            // Leaves the switch for the new document below, which needs no path.
            break;
    }
    return {StartupAction::Kind::NewDocument, {}};
}
