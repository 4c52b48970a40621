#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands that find a view and tap it: by its text, tag or image, a link, a switch, a
// stepper half, an alert button, the back button, a tab.
class TouchCommands {
public:
    static std::string tap(ScriptContext& context, const ScriptArgument& argument);
    static std::string tapTag(ScriptContext& context, const ScriptArgument& argument);
    static std::string tapImage(ScriptContext& context, const ScriptArgument& argument);
    static std::string tapLink(ScriptContext& context, const ScriptArgument& argument);
    static std::string toggle(ScriptContext& context, const ScriptArgument& argument);
    static std::string stepper(ScriptContext& context, const ScriptArgument& argument);
    static std::string alert(ScriptContext& context, const ScriptArgument& argument);
    static std::string back(ScriptContext& context, const ScriptArgument& argument);
    static std::string tab(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
