/*
 * Answers the version query with the configured route segment, as changed by a fault if there is
 * one, and notes the request's parameters and the final code in the log entry.
 */
#include "gateway/pages/VersionService.h"

#include "gateway/control/FaultPlan.h"
#include "gateway/control/HostileAnswer.h"
#include "gateway/control/RequestLog.h"
#include "gateway/protocol/Answer.h"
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
    Answer answer = Answer::ok({{"versionState", segment}});
    if (fault && fault->replacesAnswer()) {
        // Parts the fault leaves out get defaults: no code means 200, and the message follows the
        // code. The body becomes an empty object, so the route segment is not kept.
        answer.respCode = fault->respCode.value_or(nlohmann::json(200));
        answer.respMsg = fault->respMsg.value_or(answer.respCode == 200 ? "成功" : "操作失败");
        answer.body = fault->body.value_or(nlohmann::json::object());
    }
    // Applied after the replacement, so it works on the answer the fault has chosen, and the code
    // logged below is the one left after both.
    if (fault && fault->spoilsAnswer()) HostileAnswer::apply(fault->hostile, answer);
    entry.respCode = answer.respCode;
    return HttpReply::json(200, answer.toJson().dump());
}

} // namespace gateway
