#pragma once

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
// answers an empty text when it passed, else why it failed.
class ScriptCommands {
public:
    using Command = std::string (*)(ScriptContext& context, const ScriptArgument& argument);

    // The command of the name, or nothing when scripts know no such command.
    static Command find(std::string_view name);
};

} // namespace shell
