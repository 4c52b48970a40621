/*
 * Prices and fulfils purchases of fixed-term gold. price() copies the typed terms onto the order
 * and checks the gold against the free balance, then figure() derives the grams and money.
 * checkProduct() comes last because the amount still for sale can only be compared with the grams
 * figure() has worked out. figure() takes the terms from the order instead of the body, so it can
 * run again at another price.
 */
#include "gateway/orders/TermGoldOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/store/TermHoldingRecords.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

using namespace AnswerCode;
using decimal::Decimal;

std::variant<TermProduct, Answer>
TermGoldOrder::checkProduct(const OrderInputs& inputs, const std::string& productId, const Decimal& grams) {
    Store& store = inputs.store;
    const long long now = inputs.now;
    std::optional<TermProduct> product = TermHoldingRecords(store).product(productId);
    if (!product) return Answer::refuse(kBadTermProduct, "定期金产品不存在");
    OrderRecords orders(store);
    const std::string& userid = inputs.customer.userid;
    // Live orders count as well as holdings, so a customer cannot place a second order for a
    // once-only product while the first is still live.
    if (product->onceOnly && (MarketRecords(store).holdsTermProduct(userid, productId) ||
                              orders.hasLiveTermOrder(userid, productId, now))) {
        return Answer::refuse(kBadTermProduct, "该产品每人限购一次");
    }
    // With 1000 g on offer, 600 sold and 150 reserved, 250 g are left: an order of 250 g passes
    // and one of 250.001 g is refused.
    const Decimal left = Decimal::parse(product->maxGrams) - Decimal::parse(product->soldGrams) -
                         Decimal::parse(orders.reservedTermGrams(productId, now));
    if (grams.compare(left) > 0) return Answer::refuse(kBadTermProduct, "您已超过当前可售额度");
    return *product;
}

std::variant<Decimal, Answer> TermGoldOrder::readActiveGold(const std::string& text) {
    if (text.empty()) return Decimal();
    std::optional<Decimal> grams = OrderAmounts::read(text, 3);
    if (!grams) return Answer::refuse(kNotEnoughGold, "请输入正确的活期金抵用克重（最多三位小数）");
    return *grams;
}

std::optional<Answer> TermGoldOrder::price(const OrderInputs& inputs, Order& order) const {
    order.castPriceType = textField(inputs.body, "buyCastPriceType");
    order.inputValue = textField(inputs.body, "buyPrice");
    order.termProductId = textField(inputs.body, "termGoldId");
    auto activeRead = readActiveGold(textField(inputs.body, "activeGoldNum"));
    if (auto* refusal = std::get_if<Answer>(&activeRead)) return *refusal;
    const Decimal active = std::get<Decimal>(activeRead);
    // Checked before any pricing; using the whole free balance is allowed.
    if (active.compare(inputs.freeActiveGold) > 0) return Answer::refuse(kNotEnoughGold, "活期金余额不足");
    order.activeGoldUsed = active.toString();
    if (auto refusal = figure(inputs, order)) return refusal;
    auto product = checkProduct(inputs, order.termProductId, Decimal::parse(order.grams));
    if (auto* refusal = std::get_if<Answer>(&product)) return *refusal;
    return std::nullopt;
}

std::optional<Answer> TermGoldOrder::figure(const OrderInputs& inputs, Order& order) const {
    auto read = PurchaseAmount::read(order.castPriceType, order.inputValue, inputs.price);
    if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
    const PurchaseAmount& purchase = std::get<PurchaseAmount>(read);

    Decimal couponGrams;
    // Without a coupon the purchase's own money is due and no grams are taken off.
    Decimal due = purchase.money;
    if (inputs.coupon) {
        if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, "2", purchase.money)) return refusal;
        const CouponFigures figures(*inputs.coupon, purchase.grams, purchase.money, inputs.price);
        couponGrams = figures.favorableG();
        due = figures.realValue();
        order.couponValue = due.toString();
    }
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    // Keeps `base` below from going negative: for 10 g with 0.5 g from the coupon, at most 9.5 g
    // of current gold may be used.
    if (active.compare(purchase.grams - couponGrams) > 0)
        return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过购买克重");

    const std::optional<FeeRate> rate = MarketRecords(inputs.store).feeRate("solidG");
    // For 10 g at 600 with 2 g of current gold, no coupon and a rate of 0.01: base is 8 g, the fee
    // 0.08 g or 48 yuan, the gold is worth 1200, and 6000 + 48 - 1200 = 4848 is due. A missing
    // rate means no fee.
    const Decimal base = purchase.grams - couponGrams - active;
    const Decimal fee = OrderAmounts::feeGrams(base, Decimal::parse(rate ? rate->rate : "0"));
    const Decimal feeMoney = OrderAmounts::up(fee * inputs.price, 2);
    const Decimal activeMoney = OrderAmounts::down(active * inputs.price, 2);
    // Opposite rounding could otherwise leave a cent on an order paid wholly in gold: 0.001 g at
    // 600.55 costs 0.61 rounded up, while the same gold counts for 0.60 rounded down.
    const bool nothingDue = (base + fee).isZero();

    order.grams = purchase.grams.toString();
    order.couponGrams = couponGrams.toString();
    order.feeGrams = fee.toString();
    order.feeMoney = feeMoney.toString();
    order.moneyDue = nothingDue ? "0" : (due + feeMoney - activeMoney).toString();
    return std::nullopt;
}

std::string TermGoldOrder::title(Store& store, const Order& order) const {
    std::optional<TermProduct> product = TermHoldingRecords(store).product(order.termProductId);
    return "定期金 " + (product ? product->name : order.termProductId);
}

void TermGoldOrder::fulfil(Store& store, const Order& order, long long now) const {
    CustomerRecords customers(store);
    Balances balances = customers.balances(order.userid);
    const Decimal grams = Decimal::parse(order.grams);
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    balances.goldActive = balances.goldActive - active;
    // The fixed-term balance gains all the grams bought, whatever paid for them, and the fee is
    // not part of them: buying 10 g with 2 g of current gold moves the balances by +10 and -2.
    balances.goldSolid = balances.goldSolid + grams;
    customers.setBalances(order.userid, balances);
    // The ledger records only current gold going out, so an order paid without it adds no entry
    // here.
    if (active.sign() > 0) {
        LedgerEntry entry;
        entry.kind = "fixedTerm";
        entry.typeName = "买入定期金";
        entry.direction = '-';
        entry.grams = active;
        entry.goldPrice = order.goldPrice;
        entry.typeCode = "TERM";
        entry.refId = order.id;
        customers.appendLedger(order.userid, now, entry);
    }
    if (std::optional<TermProduct> product = TermHoldingRecords(store).product(order.termProductId))
        TermHoldingRecords(store).addHolding(order.userid, *product, order.id, grams, now);
}

} // namespace gateway
