/*
 * Prices and delivers purchases of current gold. The price step copies the two purchase fields
 * from the request into the order, and figure() works from the order alone, with the coupon, price
 * and store of the inputs. Fulfilment then uses the grams that figure() left in the order, so it
 * must come after pricing.
 */
#include "gateway/orders/CurrentGoldOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

using decimal::Decimal;

std::optional<Answer> CurrentGoldOrder::price(const OrderInputs& inputs, Order& order) const {
    order.castPriceType = textField(inputs.body, "buyCastPriceType");
    order.inputValue = textField(inputs.body, "buyPrice");
    return figure(inputs, order);
}

std::optional<Answer> CurrentGoldOrder::figure(const OrderInputs& inputs, Order& order) const {
    auto read = PurchaseAmount::read(order.castPriceType, order.inputValue, inputs.price);
    if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
    const PurchaseAmount& purchase = std::get<PurchaseAmount>(read);

    Decimal couponGrams;
    Decimal due = purchase.money;
    if (inputs.coupon) {
        // The coupon is checked against the purchase's money before any reduction.
        if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, "1", purchase.money)) return refusal;
        const CouponFigures figures(*inputs.coupon, purchase.grams, purchase.money, inputs.price);
        couponGrams = figures.favorableG();
        due = figures.realValue();
        order.couponValue = due.toString();
    }
    // A missing rate counts as 0, so the order then carries no fee.
    const std::optional<FeeRate> rate = MarketRecords(inputs.store).feeRate("activeG");
    const Decimal fee =
        OrderAmounts::feeGrams(purchase.grams - couponGrams, Decimal::parse(rate ? rate->rate : "0"));
    // The fee is rounded twice, first in grams, then in money: 10 g less 1 g of coupon at a rate
    // of 0.004 is 0.036 g, which at 600.55 is 21.6198, so 21.62.
    const Decimal feeMoney = OrderAmounts::up(fee * inputs.price, 2);

    order.grams = purchase.grams.toString();
    order.couponGrams = couponGrams.toString();
    order.feeGrams = fee.toString();
    order.feeMoney = feeMoney.toString();
    order.moneyDue = (due + feeMoney).toString();
    return std::nullopt;
}

std::string CurrentGoldOrder::title(Store& /*store*/, const Order& /*order*/) const {
    return "活期金";
}

void CurrentGoldOrder::fulfil(Store& store, const Order& order, long long now) const {
    CustomerRecords customers(store);
    Balances balances = customers.balances(order.userid);
    const Decimal grams = Decimal::parse(order.grams);
    // The full grams are credited, the coupon's included: a coupon lowers the money due, not the
    // gold delivered.
    balances.goldActive = balances.goldActive + grams;
    customers.setBalances(order.userid, balances);
    LedgerEntry entry;
    entry.kind = "buy";
    entry.typeName = "买入";
    entry.grams = grams;
    entry.goldPrice = order.goldPrice;
    entry.typeCode = "BUY";
    entry.refId = order.id;
    customers.appendLedger(order.userid, now, entry);
}

} // namespace gateway
