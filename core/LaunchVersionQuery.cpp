#include "core/LaunchVersionQuery.h"

#include "core/AppBundle.h"
#include "core/ExtraURLManager.h"
#include "core/GatewayAnswer.h"
#include "core/HttpManager.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DeviceProfile.h"

#include <nlohmann/json.hpp>

namespace {

void recordAnswer(const std::string& bytes) {
    ExtraURLManager& manager = ExtraURLManager::sharedManager();
    GatewayAnswer answer(nlohmann::json::parse(bytes, nullptr, false));
    if (answer.object().is_discarded()) answer = GatewayAnswer(nullptr);
    if (answer.respCode() == GatewayAnswer::kSuccess) {
        nlohmann::json body = answer.body();
        auto state = body.is_object() ? body.find("versionState") : body.end();
        bool isText = body.is_object() && state != body.end() && state->is_string();
        manager.extraURLStr = isText ? std::optional<std::string>(state->get<std::string>()) : std::nullopt;
    }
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
        if (ended) ended();
    };
    HttpManager::requestStarted();
    if (!environment.httpClient) {
        environment.runLoop->post([finish] { finish(net::HttpResult{0, {}, "no HTTP client"}); });
        return;
    }
    environment.httpClient->post(environment.settings->versionHostURL + kPath, fields, std::move(finish));
}
