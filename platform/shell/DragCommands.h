#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands that drag a finger: paging, pulling a list at its ends, scrolling to a text,
// drawing on the gesture grid.
class DragCommands {
public:
    static std::string page(ScriptContext& context, const ScriptArgument& argument);
    static std::string pullDown(ScriptContext& context, const ScriptArgument& argument);
    static std::string pullUp(ScriptContext& context, const ScriptArgument& argument);
    static std::string scrollTo(ScriptContext& context, const ScriptArgument& argument);
    static std::string draw(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
