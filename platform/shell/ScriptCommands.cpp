#include "platform/shell/ScriptCommands.h"

#include "platform/shell/ApplicationCommands.h"
#include "platform/shell/DragCommands.h"
#include "platform/shell/ExpectationCommands.h"
#include "platform/shell/GatewayCommands.h"
#include "platform/shell/TouchCommands.h"
#include "platform/shell/TypingCommands.h"

#include <algorithm>
#include <iterator>

namespace shell {

namespace {

struct NamedScriptCommand {
    std::string_view name;
    ScriptCommands::Command command;
};

// Every command of the script language, family by family.
constexpr NamedScriptCommand kScriptCommands[] = {
    {"tap", &TouchCommands::tap},
    {"tap-tag", &TouchCommands::tapTag},
    {"tap-image", &TouchCommands::tapImage},
    {"tap-link", &TouchCommands::tapLink},
    {"toggle", &TouchCommands::toggle},
    {"stepper", &TouchCommands::stepper},
    {"alert", &TouchCommands::alert},
    {"back", &TouchCommands::back},
    {"tab", &TouchCommands::tab},

    {"page", &DragCommands::page},
    {"pull-down", &DragCommands::pullDown},
    {"pull-up", &DragCommands::pullUp},
    {"scroll-to", &DragCommands::scrollTo},
    {"draw", &DragCommands::draw},

    {"type", &TypingCommands::type},
    {"paste", &TypingCommands::paste},
    {"select", &TypingCommands::select},
    {"return", &TypingCommands::pressReturn},
    {"alert-type", &TypingCommands::alertType},

    {"expect", &ExpectationCommands::expect},
    {"expect-no", &ExpectationCommands::expectNo},
    {"expect-page", &ExpectationCommands::expectPage},
    {"expect-toast", &ExpectationCommands::expectToast},
    {"expect-title", &ExpectationCommands::expectTitle},
    {"expect-alert", &ExpectationCommands::expectAlert},
    {"expect-sound", &ExpectationCommands::expectSound},

    {"open", &ApplicationCommands::open},
    {"wait", &ApplicationCommands::wait},
    {"background", &ApplicationCommands::background},
    {"active", &ApplicationCommands::active},
    {"snapshot", &ApplicationCommands::snapshot},

    {"gateway-wait", &GatewayCommands::gatewayWait},
    {"claim-shared", &GatewayCommands::claimShared},
};

} // namespace

ScriptCommands::Command ScriptCommands::find(std::string_view name) {
    auto found = std::find_if(std::begin(kScriptCommands), std::end(kScriptCommands),
                              [name](const NamedScriptCommand& entry) { return entry.name == name; });
    return found == std::end(kScriptCommands) ? nullptr : found->command;
}

} // namespace shell
