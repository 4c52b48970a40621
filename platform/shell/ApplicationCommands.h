#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands for the application as a whole: a screen opened by class name, the manual
// clock, the background and back, a picture of the screen.
class ApplicationCommands {
public:
    static std::string open(ScriptContext& context, const ScriptArgument& argument);
    static std::string wait(ScriptContext& context, const ScriptArgument& argument);
    static std::string background(ScriptContext& context, const ScriptArgument& argument);
    static std::string active(ScriptContext& context, const ScriptArgument& argument);
    static std::string snapshot(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
