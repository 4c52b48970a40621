#pragma once

#include "gateway/server/HttpExchange.h"

#include <optional>

namespace gateway {

struct SimulatorState;

// The payment page of an order, opened without a session: its address carries the order's secret token.
//   GET /payment/<token>         the order: what is bought, grams, money due; links "支付" and "取消"
//   GET /payment/<token>/pay     pays the order (once; a second visit changes nothing) and redirects to
//                                /payment/<token>/finish?END_URL_FLAG
//   GET /payment/<token>/finish  the result; reached with the marker only by paying
//   GET /payment/<token>/cancel  cancels a pending order (no marker)
// Nothing when the path is not a payment address.
std::optional<HttpReply> answerPaymentPage(SimulatorState& state, const HttpRequest& request);

} // namespace gateway
