#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands that type: into an input key by key or as one paste, a selection to be
// replaced, the return key, an alert's field.
class TypingCommands {
public:
    static std::string type(ScriptContext& context, const ScriptArgument& argument);
    static std::string paste(ScriptContext& context, const ScriptArgument& argument);
    static std::string select(ScriptContext& context, const ScriptArgument& argument);
    static std::string pressReturn(ScriptContext& context, const ScriptArgument& argument);
    static std::string alertType(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
