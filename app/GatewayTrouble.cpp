#include "app/GatewayTrouble.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/Driver.h"

namespace {

// The notices the request channel shows for an answer it refuses: its signature does not match, or it
// cannot be read.
constexpr std::string_view kRefusedAnswerNotice = "数据不合法";

// The scheme, host and port of an address.
std::string originOf(const std::string& url) {
    auto scheme = url.find("://");
    auto path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

bool isAnswered(const net::RequestRecord& record) {
    return record.status >= 200 && record.status <= 299;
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

std::string unreachable(const std::string& origin, const net::RequestRecord& record) {
    return "goldapp: the gateway at " + origin + " cannot be reached (" + record.error +
           "); start it (scripts/demo starts the simulator with the application), or point --settings at a "
           "file whose gatewayBaseURL is a running gateway";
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

} // namespace

std::optional<std::string> GatewayTrouble::of(const harness::Driver& driver) {
    const std::string& base = foundation::Environment::current().settings->gatewayBaseURL;
    const std::string origin = originOf(base);
    const auto log = driver.requestLog();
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
