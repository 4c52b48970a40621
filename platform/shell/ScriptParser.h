#pragma once

#include "platform/shell/ScriptCommands.h"
#include "platform/shell/ScriptResult.h"

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace shell {

// A command line of a script, read and checked: where it stands, what it says, its command and its
// argument.
struct ScriptLine {
    int number = 0;
    std::string text;
    const ScriptCommands::Entry* command = nullptr;
    ScriptArgument argument;
};

// Reads a script whole before any of it runs, so that a typo on its last line is told before its first
// line acts: every line's command must be one the table knows (a near miss is named: "unknown command
// tapp (did you mean tap?)"), a quote its argument opens must be closed, and its argument must fit the
// command's form. A UTF-8 byte-order mark at the start is skipped. A script is read once: one given on a
// pipe has nothing left to read a second time, so what was read is what runs.
class ScriptParser {
public:
    // The command lines (comments and blank lines left out), or nothing with `refusal` naming the lines
    // that cannot run and why, as a failed run names its line (the first few, the others counted).
    static std::optional<std::vector<ScriptLine>> parse(std::istream& script, ScriptResult& refusal);
    static std::optional<std::vector<ScriptLine>> parseFile(const std::string& path, ScriptResult& refusal);
};

} // namespace shell
