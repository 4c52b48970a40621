#pragma once

#include "gateway/protocol/Answer.h"
#include "platform/decimal/Decimal.h"

#include <string>
#include <variant>

namespace gateway {

struct Coupon;

// The purchase a customer typed, by weight ("buyCastPriceType" "2": grams, up to 3 decimals, at least
// 0.001 g and at most 1000 g) or by amount ("1": yuan, up to 2 decimals, at most 100000 yuan, buying
// X ÷ P down 3 grams, at least 0.001 g), with the grams G bought and the money it costs before coupon
// and fee (X × P up 2 by weight, X by amount).
struct PurchaseAmount {
    std::string castPriceType;
    std::string input;
    decimal::Decimal grams;
    decimal::Decimal money;

    // The purchase, or the refusal that names the limit it breaks.
    static std::variant<PurchaseAmount, Answer> read(const std::string& castPriceType,
                                                     const std::string& input, const decimal::Decimal& price);
    // The refusal when `coupon` cannot serve an order of `productType` ("buyType") worth `money`.
    static std::optional<Answer> checkCoupon(const Coupon& coupon, const std::string& productType,
                                             const decimal::Decimal& money);
};

} // namespace gateway
