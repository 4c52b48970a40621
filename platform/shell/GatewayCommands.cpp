#include "platform/shell/GatewayCommands.h"

#include "platform/shell/ScriptContext.h"
#include "platform/shell/ScriptSyntax.h"

#include "platform/testing/Driver.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

#include <iomanip>
#include <optional>
#include <sstream>

namespace shell {

// Moves the gateway simulator's clock on through its control API, which it answers beside the gateway
// at the same address; the application's own clock stays where it is.
std::string GatewayCommands::gatewayWait(ScriptContext& context, const ScriptArgument& argument) {
    double seconds = 0;
    ScriptSyntax::parseNumber(argument.text, seconds);
    const auto& environment = foundation::Environment::current();
    if (!environment.httpClient || !environment.settings) return "this run has no network";
    const std::string& base = environment.settings->gatewayBaseURL;
    const auto scheme = base.find("://");
    if (scheme == std::string::npos) return "the gateway address " + base + " is not a web address";
    const std::string origin = base.substr(0, base.find('/', scheme + 3));
    std::ostringstream body;
    body << std::setprecision(15) << "{\"advance\":" << seconds << "}";
    auto answer = std::make_shared<std::optional<net::HttpResult>>();
    environment.httpClient->postBody(origin + "/control/clock", "application/json", body.str(),
                                     [answer](const net::HttpResult& result) { *answer = result; });
    context.driver.runUntilIdle();
    const net::HttpResult result = answer->value_or(net::HttpResult{});
    if (result.succeeded()) return {};
    return "the simulator's clock at " + origin + " did not move (" +
           (result.transportFailed() ? result.error : "HTTP " + std::to_string(result.status)) + ")";
}

// A friend opens the link shared last, as in a browser, and claims a share on its page: asks for an
// SMS code for the number, then sends the number and the code.
std::string GatewayCommands::claimShared(ScriptContext& context, const ScriptArgument& argument) {
    std::istringstream words(argument.text);
    std::string phone, code;
    words >> phone >> code;
    const auto& shares = context.driver.shares();
    if (shares.empty() || shares.back().parameters.url.empty()) return "no link has been shared";
    auto http = foundation::Environment::current().httpClient;
    if (!http) return "this run has no network";
    const std::string link = shares.back().parameters.url;
    auto send = [&](const net::FormFields& fields) {
        auto answer = std::make_shared<std::optional<net::HttpResult>>();
        http->post(link, fields, [answer](const net::HttpResult& result) { *answer = result; });
        context.driver.runUntilIdle();
        return answer->value_or(net::HttpResult{});
    };
    if (!send({{"action", "code"}, {"phone", phone}}).succeeded())
        return "the claim page " + link + " does not answer";
    net::HttpResult claim = send({{"action", "claim"}, {"phone", phone}, {"code", code}});
    if (!claim.succeeded()) return "the claim page " + link + " does not answer";
    if (claim.body.find("领取成功") == std::string::npos) return "the claim page gave no share to " + phone;
    return {};
}

} // namespace shell
