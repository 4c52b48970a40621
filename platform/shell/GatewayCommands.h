#pragma once

#include "platform/shell/ScriptCommands.h"

namespace shell {

// The script commands that reach the gateway simulator beside the application: its clock, and a
// friend claiming a shared red packet on its page.
class GatewayCommands {
public:
    static std::string gatewayWait(ScriptContext& context, const ScriptArgument& argument);
    static std::string claimShared(ScriptContext& context, const ScriptArgument& argument);
};

} // namespace shell
