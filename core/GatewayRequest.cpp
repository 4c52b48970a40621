/*
 * Turns one HTTP post into one of three outcomes: the reply keeps the default of a transport
 * failure unless its status succeeded, and then signature verification decides between an answer
 * and a refusal.
 */
#include "core/GatewayRequest.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

namespace {

GatewayRequest::Result resultOf(const net::HttpResult& http, const std::string& constant,
                                const std::string& separator) {
    GatewayRequest::Result result;
    if (!http.succeeded()) return result;
    // An empty result from verify is what marks a refusal, so the outcome and the optional answer
    // agree.
    result.answer = GatewayAnswer::verify(http.body, constant, separator);
    result.outcome = result.answer ? GatewayRequest::Outcome::Answer : GatewayRequest::Outcome::Refused;
    return result;
}

} // namespace

void GatewayRequest::send(const std::string& url, const std::string& envelopeText, Completion completion) {
    auto& environment = foundation::Environment::current();
    if (!environment.httpClient) {
        if (environment.runLoop) environment.runLoop->post([completion] { completion(Result{}); });
        return;
    }
    const auto& settings = *environment.settings;
    // The constant and separator are captured by value, so the reply is checked with the settings
    // in force when the request was sent.
    environment.httpClient->post(url, {{"data", envelopeText}},
                                 [completion = std::move(completion), constant = settings.signingConstant,
                                  separator = settings.answerSeparator](const net::HttpResult& http) {
                                     completion(resultOf(http, constant, separator));
                                 });
}
