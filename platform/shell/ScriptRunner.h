#pragma once

#include "platform/shell/ScriptContext.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace shell {

// What a script run came to: passed, or the first line that failed and why.
struct ScriptResult {
    bool passed = true;
    int failedLine = 0;
    std::string failedCommand;
    std::string message;
    int commandsRun = 0;

    // "FILE:LINE: COMMAND: MESSAGE" for a failure, "FILE: passed (N commands)" otherwise.
    std::string summary(const std::string& scriptName) const;
};

// Runs a script of driver commands against a running application, one command a line, and stops at
// the first line that fails. The commands are documented in the README ("Scripts"); their table is
// ScriptCommands.cpp, and each family of them has its own file (TouchCommands, TypingCommands, ...).
class ScriptRunner {
public:
    explicit ScriptRunner(harness::Driver& driver, std::ostream* trace = nullptr);

    // Asked before each line: true ends the run there, as failed ("stopped"); e.g. on SIGTERM.
    void setStopCheck(std::function<bool()> check) { m_stopCheck = std::move(check); }
    // Called after each line that passed (the window shows the screen for a while); false ends the run
    // there, as failed ("stopped"), e.g. when the window was closed.
    void setAfterEachCommand(std::function<bool()> afterCommand) { m_afterCommand = std::move(afterCommand); }
    // The folder of `snapshot FILE` when FILE is a relative path (made when missing); the current
    // folder when empty.
    void setSnapshotFolder(std::filesystem::path folder) { m_context.snapshotFolder = std::move(folder); }

    ScriptResult run(std::istream& script);
    ScriptResult runFile(const std::string& path);
    // Runs one command line; an empty text means it passed, anything else is why it failed.
    std::string runLine(const std::string& line);

private:
    // The line as the trace shows it: text typed into a secure field appears as bullets.
    std::string echoOf(const std::string& line) const;

    ScriptContext m_context;
    std::function<bool()> m_stopCheck;
    std::function<bool()> m_afterCommand;
};

} // namespace shell
