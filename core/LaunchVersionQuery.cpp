/*
 * Posts the device and application details as a form and turns the outcome into state of the
 * shared ExtraURLManager, whose route segment later gateway addresses use. A single callback,
 * finish, does all the work after the request, and it is handed either to the HTTP client or, when
 * there is none, to the run loop with a failure made on the spot. Both ways therefore close the
 * request, record the outcome and tell the caller in the same order.
 */
#include "core/LaunchVersionQuery.h"

#include "core/AnswerFields.h"
#include "core/AppBundle.h"
#include "core/ExtraURLManager.h"
#include "core/GatewayAnswer.h"
#include "core/HttpManager.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DeviceProfile.h"

#include <nlohmann/json.hpp>

namespace {

void recordAnswer(const std::string& bytes) {
    ExtraURLManager& manager = ExtraURLManager::sharedManager();
    // Plain JSON, not signed; an answer that does not parse reads as code 0.
    nlohmann::json object = foundation::JsonReader::parse(bytes);
    if (object.is_discarded()) object = nullptr;
    GatewayAnswer answer(std::move(object));
    if (answer.respCode() == GatewayAnswer::kSuccess) {
        // Only a text is a route segment; a missing or other value leaves none.
        const nlohmann::json& state = AnswerFields::value(answer.body(), "versionState");
        manager.extraURLStr =
            state.is_string() ? std::optional<std::string>(AnswerFields::text(answer.body(), "versionState"))
                              : std::nullopt;
    }
    // Set after the segment, so code that sees the flags finds the segment already in place. An
    // answer with another code leaves an earlier segment as it was.
    manager.requsetedState = true;
    manager.requsetedSucceedState = true;
}

} // namespace

void LaunchVersionQuery::send(std::function<void()> ended) {
    auto& environment = foundation::Environment::current();
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    net::FormFields fields{{"pda_model", device.model},
                           {"sys_version", device.systemVersion},
                           {"app_version", AppBundle::kShortVersionString},
                           {"pda_type", AppBundle::kPlatformType}};
    auto finish = [ended = std::move(ended)](const net::HttpResult& result) {
        HttpManager::requestEnded();
        if (result.succeeded())
            recordAnswer(result.body);
        else
            ExtraURLManager::sharedManager().requsetedState = true;
        // Last, so that the caller finds the flags already set; an empty function is allowed.
        if (ended) ended();
    };
    HttpManager::requestStarted();
    if (!environment.httpClient) {
        // Posted rather than called here, so `ended` does not run before send has returned, just
        // as with a real request.
        environment.runLoop->post([finish] {
            net::HttpResult failure;
            failure.error = "no HTTP client";
            finish(failure);
        });
        return;
    }
    // kPath begins with a slash, so the host address is joined to it without one.
    environment.httpClient->post(environment.settings->versionHostURL + kPath, fields, std::move(finish));
}
