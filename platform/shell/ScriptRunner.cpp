#include "platform/shell/ScriptRunner.h"

#include "platform/shell/ScriptCommands.h"
#include "platform/shell/ScriptSyntax.h"
#include "platform/shell/SnapshotWriter.h"

#include "platform/testing/Driver.h"

#include "platform/ui/TextField.h"

#include <fstream>

namespace shell {

std::string ScriptResult::summary(const std::string& scriptName) const {
    if (passed) return scriptName + ": passed (" + std::to_string(commandsRun) + " commands)";
    return scriptName + ":" + std::to_string(failedLine) + ": " + failedCommand + ": " + message;
}

ScriptRunner::ScriptRunner(harness::Driver& driver, std::ostream* trace) : m_context(driver, trace) {
    // Scripts write their snapshots through the renderer.
    if (!harness::Driver::hasSnapshotHook()) SnapshotWriter::installDriverHook();
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ScriptResult result;
        result.passed = false;
        result.message = "cannot read the script " + path;
        return result;
    }
    return run(in);
}

ScriptResult ScriptRunner::run(std::istream& script) {
    ScriptResult result;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string command = ScriptSyntax::trim(line);
        if (command.empty() || command[0] == '#') continue;
        // Flushed before the command runs, so that someone watching sees what is being done.
        if (m_context.trace) *m_context.trace << number << ": " << echoOf(command) << "\n" << std::flush;
        std::string failure = m_stopCheck && m_stopCheck() ? "stopped before this line" : runLine(command);
        if (failure.empty() && m_afterCommand && !m_afterCommand()) failure = "stopped after this line";
        ++result.commandsRun;
        if (!failure.empty()) {
            result.passed = false;
            result.failedLine = number;
            result.failedCommand = command;
            result.message = failure;
            return result;
        }
    }
    return result;
}

std::string ScriptRunner::runLine(const std::string& line) {
    std::string text = ScriptSyntax::trim(line);
    auto space = text.find_first_of(" \t");
    std::string name = space == std::string::npos ? text : text.substr(0, space);
    std::string written = space == std::string::npos ? std::string() : ScriptSyntax::trim(text.substr(space));
    auto command = ScriptCommands::find(name);
    if (!command) return "unknown command";
    return command(m_context, {written, ScriptSyntax::unquote(written)});
}

std::string ScriptRunner::echoOf(const std::string& line) const {
    std::string text = ScriptSyntax::trim(line);
    auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return text;
    const std::string command = text.substr(0, space);
    const std::string argument = ScriptSyntax::trim(text.substr(space));
    std::string target, value, failure;
    if (!ScriptSyntax::splitAssignment(argument, target, value)) return text;
    std::shared_ptr<ui::View> field;
    if (command == "type" || command == "paste") {
        field = m_context.findField(target, failure);
    } else if (command == "alert-type") {
        auto alert = m_context.driver.frontAlert();
        if (std::size_t order = ScriptSyntax::parseOrdinal(target); alert && order > 0)
            field = alert->textFieldAtIndex(static_cast<int>(order) - 1);
    }
    auto input = std::dynamic_pointer_cast<ui::TextField>(field);
    if (!input || !input->secureTextEntry) return text;
    std::string bullets;
    for (unsigned char c : value)
        if ((c & 0xC0) != 0x80) bullets += "•";
    return command + " " + argument.substr(0, argument.find(" = ")) + " = " + bullets;
}

} // namespace shell
