#include "gateway/pages/VersionService.h"

#include "gateway/control/FaultPlan.h"
#include "gateway/control/RequestLog.h"
#include "gateway/server/SimulatorState.h"

namespace gateway {

HttpReply answerVersionQuery(SimulatorState& state, const HttpRequest& request,
                             const std::optional<Fault>& fault, LoggedRequest& entry) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [key, value] : request.params)
        fields[key] = value;
    entry.body = fields;
    std::string segment;
    {
        std::lock_guard guard(state.lock);
        segment = state.config.routeSegment;
    }
    nlohmann::json code = 200;
    std::string message = "成功";
    nlohmann::json body{{"versionState", segment}};
    if (fault && fault->replacesAnswer()) {
        code = fault->respCode.value_or(nlohmann::json(200));
        message = fault->respMsg.value_or(code == 200 ? "成功" : "操作失败");
        body = fault->body.value_or(nlohmann::json::object());
    }
    entry.respCode = code;
    return HttpReply::json(
        200, nlohmann::json{{"header", {{"respCode", code}, {"respMsg", message}}}, {"body", body}}.dump());
}

} // namespace gateway
