#pragma once

#include "gateway/server/HttpExchange.h"

#include <optional>

namespace gateway {

struct SimulatorState;
struct Fault;
struct LoggedRequest;

// The version-management service's address.
constexpr const char* kVersionQueryPath = "/versionManage/versionManage/getProductVersion";

// Answers the unsigned version-management query (a form post with "pda_model", "sys_version",
// "app_version" and "pda_type") with plain JSON {"header": {"respCode", "respMsg"}, "body":
// {"versionState"}}: the route segment the simulator hands out. A fault may replace the code and body.
HttpReply answerVersionQuery(SimulatorState& state, const HttpRequest& request,
                             const std::optional<Fault>& fault, LoggedRequest& entry);

} // namespace gateway
