/*
 * Prices the delivery of one gold piece in grams and turns those grams into money. price() reads
 * the terms from the body, stores them in the order and hands over to figure(). figure() works
 * only from the stored terms, the coupon and the inputs' price, so the same terms can be priced
 * again without a body. Naming and delivering the order are left to PhysicalGoldOrder.
 */
#include "gateway/orders/OlderPhysicalGoldOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/PhysicalGoldOrder.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

namespace {

using namespace AnswerCode;
using decimal::Decimal;

// The grams of the piece and of its charges at the price.
struct PieceGrams {
    Decimal goods; // the piece: its weight and making charge, or its market price
    // This and the insurance stay 0 unless the piece goes by express.
    Decimal freight;
    Decimal insurance;
    Decimal total;
};

// A piece sold at its market price (valuationType 1) is that price in grams, up 3; any other piece is its
// weight W and its making charge L × W up 6 ÷ P up 3.
std::optional<PieceGrams> pieceGrams(const Product& product, const Decimal& price, bool express) {
    PieceGrams grams;
    if (product.valuationType == 1) {
        // A market price of 1000 at 300 a gram is 3.3333… g, taken as 3.334.
        grams.goods = OrderAmounts::up(Decimal::parse(product.marketPrice) / price, 3);
    } else {
        const Decimal weight = Decimal::parse(product.weight);
        // W 10, L 12.5 and P 600 give 125 ÷ 600 = 0.20833…, up to 0.209, so 10.209 g.
        grams.goods = weight + OrderAmounts::up(
                                   OrderAmounts::up(Decimal::parse(product.labour) * weight, 6) / price, 3);
    }
    if (express) {
        // Each charge is rounded by itself: 20 and 5 at 600 give 0.034 + 0.009 = 0.043 g, where 25
        // rounded once would give 0.042.
        grams.freight = OrderAmounts::up(Decimal::parse(product.carriage) / price, 3);
        grams.insurance = OrderAmounts::up(Decimal::parse(product.insureance) / price, 3);
    }
    grams.total = OrderAmounts::up(grams.goods + grams.freight + grams.insurance, 3);
    if (grams.total.isNaN() || grams.total.sign() <= 0) return std::nullopt;
    return grams;
}

} // namespace

std::optional<Answer> OlderPhysicalGoldOrder::price(const OrderInputs& inputs, Order& order) const {
    const nlohmann::json& body = inputs.body;
    std::optional<Product> product = ProductRecords(inputs.store).product(textField(body, "productId"));
    if (!product) return Answer::refuse(kBadOrderAmount, "该产品不存在");
    if (textField(body, "amount") != "1" || textField(body, "productNum") != "1")
        return Answer::refuse(kBadOrderAmount, "该表单每次只能提取1件");
    // Must come before figure(), which reads order.takeType to decide on the express charges.
    if (auto refusal =
            PhysicalGoldOrder::takeTarget(inputs.store, inputs.customer.userid, textField(body, "takeType"),
                                          textField(body, "addressId"), order))
        return refusal;
    const std::string activeText = textField(body, "activeGoldNum");
    const std::optional<Decimal> active = activeText.empty() ? Decimal() : OrderAmounts::read(activeText, 3);
    if (!active) return Answer::refuse(kNotEnoughGold, "请输入正确的活期金抵用克重（最多三位小数）");
    // The balance is checked here and not in figure(), because OrderDesk prices stored orders
    // again with a free balance of 0.
    if (active->compare(inputs.freeActiveGold) > 0) return Answer::refuse(kNotEnoughGold, "活期金余额不足");
    // figure() reads the product and the current gold from the order, so both are set before the
    // call.
    order.productId = product->id;
    order.amount = 1;
    order.activeGoldUsed = active->toString();
    if (auto refusal = figure(inputs, order)) return refusal;
    // "goldNum" is the form's own sum of the piece in grams.
    const std::optional<Decimal> goldNum = OrderAmounts::read(textField(body, "goldNum"), 3);
    // Adding the coupon's grams back restores the whole piece: 9.709 stored and 0.5 from the
    // coupon need a "goldNum" of 10.209.
    if (!goldNum || *goldNum != Decimal::parse(order.grams) + Decimal::parse(order.couponGrams))
        return wrongSum(order.moneyDue);
    return std::nullopt;
}

std::optional<Answer> OlderPhysicalGoldOrder::figure(const OrderInputs& inputs, Order& order) const {
    std::optional<Product> product = ProductRecords(inputs.store).product(order.productId);
    if (!product) return Answer::refuse(kBadOrderAmount, "该产品不存在");
    const Decimal& price = inputs.price;
    const std::optional<PieceGrams> grams = pieceGrams(*product, price, order.takeType == "2");
    if (!grams) return Answer::refuse(kBadOrderAmount, "产品价格暂不可用");
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    if (active.compare(grams->total) > 0) return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过应付克重");

    const Decimal money = OrderAmounts::up(grams->total * price, 2);
    // 10.043 g less 2 g of current gold at 600 is 8.043 × 600 = 4825.80.
    Decimal due = OrderAmounts::up(OrderAmounts::down(grams->total - active, 3) * price, 2);
    Decimal couponGrams;
    if (inputs.coupon) {
        if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, "3", money)) return refusal;
        const CouponFigures figures(*inputs.coupon, grams->total, money, price);
        if (!figures.isValid()) return Answer::refuse(kBadCoupon, "优惠券不可用");
        // With V 5000 at 600, 8.333 g (4999.80) passes and 8.334 g (5000.40) is refused.
        if (OrderAmounts::up(active * price, 2).compare(figures.realValue()) > 0)
            return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过应付克重");
        couponGrams = figures.favorableG();
        order.couponValue = figures.realValue().toString();
        // The gold's worth is rounded down before it is taken off: 1.234 g at 599.99 is 740.38766,
        // counted as 740.38, so V 5000 leaves 4259.62.
        due = OrderAmounts::up(figures.realValue() - OrderAmounts::down(active * price, 2), 2);
    }
    if (due.sign() < 0) due = Decimal();

    order.castPriceType = "1";
    order.inputValue = OrderAmounts::up(grams->goods * price, 2).toString();
    // Holds the express charges, which OrderDesk takes off the money due to find what was paid for
    // gold.
    order.feeMoney = OrderAmounts::up((grams->freight + grams->insurance) * price, 2).toString();
    order.grams = (grams->total - couponGrams).toString();
    order.couponGrams = couponGrams.toString();
    order.moneyDue = due.toString();
    return std::nullopt;
}

std::string OlderPhysicalGoldOrder::title(Store& store, const Order& order) const {
    return PhysicalGoldOrder().title(store, order);
}

// OrderDesk::deliver calls this while the order is still pending; it is marked paid afterwards.
void OlderPhysicalGoldOrder::fulfil(Store& store, const Order& order, long long now) const {
    PhysicalGoldOrder().fulfil(store, order, now);
}

} // namespace gateway
