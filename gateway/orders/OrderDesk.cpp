/*
 * Takes an order from the request to its delivery. place() settles the price, coupon, card and
 * free gold, lets the kind price the order, compares the client's money and stores the order as
 * pending. pay() checks the stored order again, delivers it and marks it paid, while cancel() and
 * expireOverdue() close orders that were not paid. Each of place(), pay() and cancel() expires
 * overdue orders first, so the checks that follow see current states. The price comparison serves
 * both placing and paying.
 */
#include "gateway/orders/OrderDesk.h"

#include "gateway/store/InvitationRecords.h"

#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/OrderKind.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/orders/OrderValuation.h"
#include "gateway/orders/UnpaidOrderReplacement.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/store/PriceAcceptance.h"
#include "gateway/store/Store.h"
#include "gateway/store/TradePasswordProof.h"
#include "gateway/support/BankCards.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/IdDraws.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/RandomText.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

using namespace AnswerCode;
using decimal::Decimal;

namespace {

std::string newOrderId(Store& store, long long now) {
    // The id begins with the day in China time, without dashes, followed by 10 drawn digits.
    std::string date = chinaDateText(static_cast<double>(now));
    std::erase(date, '-');
    return store.newId("orders", [&] { return date + store.ids().digits(10); });
}

// The grams an order's money pays for at the order's price (down to 3 places): its money less what the
// money pays beside gold (the fee, the express), so not the gold that current gold or a coupon pays.
Decimal gramsPaidWithMoney(const Order& order) {
    // With 4825.80 due, 25.80 of it for express, and a price of 600, 4800 ÷ 600 gives 8 g.
    const Decimal forGold = Decimal::parse(order.moneyDue) - Decimal::parse(order.feeMoney);
    const Decimal price = Decimal::parse(order.goldPrice);
    // An order paid wholly by gold or a coupon has no money left for gold, and counts as 0 g.
    if (forGold.sign() <= 0 || price.sign() <= 0) return Decimal();
    return OrderAmounts::down(forGold / price, 3);
}

} // namespace

std::string OrderDesk::paymentURL(const std::string& baseURL, const Order& order) {
    // The page is found by the order's random token, not by its id.
    return baseURL + "/payment/" + order.payToken;
}

std::optional<Answer> OrderDesk::acceptPrice(const std::string& text, std::string& price, bool* previous) {
    const std::optional<Decimal> given = OrderAmounts::read(text, 2);
    // Unreadable text is judged as not a number; reading `given` below relies on such a value
    // being refused.
    const PriceAcceptance::Verdict verdict = PriceAcceptance::judge(
        m_store, m_now, given.value_or(Decimal::notANumber()), PriceAcceptance::Side::Purchase);
    if (verdict == PriceAcceptance::Verdict::NoPrice) return Answer::refuse(kNoPrice, "暂无金价");
    if (verdict == PriceAcceptance::Verdict::Changed) return priceChanged();
    price = given->toString();
    // Set only when the price is accepted; a refusal leaves the caller's value as it was.
    if (previous) *previous = verdict == PriceAcceptance::Verdict::Previous;
    return std::nullopt;
}

Answer OrderDesk::priceChanged() {
    return Answer::refuse(kPriceChanged, "金价已更新，请返回刷新后重新下单");
}

bool OrderDesk::holdsAtCurrentPrice(const OrderKind& kind, const OrderInputs& inputs, const Order& order) {
    const std::optional<Decimal> current = PriceAcceptance::current(m_store);
    // Without a current price there is nothing to compare with, and at the same price the figures
    // would not differ.
    if (!current || *current == Decimal::parse(order.goldPrice)) return true;
    // Only the price changes in the copy; the coupon, customer and terms stay the same, so a
    // difference in cost comes from the price alone.
    OrderInputs atCurrentPrice = inputs;
    atCurrentPrice.price = *current;
    return OrderValuation::costsNoLessThanNow(kind, atCurrentPrice, order);
}

bool OrderDesk::holdsAtCurrentPrice(const Order& order) {
    const OrderKind* kind = orderKindOf(order);
    std::optional<Customer> customer = CustomerRecords(m_store).findById(order.userid);
    // An order whose kind or customer is not found cannot be priced again, so it is not closed for
    // its price.
    if (!kind || !customer) return true;
    std::optional<Coupon> coupon;
    // Loaded without the checks of takeCoupon(), since the pending order itself is what reserves
    // this coupon.
    if (!order.couponId.empty()) coupon = CouponRecords(m_store).find(order.couponId);
    const nlohmann::json noBody = nlohmann::json::object();
    const Decimal price = Decimal::parse(order.goldPrice);
    // The body is empty and the free gold 0, so a kind's figure() must get by with the terms kept
    // in the order.
    const OrderInputs inputs{m_store, m_now, noBody, *customer, price, coupon, Decimal()};
    return holdsAtCurrentPrice(*kind, inputs, order);
}

std::optional<Answer> OrderDesk::takeCoupon(const std::string& userid, const std::string& couponId,
                                            std::optional<Coupon>& coupon) {
    // Choosing no coupon is no refusal; `coupon` simply stays empty.
    if (couponId.empty()) return std::nullopt;
    coupon = CouponRecords(m_store).find(couponId);
    // Another customer's coupon gets the same answer as one that does not exist.
    if (!coupon || coupon->userid != userid) return Answer::refuse(kBadCoupon, "优惠券不存在");
    if (coupon->state != "unused") return Answer::refuse(kBadCoupon, "该优惠券已使用");
    // A coupon is already expired in the very second of expiresAt.
    if (coupon->expiresAt <= m_now) return Answer::refuse(kBadCoupon, "该优惠券已过期");
    if (OrderRecords(m_store).isCouponReserved(couponId, m_now))
        return Answer::refuse(kBadCoupon, "该优惠券已用于一笔待支付的订单");
    return std::nullopt;
}

Answer OrderDesk::place(ActionContext& context, const OrderKind& kind) {
    // Stands before the savepoint, so a refusal that rolls the savepoint back does not bring
    // overdue orders back to pending.
    expireOverdue();
    const nlohmann::json& body = context.body;
    std::optional<Customer> customer = CustomerRecords(m_store).findById(context.userid);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");

    std::string price;
    bool previousPrice = false;
    if (auto refusal = acceptPrice(textField(body, "goldPrice"), price, &previousPrice)) return *refusal;
    // An order placed again replaces the unpaid orders whose coupon or gold it names; a refusal below
    // leaves them as they were. A kind that takes no current gold names none.
    Store::Savepoint replacing(m_store);
    // Unreadable current gold counts as 0 here, only for finding orders to replace; refusing the
    // text is up to the kind's price().
    const Decimal activeGold =
        kind.takesCurrentGold() ? OrderAmounts::read(textField(body, "activeGoldNum"), 3).value_or(Decimal())
                                : Decimal();
    // Must come before the coupon check and the free balance: otherwise the customer's own unpaid
    // order would still hold the coupon or gold that the new one needs.
    UnpaidOrderReplacement::cancelFor(m_store, m_now, customer->userid, textField(body, "couponId"),
                                      activeGold);
    std::optional<Coupon> coupon;
    if (auto refusal = takeCoupon(customer->userid, textField(body, "couponId"), coupon)) return *refusal;
    const std::string card = textField(body, "bank_card");
    // A card in the body matters only while the customer has none; otherwise it is neither checked
    // nor kept.
    const bool bindsCard = customer->bankCard.empty() && hasField(body, "bank_card");
    if (bindsCard && !isBankCardNumber(card))
        return Answer::refuse(kBadBankCard, "请输入正确的银行卡号（12至19位数字）");

    OrderRecords orders(m_store);
    // With 5 g of current gold and 2 g held by pending orders, 3 g are free.
    const Decimal freeGold = CustomerRecords(m_store).balances(customer->userid).goldActive -
                             Decimal::parse(orders.reservedActiveGold(customer->userid, m_now));
    const OrderInputs inputs{m_store, m_now, body, *customer, Decimal::parse(price), coupon, freeGold};
    Order order;
    order.goldPrice = price;
    if (auto refusal = kind.price(inputs, order)) return *refusal;
    // The price before the current one is taken only for an order no cheaper to the customer than the
    // same order at the current price.
    if (previousPrice && !holdsAtCurrentPrice(kind, inputs, order)) return priceChanged();
    // Needs the activeGoldUsed that price() has just set, so it cannot move above that call.
    if (kind.sendsCurrentGoldOut() && Decimal::parse(order.activeGoldUsed).sign() > 0 &&
        !TradePasswordProof::isRecent(m_store, *customer, context.token, m_now))
        return Answer::refuse(kPasswordNeeded, "请先验证交易密码");

    const std::optional<Decimal> clientMoney = OrderAmounts::read(textField(body, kind.clientMoneyKey()), 2);
    if (!clientMoney) return Answer::refuse(kMoneyMismatch, "实付金额不正确");
    if (*clientMoney != Decimal::parse(order.moneyDue)) return OrderKind::wrongSum(order.moneyDue);

    order.id = newOrderId(m_store, m_now);
    order.userid = customer->userid;
    // pay() later has only the stored order to find its kind by, so the type and form are kept
    // with it.
    order.buyType = textField(body, "buyType");
    order.form = kind.form();
    order.couponId = coupon ? coupon->id : "";
    // The card waits on the order; deliver() gives it to the customer once the order is paid.
    order.bankCard = bindsCard ? card : "";
    order.state = OrderRecords::kPending;
    order.createdAt = m_now;
    // An order made at second 1000 expires at 1000 + 1800 = 2800.
    order.expiresAt = m_now + kPaymentWindowSeconds;
    order.payToken = randomHex(24);
    orders.insert(order);
    // Released only after the insert, so the replaced orders' cancellation and the new order stand
    // or fall together.
    replacing.release();
    if (Decimal::parse(order.moneyDue).isZero()) {
        pay(order.id);
        return Answer::ok();
    }
    return Answer::ok({{"url", paymentURL(context.publicBaseURL, order)}});
}

std::optional<std::string> OrderDesk::pay(const std::string& orderId) {
    expireOverdue();
    OrderRecords orders(m_store);
    std::optional<Order> order = orders.find(orderId);
    if (!order) return "订单不存在";
    // Comes before the pending test, so a repeated payment reports success and delivers nothing
    // twice.
    if (order->state == OrderRecords::kPaid) return std::nullopt;
    if (order->state != OrderRecords::kPending) return "订单已关闭，请重新下单";
    const Decimal active = Decimal::parse(order->activeGoldUsed);
    // Compares with the whole balance, not the free one: this pending order's own gold is among
    // the reservations and would be counted twice.
    if (CustomerRecords(m_store).balances(order->userid).goldActive.compare(active) < 0) {
        orders.setState(order->id, OrderRecords::kCancelled, std::nullopt);
        return "活期金余额不足，订单已取消";
    }
    // An unpaid order is no option on the price: after a change that would leave the customer better off
    // than the same order placed now, it is closed, releasing what it held.
    if (!holdsAtCurrentPrice(*order)) {
        orders.setState(order->id, OrderRecords::kCancelled, std::nullopt);
        return kPriceMovedMessage;
    }
    // The order becomes paid only after deliver() returns, so an exception there leaves it
    // unmarked.
    deliver(*order);
    orders.setState(order->id, OrderRecords::kPaid, m_now);
    return std::nullopt;
}

void OrderDesk::deliver(const Order& order) {
    if (const OrderKind* kind = orderKindOf(order)) kind->fulfil(m_store, order, m_now);
    if (!order.couponId.empty()) CouponRecords(m_store).markUsed(order.couponId, order.id);
    CustomerRecords customers(m_store);
    std::optional<Customer> customer = customers.findById(order.userid);
    // Looks at the customer afresh, because a card may have been bound since the order was placed;
    // a card already there is not replaced.
    if (customer && customer->bankCard.empty() && !order.bankCard.empty()) {
        customers.setBankCard(order.userid, order.bankCard, bankNameOfCard(order.bankCard),
                              customer->oldBankCard);
    }
    // An invited customer's first paid purchase of at least the least rewarded grams paid with money
    // rewards the inviter.
    InvitationRecords(m_store).tradePaid(order.userid, gramsPaidWithMoney(order), m_now);
}

bool OrderDesk::cancel(const std::string& orderId) {
    expireOverdue();
    OrderRecords orders(m_store);
    std::optional<Order> order = orders.find(orderId);
    // Paid, expired and already cancelled orders are left untouched, as are unknown ids.
    if (!order || order->state != OrderRecords::kPending) return false;
    // Leaving the pending state is what frees the coupon and gold; no separate release is needed.
    orders.setState(orderId, OrderRecords::kCancelled, std::nullopt);
    return true;
}

void OrderDesk::expireOverdue() {
    // Uses the time given to the constructor, so one desk judges all its orders at the same
    // moment.
    OrderRecords(m_store).expireOverdue(m_now);
}

} // namespace gateway
