#pragma once

#include "gateway/orders/OrderKind.h"

namespace gateway {

// The older one-piece delivery form: "buyType" "3" on "deal/regOrderNoBySn" in the long shape ("goldNum",
// "money", "productNum" and "amount" "1"). It prices the piece in grams at the price P: its weight W plus
// the making charge L × W up 6 ÷ P up 3 (a piece sold at its market price, valuationType 1: that price
// ÷ P up 3, as every form prices it), and for express ("takeType" "2") the freight ÷ P up 3 and the
// insurance ÷ P up 3; T is their sum and "goldNum" must be T (else 2103 with the money due, as for a
// "money" that differs). With a coupon (C and V worked out on T and
// T × P up 2, as the picker offered them) the money before current gold is V. Current gold O ("0" for
// none; at most the free balance and T, and with a coupon O × P up 2 at most V) brings "money" to
// (T − O down 3) × P up 2, or V − (O × P down 2) up 2 with a coupon, never below 0. Paying makes the
// delivery order as the current form's orders do.
class OlderPhysicalGoldOrder : public OrderKind {
public:
    std::optional<Answer> price(const OrderInputs& inputs, Order& order) const override;
    std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const override;
    // The piece is the same at any price: no gold is credited.
    decimal::Decimal gramsCredited(const Order& /*order*/) const override { return {}; }
    const char* form() const override { return "older"; }
    bool sendsCurrentGoldOut() const override { return true; }
    const char* clientMoneyKey() const override { return "money"; }
    std::string title(Store& store, const Order& order) const override;
    void fulfil(Store& store, const Order& order, long long now) const override;
};

} // namespace gateway
