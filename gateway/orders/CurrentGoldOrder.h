#pragma once

#include "gateway/orders/OrderKind.h"

namespace gateway {

// Current gold ("buyType" "1"). With G the grams bought, C the coupon's grams, V the money due after
// the coupon (the purchase's money without one), R the "activeG" rate and P the price:
// B = G − C; fee F = B × R up 3 (0 below 0.001 g); FM = F × P up 2; money due M = V + FM.
// Paying credits G grams of current gold.
class CurrentGoldOrder : public OrderKind {
public:
    std::optional<Answer> price(const OrderInputs& inputs, Order& order) const override;
    std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const override;
    // Bought with money only: "activeGoldNum" is ignored.
    bool takesCurrentGold() const override { return false; }
    std::string title(Store& store, const Order& order) const override;
    void fulfil(Store& store, const Order& order, long long now) const override;
};

} // namespace gateway
