#pragma once

#include <string>
#include <vector>

namespace shell {

// What a script run came to: passed, or the first line that failed (or was refused before anything ran)
// and why.
struct ScriptResult {
    // The most lines a refused script names; the rest are counted.
    static constexpr std::size_t kRefusedLinesNamed = 20;

    bool passed = true;
    int failedLine = 0;
    // The line as written; empty when its command is unknown (the message names it).
    std::string failedCommand;
    std::string message;
    int commandsRun = 0;
    // A script refused before it ran: the lines after the first that cannot run either (each with its
    // line, command and message), up to kRefusedLinesNamed in all, and how many more there are.
    std::vector<ScriptResult> laterRefusals;
    int refusalsNotNamed = 0;

    // "FILE:LINE: COMMAND: MESSAGE" for a failure ("FILE:LINE: MESSAGE" without the command, "FILE:
    // MESSAGE" without a line), a line each for the later refusals and one counting those not named;
    // "FILE: passed (N commands)" otherwise.
    std::string summary(const std::string& scriptName) const;
};

} // namespace shell
