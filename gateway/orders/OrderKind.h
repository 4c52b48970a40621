#pragma once

#include "gateway/protocol/Answer.h"
#include "gateway/store/CouponRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/OrderRecords.h"
#include "platform/decimal/Decimal.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace gateway {

class Store;

// What the order desk has checked before a kind prices an order: the request's body, the customer, the
// price to price it at, the chosen coupon (the customer's own, unused, unexpired and not held by another
// pending order) and the current gold that pending orders do not hold back.
struct OrderInputs {
    Store& store;
    long long now = 0;
    const nlohmann::json& body;
    const Customer& customer;
    decimal::Decimal price;
    std::optional<Coupon> coupon;
    decimal::Decimal freeActiveGold;
};

// One kind of purchase ("buyType", and the form that sends it): how its order is priced, and what paying
// it delivers. Each kind lives in its own file and is listed in OrderKinds; the order desk does what all
// kinds share (price check, coupon ownership, the money check, the card, payment and expiry).
//
// An order is its terms (what is bought and how much, the product, pieces and target, the coupon, the
// current gold given), which the body names, and its figures at a price (grams, coupon effect, fee,
// money due), which follow from the terms. The desk prices the same terms at another price to compare.
class OrderKind {
public:
    virtual ~OrderKind() = default;

    // Reads the kind's terms from the body into the order, checks them (also against what the customer
    // may use: the free current gold, what a product has left) and works out the figures at the inputs'
    // price; gives the refusal when the order cannot stand.
    virtual std::optional<Answer> price(const OrderInputs& inputs, Order& order) const = 0;
    // Works out the figures of the order's terms at the inputs' price; gives the refusal when those terms
    // cannot be priced so (the body is not read).
    virtual std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const = 0;
    // The gold the paid order credits to the customer's account (current or fixed-term), in grams.
    virtual decimal::Decimal gramsCredited(const Order& order) const {
        return decimal::Decimal::parse(order.grams);
    }
    // Whether the order can take current gold in payment ("activeGoldNum"); a kind that cannot ignores
    // or refuses the field.
    virtual bool takesCurrentGold() const { return true; }
    // Whether the current gold the order uses leaves the customer's account (a delivery of physical gold),
    // so that the order needs the trade password as a sale does. Current gold turned into the customer's
    // own fixed-term gold stays in the account.
    virtual bool sendsCurrentGoldOut() const { return false; }
    // The body key that carries the money the client computed ("netMoney"; "money" in the older forms).
    virtual const char* clientMoneyKey() const { return "netMoney"; }
    // The form of the body the kind reads, kept with the order ("" the current form; see OrderKinds).
    virtual const char* form() const { return ""; }
    // What the payment page names as bought.
    virtual std::string title(Store& store, const Order& order) const = 0;
    // Delivers a paid order inside the payment's transaction (the coupon, the card and the order's
    // state are the desk's).
    virtual void fulfil(Store& store, const Order& order, long long now) const = 0;

    // The refusal of a client's figure that differs from the gateway's money due.
    static Answer wrongSum(const std::string& moneyDue) {
        return Answer::refuse(AnswerCode::kMoneyMismatch,
                              "订单金额有误，应付" + moneyDue + "元，请返回重新计算后再下单");
    }
};

} // namespace gateway
