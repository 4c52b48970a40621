#include "app/GatewayTrouble.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/Driver.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

namespace {

// The notices the request channel shows for an answer it refuses: its signature does not match, or it
// cannot be read.
constexpr std::string_view kRefusedAnswerNotice = "数据不合法";

// Set by scripts/demo for the goldapp it runs.
constexpr const char* kDemoRunVariable = "GOLD_DEMO_RUN";

// The scheme, host and port of an address.
std::string originOf(const std::string& url) {
    auto scheme = url.find("://");
    auto path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

bool isAnswered(const net::RequestRecord& record) {
    return record.status >= 200 && record.status <= 299;
}

// "6", "2.5": seconds as the settings write them.
std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// "6.0": seconds measured, to a tenth.
std::string measuredSecondsText(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << seconds;
    return text.str();
}

const std::string& gatewayBase() {
    return foundation::Environment::current().settings->gatewayBaseURL;
}

// "the gateway at ORIGIN" for the gateway's own origin, "the server at ORIGIN" for another (the version
// or news server of the settings).
std::string serverAt(const std::string& origin) {
    return (origin == originOf(gatewayBase()) ? "the gateway at " : "the server at ") + origin;
}

// What to do about a gateway that gives nothing. scripts/demo starts its simulator only for settings
// that use it, so in a demo run the gateway is the one the settings name, and the demo is no remedy.
std::string remedy(const std::string& check) {
    const bool demoRun = std::getenv(kDemoRunVariable) != nullptr;
    return (demoRun ? "check that it runs at that address" : check) +
           ", or point --settings at a file whose gatewayBaseURL is a running gateway";
}

std::string unreachable(const std::string& origin, const net::RequestRecord& record) {
    return "goldapp: the gateway at " + origin + " cannot be reached (" + record.error + "); " +
           remedy("start it (scripts/demo starts the simulator with the application)");
}

// A time-out: the time named is the time the request really waited, not what the transfer's error says.
std::string unanswered(const net::RequestRecord& record) {
    return "goldapp: no answer from " + record.url + " within " +
           measuredSecondsText(record.durationSeconds) + " s: " + serverAt(originOf(record.url)) +
           " does not answer; " +
           remedy(
               "check that it runs and answers at that address (scripts/demo starts the simulator with the "
               "application)");
}

std::string answersHttpErrors(const std::string& base, long status) {
    return "goldapp: the gateway at " + base + " answers every request with HTTP " + std::to_string(status) +
           ": no gateway is at that address or path; point --settings at a file whose gatewayBaseURL is a "
           "running gateway's address, ending in /PelloranGateWay";
}

std::string signaturesRefused(const std::string& base, std::size_t answers) {
    return "goldapp: the gateway at " + base + " answered, but each of its " + std::to_string(answers) +
           " answers was refused for its signature (" + std::string(kRefusedAnswerNotice) +
           "): the settings' signingConstant and answerSeparator must be the gateway's own";
}

// How many answers the request channel refused, by the notices it showed for them.
std::size_t refusedAnswers(const harness::Driver& driver) {
    std::size_t refused = 0;
    for (const auto& notice : driver.toasts())
        if (notice.detailText.starts_with(kRefusedAnswerNotice) ||
            notice.text.starts_with(kRefusedAnswerNotice))
            ++refused;
    return refused;
}

} // namespace

std::optional<std::string> GatewayTrouble::of(const harness::Driver& driver) {
    const std::string& base = gatewayBase();
    const std::string origin = originOf(base);
    const auto log = driver.requestLog();
    auto timedOut = std::find_if(log.begin(), log.end(), [](const auto& record) { return record.timedOut; });
    if (timedOut != log.end()) return unanswered(*timedOut);
    for (const auto& record : log)
        if (record.status == 0 && originOf(record.url) == origin) return unreachable(origin, record);
    std::size_t asked = 0, answered = 0;
    long errorStatus = 0;
    for (const auto& record : log) {
        if (!record.url.starts_with(base)) continue;
        ++asked;
        if (isAnswered(record))
            ++answered;
        else
            errorStatus = record.status;
    }
    if (asked == 0) return std::nullopt;
    if (answered == 0) return answersHttpErrors(base, errorStatus);
    if (refusedAnswers(driver) >= answered) return signaturesRefused(base, answered);
    return std::nullopt;
}

bool GatewayTrouble::timedOut(const harness::Driver& driver) {
    const auto log = driver.requestLog();
    return std::any_of(log.begin(), log.end(), [](const auto& record) { return record.timedOut; });
}

std::optional<std::string> GatewayTrouble::stillWaiting(const harness::Driver& driver,
                                                        const net::RequestRecord& request, double seconds) {
    const std::string origin = originOf(request.url);
    const auto log = driver.requestLog();
    if (std::any_of(log.begin(), log.end(), [&origin](const auto& record) {
            return record.status != 0 && originOf(record.url) == origin;
        }))
        return std::nullopt;
    return "goldapp: still waiting for " + serverAt(origin) + ": no answer after " + secondsText(seconds) +
           " s; it is given " + secondsText(foundation::Environment::current().settings->httpTimeoutSeconds) +
           " s (httpTimeoutSeconds)";
}
