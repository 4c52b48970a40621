#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands that check what a person sees or hears: texts, web pages, toasts, the title,
// alerts, sounds. Toasts and sounds are expected in order: each one found moves past those before it.
// `on-failure` gives the report of a later expectation (or any later line) that fails what the script
// knows beyond the reason, such as a script to run first.
class ExpectationCommands {
public:
    static std::string expect(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectNo(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectPage(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectToast(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectTitle(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectAlert(ScriptContext& context, const ScriptArgument& argument);
    static std::string expectSound(ScriptContext& context, const ScriptArgument& argument);
    static std::string onFailure(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
