#include "platform/shell/ScriptResult.h"

namespace shell {

std::string ScriptResult::summary(const std::string& scriptName) const {
    if (passed) return scriptName + ": passed (" + std::to_string(commandsRun) + " commands)";
    std::string where = scriptName + (failedLine > 0 ? ":" + std::to_string(failedLine) : "") + ": ";
    return where + (failedCommand.empty() ? "" : failedCommand + ": ") + message;
}

} // namespace shell
