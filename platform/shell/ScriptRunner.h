#pragma once

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptParser.h"
#include "platform/shell/ScriptResult.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace shell {

// Runs a script of driver commands against a running application, one command a line, and stops at
// the first line that fails. The script is read whole first (ScriptParser): a line that cannot run is
// told before the first line acts. The commands are documented in the README ("Scripts"); their table is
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
    // Runs the lines of a script read before.
    ScriptResult run(const std::vector<ScriptLine>& lines);

private:
    // The line as the trace shows it: text typed into a secure field appears as bullets.
    std::string echoOf(const ScriptLine& line) const;

    ScriptContext m_context;
    std::function<bool()> m_stopCheck;
    std::function<bool()> m_afterCommand;
};

} // namespace shell
