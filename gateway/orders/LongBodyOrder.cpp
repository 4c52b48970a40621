/*
 * Prices orders whose request carries both a weight and an amount, without saying which of the two
 * the customer entered. The price step tries both readings, keeps those that reproduce both
 * numbers, has figure() work out each, and lets the client's money pick between them. figure()
 * needs the reading and the current gold already set in the order. Title and fulfilment are handed
 * to the order kind of the same buy type.
 */
#include "gateway/orders/LongBodyOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/orders/TermGoldOrder.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/JsonFields.h"

#include <vector>

namespace gateway {

using namespace AnswerCode;
using decimal::Decimal;
using decimal::RoundingMode;

namespace {

// The money due of an order paid partly with current gold `active`, its fee (set in `fee`) included.
Decimal totalWithActiveGold(const PurchaseAmount& purchase, const std::optional<Decimal>& couponDue,
                            const Decimal& active, const Decimal& price, const Decimal& rate, Decimal& fee) {
    Decimal due;
    // By weight, the current gold comes off the grams and the rest is priced: 10 g less 4 g at
    // 600.55 is 3603.30. With a coupon, its value comes off the coupon's money due instead.
    if (purchase.castPriceType == "2") {
        due = couponDue ? OrderAmounts::up(*couponDue - active * price, 2)
                        : OrderAmounts::up((purchase.grams - active) * price, 2);
    } else {
        // By amount, the money is first turned into grams: 1000 at 600 is 1.6666… g, less 0.5 g is
        // 1.166 g rounded down, so 699.60 is due before the fee.
        const Decimal grams = couponDue ? (*couponDue / price - active).rounded(3, RoundingMode::Plain)
                                        : OrderAmounts::down(purchase.money / price - active, 3);
        due = grams * price;
    }
    // Current gold that covers the whole purchase leaves neither money nor fee due. The result can
    // fall below 0 because the gold allowed is rounded up to 0.001 g.
    if (due.sign() <= 0) {
        fee = Decimal();
        return Decimal();
    }
    fee = OrderAmounts::olderFeeMoney(due, rate);
    return (due + fee).rounded(2, RoundingMode::Plain);
}

} // namespace

Decimal LongBodyOrder::feeRate(Store& store) const {
    // Buy types other than "2" take the "activeG" rate, and a rate missing from the store counts
    // as 0.
    const std::optional<FeeRate> rate = MarketRecords(store).feeRate(m_buyType == "2" ? "solidG" : "activeG");
    return Decimal::parse(rate ? rate->rate : "0");
}

std::optional<Answer> LongBodyOrder::price(const OrderInputs& inputs, Order& order) const {
    const nlohmann::json& body = inputs.body;
    const std::string goldNum = textField(body, "goldNum");
    const std::string original = textField(body, "originalPrice");
    if (textField(body, "currentPrice") != original) return Answer::refuse(kMoneyMismatch, "订单金额不符");
    // The rate the client worked with must equal the stored one, so a rate changed in between
    // refuses the order instead of charging another fee.
    const Decimal clientRate = Decimal::parse(textField(body, "sxfRate"));
    if (clientRate.isNaN() || clientRate != feeRate(inputs.store))
        return Answer::refuse(kMoneyMismatch, "手续费率已变更，请刷新后重新下单");

    // The readings the two numbers allow: by weight ("2", goldNum) and by amount ("1", originalPrice).
    std::vector<Order> readings;
    // The weight comes first, which makes it the fallback when the client's money matches neither
    // reading.
    for (const char* castPriceType : {"2", "1"}) {
        const std::string& input = castPriceType[0] == '2' ? goldNum : original;
        auto read = PurchaseAmount::read(castPriceType, input, inputs.price);
        if (auto* purchase = std::get_if<PurchaseAmount>(&read)) {
            if (purchase->grams.toString() == Decimal::parse(goldNum).toString() &&
                purchase->money == Decimal::parse(original)) {
                // Each reading is its own copy of the order, so a refusal before the choice below
                // leaves the caller's order unchanged.
                readings.push_back(order);
                readings.back().castPriceType = castPriceType;
                readings.back().inputValue = input;
            }
        }
    }
    if (readings.empty()) {
        // Read once more by weight for its own refusal, which tells more than the general mismatch
        // that follows.
        auto read = PurchaseAmount::read("2", goldNum, inputs.price);
        if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
        return Answer::refuse(kBadOrderAmount, "订单克重与金额不符");
    }

    auto activeRead = TermGoldOrder::readActiveGold(textField(body, "activeGoldNum"));
    if (auto* refusal = std::get_if<Answer>(&activeRead)) return *refusal;
    const Decimal active = std::get<Decimal>(activeRead);
    if (m_buyType == "1" && !active.isZero())
        return Answer::refuse(kNotEnoughGold, "买入活期金不能使用活期金抵用");
    // The gold offered is held against the customer's free balance here; figure() holds it against
    // the size of the purchase.
    if (active.compare(inputs.freeActiveGold) > 0) return Answer::refuse(kNotEnoughGold, "活期金余额不足");

    // The reading whose money the client sent, else the first.
    const Decimal clientMoney = Decimal::parse(textField(body, "money"));
    const Order* chosen = nullptr;
    for (Order& reading : readings) {
        reading.activeGoldUsed = active.toString();
        if (auto refusal = figure(inputs, reading)) return refusal;
        // The first reading is taken whatever its money, and a later one replaces it only on an
        // exact match. The client's money only selects: the amount due stays the one worked out
        // here. The pointer stays good because the vector no longer grows.
        if (!chosen || Decimal::parse(reading.moneyDue) == clientMoney) chosen = &reading;
    }
    order = *chosen;
    if (m_buyType == "2") {
        // Checked after the choice, since it needs the grams of the chosen reading.
        auto product =
            TermGoldOrder::checkProduct(inputs, textField(body, "productId"), Decimal::parse(order.grams));
        if (auto* refusal = std::get_if<Answer>(&product)) return *refusal;
        order.termProductId = std::get<TermProduct>(product).id;
    }
    return std::nullopt;
}

std::optional<Answer> LongBodyOrder::figure(const OrderInputs& inputs, Order& order) const {
    auto read = PurchaseAmount::read(order.castPriceType, order.inputValue, inputs.price);
    if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
    const PurchaseAmount& purchase = std::get<PurchaseAmount>(read);
    Decimal couponGrams;
    std::optional<Decimal> couponDue;
    if (inputs.coupon) {
        if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, m_buyType, purchase.money))
            return refusal;
        const CouponFigures figures(*inputs.coupon, purchase.grams, purchase.money, inputs.price);
        couponGrams = figures.favorableG();
        couponDue = figures.realValue();
    }
    // Current gold may not exceed the grams bought nor, with a coupon, the grams its money due
    // still pays for, rounded up: 1000 due at 600 allows 1.667 g and refuses 1.668 g.
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    if (active.compare(purchase.grams) > 0 ||
        (couponDue && active.compare(OrderAmounts::up(*couponDue / inputs.price, 3)) > 0))
        return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过购买克重");

    const Decimal rate = feeRate(inputs.store);
    Decimal fee;
    Decimal total;
    if (!active.isZero()) {
        total = totalWithActiveGold(purchase, couponDue, active, inputs.price, rate, fee);
    } else {
        const Decimal base = couponDue.value_or(purchase.money);
        // With a coupon the fee is rounded up to the fen: 1000.10 at a rate of 0.004 is 4.0004, so
        // 4.01.
        fee = couponDue ? OrderAmounts::up(base * rate, 2) : OrderAmounts::olderFeeMoney(base, rate);
        total = base + fee;
    }
    order.grams = purchase.grams.toString();
    order.couponGrams = couponGrams.toString();
    if (couponDue) order.couponValue = couponDue->toString();
    // The fee is worked out directly in money, so the order's fee in grams is not set here.
    order.feeMoney = fee.toString();
    order.moneyDue = total.toString();
    return std::nullopt;
}

std::string LongBodyOrder::title(Store& store, const Order& order) const {
    return orderKindFor(m_buyType)->title(store, order);
}

void LongBodyOrder::fulfil(Store& store, const Order& order, long long now) const {
    // Delivery depends only on the buy type, so gold bought through this request is booked as in
    // any other order of that type.
    orderKindFor(m_buyType)->fulfil(store, order, now);
}

} // namespace gateway
