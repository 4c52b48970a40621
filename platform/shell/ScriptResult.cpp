/*
 * Turns the outcome of a script into text: a single line for a pass, otherwise one built by the
 * same helper for the first failure and for each later refusal.
 */
#include "platform/shell/ScriptResult.h"

namespace shell {

namespace {

std::string scriptLineFailure(const ScriptResult& result, const std::string& scriptName) {
    // A failedLine of 0 means no line is known, so the number is left out: "a.txt: " rather than
    // "a.txt:3: ".
    std::string where =
        scriptName + (result.failedLine > 0 ? ":" + std::to_string(result.failedLine) : "") + ": ";
    return where + (result.failedCommand.empty() ? "" : result.failedCommand + ": ") + result.message;
}

} // namespace

std::string ScriptResult::summary(const std::string& scriptName) const {
    if (passed) return scriptName + ": passed (" + std::to_string(commandsRun) + " commands)";
    std::string text = scriptLineFailure(*this, scriptName);
    for (const ScriptResult& later : laterRefusals)
        text += "\n" + scriptLineFailure(later, scriptName);
    if (refusalsNotNamed > 0)
        text += "\n" + scriptName + ": " + std::to_string(refusalsNotNamed) + " more line" +
                (refusalsNotNamed == 1 ? "" : "s") + " cannot run";
    return text;
}

} // namespace shell
