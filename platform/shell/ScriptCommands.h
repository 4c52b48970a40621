#pragma once

#include "platform/shell/ScriptSyntax.h"

#include <string>
#include <string_view>

namespace shell {

struct ScriptContext;

// A command's argument: as written after the command (the "FIELD = TEXT" forms unquote each side on
// its own) and unquoted whole.
struct ScriptArgument {
    std::string written;
    std::string text;
};

// The table of the commands a script knows (README, "Scripts"). Each is a function of its family:
// TouchCommands, DragCommands, TypingCommands, ExpectationCommands, ApplicationCommands (screens opened
// by class, the clock, the life cycle, snapshots) and GatewayCommands (the simulator). A command
// answers an empty text when it passed, else why it failed. Its argument has been checked against the
// command's form before the script ran.
class ScriptCommands {
public:
    using Command = std::string (*)(ScriptContext& context, const ScriptArgument& argument);

    struct Entry {
        std::string_view name;
        Command command;
        ArgumentForm form;
        // What a line whose argument does not fit the form is told.
        std::string_view usage;
    };

    // The command of the name, or nothing when scripts know no such command.
    static const Entry* find(std::string_view name);
    // The known command nearest to an unknown name (a letter or two away), or an empty text.
    static std::string_view nearest(std::string_view name);
};

} // namespace shell
