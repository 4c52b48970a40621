/*
 * Runs a parsed script line by line against the driver and reports the first failure. Stream and
 * file input both go through the parser first; when it gives no lines, its refusal is the result
 * and no command acts. Each line is traced, then the stop check is asked, then the command is
 * called, then the after-command callback. The commands share one ScriptContext that lasts as long
 * as the runner, so a second run starts with what the first left there.
 */
#include "platform/shell/ScriptRunner.h"

#include "platform/shell/ScriptSyntax.h"
#include "platform/shell/SnapshotWriter.h"

#include "platform/testing/Driver.h"

#include "platform/ui/TextField.h"

namespace shell {

ScriptRunner::ScriptRunner(harness::Driver& driver, std::ostream* trace) : m_context(driver, trace) {
    // Scripts write their snapshots through the renderer.
    if (!harness::Driver::hasSnapshotHook()) SnapshotWriter::installDriverHook();
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    ScriptResult refusal;
    auto lines = ScriptParser::parseFile(path, refusal);
    return lines ? run(*lines) : refusal;
}

ScriptResult ScriptRunner::run(std::istream& script) {
    ScriptResult refusal;
    auto lines = ScriptParser::parse(script, refusal);
    return lines ? run(*lines) : refusal;
}

ScriptResult ScriptRunner::run(const std::vector<ScriptLine>& lines) {
    ScriptResult result;
    for (const ScriptLine& line : lines) {
        // Flushed before the command runs, so that someone watching sees what is being done.
        if (m_context.trace) *m_context.trace << line.number << ": " << echoOf(line) << "\n" << std::flush;
        const bool stopped = m_stopCheck && m_stopCheck();
        std::string failure =
            stopped ? "stopped before this line" : line.command->command(m_context, line.argument);
        // A line that failed (not one stopped from outside) is told with what the script adds to it.
        if (!stopped && !failure.empty() && !m_context.failureAdvice.empty())
            failure += "; " + m_context.failureAdvice;
        // Asked only when the command passed; false turns that line into the failed one, so the
        // lines after it do not run.
        if (failure.empty() && m_afterCommand && !m_afterCommand()) failure = "stopped after this line";
        ++result.commandsRun;
        if (!failure.empty()) {
            result.passed = false;
            result.failedLine = line.number;
            result.failedCommand = line.text;
            result.message = failure;
            return result;
        }
    }
    return result;
}

std::string ScriptRunner::echoOf(const ScriptLine& line) const {
    const std::string& text = line.text;
    const std::string command(line.command->name);
    const std::string& argument = line.argument.written;
    std::string target, value, failure;
    // The value comes back unquoted, so its enclosing quotes add no bullets.
    if (!ScriptSyntax::splitAssignment(argument, target, value)) return text;
    std::shared_ptr<ui::View> field;
    if (command == "type" || command == "paste") {
        field = m_context.findField(target, failure);
    } else if (command == "alert-type") {
        auto alert = m_context.driver.frontAlert();
        // Ordinals count from 1 and the alert's fields from 0: "#2" asks for index 1.
        if (std::size_t order = ScriptSyntax::parseOrdinal(target); alert && order > 0)
            field = alert->textFieldAtIndex(static_cast<int>(order) - 1);
    }
    auto input = std::dynamic_pointer_cast<ui::TextField>(field);
    if (!input || !input->secureTextEntry) return text;
    std::string bullets;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte "é"
    // gives one bullet.
    for (unsigned char c : value)
        if ((c & 0xC0) != 0x80) bullets += "•";
    return command + " " + argument.substr(0, argument.find(" = ")) + " = " + bullets;
}

} // namespace shell
