#pragma once

#include "gateway/server/HttpExchange.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace gateway {

struct SimulatorState;

// The control calls of coupons and orders:
//   POST /control/coupons  {"phone" | "userid", "name", "couponType", "costType", "cost", "content",
//                           "productTypes", "minOrder", "validDays"} → {"id"}
//   GET  /control/coupons?phone=P | ?userid=U → {"coupons": [...]} every coupon of the customer
//   GET  /control/orders[?phone=P | ?userid=U] → {"orders": [...]} newest first, with "payUrl"
//   POST /control/orders/complete {"id"} → the order, paid (as the payment page's "支付" does)
//   POST /control/orders/cancel {"id"} → the order, cancelled when it was pending
// Nothing when the path is none of these.
std::optional<HttpReply> answerOrderControl(SimulatorState& state, const std::string& method,
                                            const std::string& path, const nlohmann::json& input,
                                            const std::multimap<std::string, std::string>& query);

} // namespace gateway
