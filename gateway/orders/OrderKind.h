#pragma once

#include "gateway/protocol/Answer.h"
#include "gateway/store/CouponRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/OrderRecords.h"
#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>

namespace gateway {

struct ActionContext;

// What the order desk has checked before a kind prices an order: the customer, the accepted price, the
// chosen coupon (the customer's own, unused, unexpired and not held by another pending order) and the
// current gold that pending orders do not hold back.
struct OrderInputs {
    ActionContext& context;
    const Customer& customer;
    decimal::Decimal price;
    std::optional<Coupon> coupon;
    decimal::Decimal freeActiveGold;
};

// One kind of purchase ("buyType"): how its order is priced from the request body, and what paying it
// delivers. Each kind lives in its own file and is listed in OrderKinds; the order desk does what all
// kinds share (price check, coupon ownership, the money check, the card, payment and expiry).
class OrderKind {
public:
    virtual ~OrderKind() = default;

    // Reads the kind's keys of the body and fills the order's figures (grams, fee, coupon effect,
    // current gold used, money due, product); gives the refusal when the order cannot stand.
    virtual std::optional<Answer> price(OrderInputs& inputs, Order& order) const = 0;
    // Whether the current gold the order uses leaves the customer's account (a delivery of physical gold),
    // so that the order needs the trade password as a sale does. Current gold turned into the customer's
    // own fixed-term gold stays in the account.
    virtual bool sendsCurrentGoldOut() const { return false; }
    // The body key that carries the money the client computed ("netMoney"; "money" in the older form).
    virtual const char* clientMoneyKey() const { return "netMoney"; }
    // What the payment page names as bought.
    virtual std::string title(Store& store, const Order& order) const = 0;
    // Delivers a paid order inside the payment's transaction (the coupon, the card and the order's
    // state are the desk's).
    virtual void fulfil(Store& store, const Order& order, long long now) const = 0;
};

} // namespace gateway
