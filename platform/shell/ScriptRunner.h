#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace harness {
class Driver;
}
namespace ui {
class View;
}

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
// the first line that fails. The commands are documented in the README ("Scripts").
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
    void setSnapshotFolder(std::filesystem::path folder) { m_snapshotFolder = std::move(folder); }

    ScriptResult run(std::istream& script);
    ScriptResult runFile(const std::string& path);
    // Runs one command line; an empty text means it passed, anything else is why it failed.
    std::string runLine(const std::string& line);

private:
    std::string execute(const std::string& command, const std::string& argument);
    std::string select(const std::string& rawArgument);
    std::string stepper(const std::string& argument);
    // An input named by its placeholder, a text it shows, or "#N" (the Nth on screen).
    std::shared_ptr<ui::View> findField(const std::string& target, std::string& failure) const;
    std::string echoOf(const std::string& line) const;
    std::string expectToast(const std::string& text);
    std::string expectAlert(const std::string& text);
    std::string expectSound(const std::string& name);
    std::string tapImage(const std::string& name);
    std::string claimShared(const std::string& argument);
    std::string gatewayWait(const std::string& argument);
    std::string visibleSummary() const;
    std::string snapshot(const std::string& argument);
    std::string failureOr(const std::string& otherwise) const;

    harness::Driver& m_driver;
    std::ostream* m_trace;
    std::size_t m_toastCursor = 0;
    std::size_t m_soundCursor = 0;
    std::function<bool()> m_stopCheck;
    std::function<bool()> m_afterCommand;
    std::filesystem::path m_snapshotFolder;
};

} // namespace shell
