#include "gateway/orders/LongBodyOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/orders/TermGoldOrder.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/JsonFields.h"

#include <vector>

namespace gateway {

using namespace AnswerCode;
using decimal::Decimal;
using decimal::RoundingMode;

namespace {

// The figures of one reading of the order (by weight or by amount).
struct Reading {
    PurchaseAmount purchase;
    Decimal couponGrams;
    std::optional<Decimal> couponDue;
    Decimal fee;
    Decimal total;
};

Decimal totalWithActiveGold(const Reading& reading, const Decimal& active, const Decimal& price,
                            const Decimal& rate, Decimal& fee) {
    const PurchaseAmount& purchase = reading.purchase;
    Decimal due;
    if (purchase.castPriceType == "2") {
        due = reading.couponDue ? OrderAmounts::up(*reading.couponDue - active * price, 2)
                                : OrderAmounts::up((purchase.grams - active) * price, 2);
    } else {
        const Decimal grams = reading.couponDue
                                  ? (*reading.couponDue / price - active).rounded(3, RoundingMode::Plain)
                                  : OrderAmounts::down(purchase.money / price - active, 3);
        due = grams * price;
    }
    if (due.sign() <= 0) {
        fee = Decimal();
        return Decimal();
    }
    fee = OrderAmounts::olderFeeMoney(due, rate);
    return (due + fee).rounded(2, RoundingMode::Plain);
}

} // namespace

std::optional<Answer> LongBodyOrder::price(OrderInputs& inputs, Order& order) const {
    const nlohmann::json& body = inputs.context.body;
    const std::string goldNum = textField(body, "goldNum");
    const std::string original = textField(body, "originalPrice");
    if (textField(body, "currentPrice") != original) return Answer::refuse(kMoneyMismatch, "订单金额不符");
    const std::optional<FeeRate> feeRate =
        MarketRecords(inputs.context.store).feeRate(m_buyType == "2" ? "solidG" : "activeG");
    const Decimal rate = Decimal::parse(feeRate ? feeRate->rate : "0");
    const Decimal clientRate = Decimal::parse(textField(body, "sxfRate"));
    if (clientRate.isNaN() || clientRate != rate)
        return Answer::refuse(kMoneyMismatch, "手续费率已变更，请刷新后重新下单");

    // The readings the two numbers allow.
    std::vector<Reading> readings;
    for (const char* castPriceType : {"2", "1"}) {
        auto read =
            PurchaseAmount::read(castPriceType, castPriceType[0] == '2' ? goldNum : original, inputs.price);
        if (auto* purchase = std::get_if<PurchaseAmount>(&read)) {
            if (purchase->grams.toString() == Decimal::parse(goldNum).toString() &&
                purchase->money == Decimal::parse(original))
                readings.push_back({*purchase, {}, {}, {}, {}});
        }
    }
    if (readings.empty()) {
        auto read = PurchaseAmount::read("2", goldNum, inputs.price);
        if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
        return Answer::refuse(kBadOrderAmount, "订单克重与金额不符");
    }

    std::optional<TermProduct> product;
    if (m_buyType == "2") {
        auto checked = TermGoldOrder::checkProduct(inputs, textField(body, "productId"),
                                                   readings.front().purchase.grams);
        if (auto* refusal = std::get_if<Answer>(&checked)) return *refusal;
        product = std::get<TermProduct>(checked);
    }
    const std::string activeText = textField(body, "activeGoldNum");
    auto activeRead = TermGoldOrder::readActiveGold(activeText);
    if (auto* refusal = std::get_if<Answer>(&activeRead)) return *refusal;
    const Decimal active = std::get<Decimal>(activeRead);
    if (m_buyType == "1" && !active.isZero())
        return Answer::refuse(kNotEnoughGold, "买入活期金不能使用活期金抵用");
    if (active.compare(inputs.freeActiveGold) > 0) return Answer::refuse(kNotEnoughGold, "活期金余额不足");

    const Decimal clientMoney = Decimal::parse(textField(body, "money"));
    Reading* chosen = &readings.front();
    for (Reading& reading : readings) {
        const PurchaseAmount& purchase = reading.purchase;
        if (inputs.coupon) {
            if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, m_buyType, purchase.money))
                return refusal;
            const CouponFigures figures(*inputs.coupon, purchase.grams, purchase.money, inputs.price);
            reading.couponGrams = figures.favorableG();
            reading.couponDue = figures.realValue();
        }
        if (active.compare(purchase.grams) > 0 ||
            (reading.couponDue && active.compare(OrderAmounts::up(*reading.couponDue / inputs.price, 3)) > 0))
            return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过购买克重");
        if (!active.isZero()) {
            reading.total = totalWithActiveGold(reading, active, inputs.price, rate, reading.fee);
        } else {
            const Decimal base = reading.couponDue.value_or(purchase.money);
            reading.fee = reading.couponDue ? OrderAmounts::up(base * rate, 2)
                                            : OrderAmounts::olderFeeMoney(base, rate);
            reading.total = base + reading.fee;
        }
        if (reading.total == clientMoney) chosen = &reading;
    }

    order.castPriceType = chosen->purchase.castPriceType;
    order.inputValue = chosen->purchase.input;
    order.grams = chosen->purchase.grams.toString();
    order.couponGrams = chosen->couponGrams.toString();
    if (chosen->couponDue) order.couponValue = chosen->couponDue->toString();
    order.activeGoldUsed = active.toString();
    order.feeMoney = chosen->fee.toString();
    order.moneyDue = chosen->total.toString();
    if (product) order.termProductId = product->id;
    return std::nullopt;
}

std::string LongBodyOrder::title(Store& store, const Order& order) const {
    return orderKindFor(m_buyType)->title(store, order);
}

void LongBodyOrder::fulfil(Store& store, const Order& order, long long now) const {
    orderKindFor(m_buyType)->fulfil(store, order, now);
}

} // namespace gateway
