// The start-up decision: what the application opens once its main frame
// exists, from the automatic-opening setting, the last opened model and the
// command line. With automatic opening off nothing is opened, whatever the
// command line says; with it on, a remembered model replaces the command
// line's request.
#pragma once

#include "app/CommandLineInfo.h"

#include <string>

struct StartupAction {
    enum class Kind { Nothing, NewDocument, OpenFile, PrintFile };

    Kind kind = Kind::Nothing;
    std::string path;  // OpenFile and PrintFile

    bool operator==(const StartupAction&) const = default;
};

StartupAction DecideStartupAction(int autoOpen, const std::string& lastOpenFile, const CommandLineInfo& commandLine);
