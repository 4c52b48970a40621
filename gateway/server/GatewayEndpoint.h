#pragma once

#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/HttpExchange.h"

#include <optional>

namespace gateway {

struct SimulatorState;
struct Fault;
struct LoggedRequest;

// Answers one signed gateway request: reads the form field "data", checks the signature, refuses
// blocked application versions (700), checks the session the action needs, runs the action in one
// transaction and answers signed. A fault may replace the answer or spoil its signing.
HttpReply answerGatewayRequest(SimulatorState& state, const HttpRequest& request,
                               const GatewayAddress& address, const std::optional<Fault>& fault,
                               LoggedRequest& entry);

} // namespace gateway
