#pragma once

#include <string>

namespace shell {

// What a script run came to: passed, or the first line that failed (or was refused before anything ran)
// and why.
struct ScriptResult {
    bool passed = true;
    int failedLine = 0;
    // The line as written; empty when its command is unknown (the message names it).
    std::string failedCommand;
    std::string message;
    int commandsRun = 0;

    // "FILE:LINE: COMMAND: MESSAGE" for a failure ("FILE:LINE: MESSAGE" without the command, "FILE:
    // MESSAGE" without a line), "FILE: passed (N commands)" otherwise.
    std::string summary(const std::string& scriptName) const;
};

} // namespace shell
