#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gateway {

class OrderKind;
struct Order;

// The kinds of purchase the gateway sells, by "buyType": "1" current gold (CurrentGoldOrder), "2"
// fixed-term gold (TermGoldOrder), "3" physical gold (PhysicalGoldOrder). A further kind is one more
// class and one more line here.
const OrderKind* orderKindFor(const std::string& buyType);
// The kind of a "deal/regOrderNoBySn" body: the kind of its "buyType", except the older delivery form's
// long shape ("buyType" "3" with "goldNum" and no "netMoney"; OlderPhysicalGoldOrder).
const OrderKind* orderKindForBody(const nlohmann::json& body);
// The older long order form of "customer/regOrderNoBySn" for "buyType" "1" and "2" (LongBodyOrder);
// paying such an order delivers as the kind of its "buyType" does.
const OrderKind* longBodyKindFor(const std::string& buyType);
// The kind that placed a stored order, by its "buyType" and the form of its body ("" the current form,
// "older" the older delivery form, "long" the older long form).
const OrderKind* orderKindOf(const Order& order);

} // namespace gateway
