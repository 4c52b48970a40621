#pragma once

#include "gateway/server/HttpExchange.h"

#include <nlohmann/json.hpp>

namespace gateway {

struct SimulatorState;

// POST /control/delivery-orders {"phone", "productId", "count" (1 by default), "takeType" ("2" express,
// "1" pick-up), "totalPrice"}: paid delivery orders for a customer, one second apart and ending now,
// for screens that list and page them. Answers {"ids": [...]}, newest last.
HttpReply seedDeliveryOrders(SimulatorState& state, const nlohmann::json& input);

} // namespace gateway
