/*
 * Prices physical gold orders and turns paid ones into deliveries. price() reads the request body,
 * copies the receiver onto the order and hands over to figure(), which works from fields already
 * on the order and so can also reprice an existing one. On payment fulfil() uses the sums stored
 * then, without a new quote. An empty optional means success; after a refusal from price() the
 * order may already be partly filled.
 */
#include "gateway/orders/PhysicalGoldOrder.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/store/AddressRecords.h"
#include "gateway/store/DeliveryOrderRecords.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/DeliveryQuote.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

namespace {

using namespace AnswerCode;
using decimal::Decimal;

constexpr long long kMostPieces = 100;

// "1" to "100", digits only.
std::optional<long long> readPieces(const std::string& text) {
    // The three-character limit keeps std::stoll from overflowing, and the leading zero test
    // refuses "0" and "007". "101" passes here and is refused by the range check below.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
        text.front() == '0')
        return std::nullopt;
    const long long pieces = std::stoll(text);
    if (pieces < 1 || pieces > kMostPieces) return std::nullopt;
    return pieces;
}

std::string couponText(const Decimal& grams) {
    // No coupon grams gives an empty text rather than a "-0" entry.
    return grams.isZero() ? std::string() : "-" + grams.toString() + "克";
}

} // namespace

// The order is written only after the lookup succeeds, so a refusal here leaves it as it was.
std::optional<Answer> PhysicalGoldOrder::takeTarget(Store& store, const std::string& userid,
                                                    const std::string& takeType, const std::string& targetId,
                                                    Order& order) {
    if (takeType == "2") {
        std::optional<DeliveryAddress> address = AddressRecords(store).find(userid, targetId);
        if (!address) return Answer::refuse(kBadOrderAmount, "请选择配送地址");
        order.receiver = address->name;
        order.receiverPhone = address->phone;
        order.receiverAddress = address->address;
    } else if (takeType == "1") {
        std::optional<GoldStore> pickUp = ProductRecords(store).store(targetId);
        if (!pickUp) return Answer::refuse(kBadOrderAmount, "请选择自提门店");
        order.receiver = pickUp->name;
        order.receiverPhone = pickUp->phone;
        order.receiverAddress = pickUp->address;
    } else {
        return Answer::refuse(kBadOrderAmount, "提货方式不正确");
    }
    order.takeType = takeType;
    order.addressId = targetId;
    return std::nullopt;
}

std::optional<Answer> PhysicalGoldOrder::price(const OrderInputs& inputs, Order& order) const {
    const nlohmann::json& body = inputs.body;
    std::optional<Product> product = ProductRecords(inputs.store).product(textField(body, "productId"));
    if (!product) return Answer::refuse(kBadOrderAmount, "该产品不存在");
    const std::optional<long long> pieces = readPieces(textField(body, "amount"));
    if (!pieces) return Answer::refuse(kBadOrderAmount, "提金数量应为1至100件");
    if (auto refusal = takeTarget(inputs.store, inputs.customer.userid, textField(body, "takeType"),
                                  textField(body, "addressId"), order))
        return refusal;
    const std::string activeText = textField(body, "activeGoldNum");
    // Absent text counts as no gold, while text that cannot be read leaves the optional empty and
    // is refused.
    std::optional<Decimal> active = activeText.empty() ? Decimal() : OrderAmounts::read(activeText, 3);
    if (!active) return Answer::refuse(kNotEnoughGold, "请输入正确的活期金抵用克重（最多三位小数）");
    // figure() reads the product, pieces and gold from the order, not from the body, so they must
    // be set before it is called.
    order.productId = product->id;
    order.amount = *pieces;
    order.activeGoldUsed = active->toString();
    if (auto refusal = figure(inputs, order)) return refusal;
    // What the gold takes (more than the customer named, when it pays the whole) must be free.
    if (Decimal::parse(order.activeGoldUsed).compare(inputs.freeActiveGold) > 0)
        return Answer::refuse(kNotEnoughGold, "活期金余额不足");
    return std::nullopt;
}

std::optional<Answer> PhysicalGoldOrder::figure(const OrderInputs& inputs, Order& order) const {
    std::optional<Product> product = ProductRecords(inputs.store).product(order.productId);
    if (!product) return Answer::refuse(kBadOrderAmount, "该产品不存在");
    // Taken before activeGoldUsed is overwritten below, so both quotes start from the same grams.
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    const bool express = order.takeType == "2";
    // The first quote leaves the coupon out, because the coupon's minimum and its value are worked
    // out from this quote's total and grams.
    DeliveryQuote quote =
        DeliveryQuote::compute(*product, inputs.price, order.amount, express, nullptr, nullptr, active);
    if (inputs.coupon) {
        if (auto refusal = PurchaseAmount::checkCoupon(*inputs.coupon, "3", quote.total)) return refusal;
        const CouponFigures figures(*inputs.coupon, quote.totalGrams, quote.total, inputs.price);
        if (!figures.isValid()) return Answer::refuse(kBadCoupon, "优惠券不可用");
        // The second quote replaces the first, now with the coupon's figures. The pointers refer
        // into `figures`, which lives until the end of this block.
        quote = DeliveryQuote::compute(*product, inputs.price, order.amount, express, &figures.favorableG(),
                                       &figures.realValue(), active);
        order.couponValue = figures.realValue().toString();
    }
    // Placed after the coupon step so that one test covers whichever quote is final.
    if (!quote.valid) return Answer::refuse(kBadOrderAmount, "产品价格暂不可用");
    // Naming exactly the grams that pay for the whole is allowed; only more is refused.
    if (active.compare(quote.goldForWhole) > 0)
        return Answer::refuse(kNotEnoughGold, "活期金抵用不能超过应付克重");

    // Recorded as a purchase by amount, with the quote's total standing where a typed sum would
    // be. fulfil() later adds the express fee to that total.
    order.castPriceType = "1";
    order.inputValue = quote.total.toString();
    // The grams the quote takes can differ from those the customer named, which is why price()
    // compares this field, not the typed one, with the free balance.
    order.activeGoldUsed = quote.goldTaken.toString();
    order.grams = quote.gramsDue.toString();
    order.couponGrams = quote.couponGrams.toString();
    order.feeMoney = quote.expressMoney.toString();
    order.moneyDue = quote.netMoney.toString();
    return std::nullopt;
}

std::string PhysicalGoldOrder::title(Store& store, const Order& order) const {
    std::optional<Product> product = ProductRecords(store).product(order.productId);
    // A product that can no longer be found is shown by its id.
    return "提金 " + (product ? product->name : order.productId) + " ×" + std::to_string(order.amount);
}

void PhysicalGoldOrder::fulfil(Store& store, const Order& order, long long now) const {
    CustomerRecords customers(store);
    const Decimal active = Decimal::parse(order.activeGoldUsed);
    // An order paid without current gold changes no balance and leaves no ledger entry.
    if (active.sign() > 0) {
        Balances balances = customers.balances(order.userid);
        // The balances are read, changed and written back as a whole, so the other balances keep
        // the values just read.
        balances.goldActive = balances.goldActive - active;
        customers.setBalances(order.userid, balances);
        LedgerEntry entry;
        entry.kind = "delivery";
        entry.typeName = "提金";
        entry.direction = '-';
        entry.grams = active;
        entry.goldPrice = order.goldPrice;
        entry.typeCode = "TJ";
        entry.refId = order.id;
        customers.appendLedger(order.userid, now, entry);
    }
    DeliveryOrder delivery;
    delivery.orderId = order.id;
    delivery.userid = order.userid;
    delivery.productId = order.productId;
    delivery.num = order.amount;
    delivery.grams = order.grams;
    delivery.userGold = order.activeGoldUsed;
    delivery.userCoupon = couponText(Decimal::parse(order.couponGrams));
    delivery.userCash = order.moneyDue;
    // The price of the goods plus express, not the cash due: 1200 of goods and 20 of express give
    // 1220, even when gold pays part and userCash is lower.
    delivery.totalPrice = (Decimal::parse(order.inputValue) + Decimal::parse(order.feeMoney)).toString();
    delivery.takeType = order.takeType;
    delivery.createdAt = now;
    delivery.receiver = order.receiver;
    delivery.phone = order.receiverPhone;
    delivery.address = order.receiverAddress;
    DeliveryOrderRecords(store).add(delivery);
}

} // namespace gateway
