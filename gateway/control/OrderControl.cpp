/*
 * Answers the control calls that issue and list coupons and that list, pay and cancel orders.
 * answerOrderControl matches the path, takes the state's lock, opens one transaction and passes a
 * single reading of the clock to the helper for the call. The helpers find the customer or order,
 * leave the work to OrderDesk and the record classes, and return a reply. That reply's status then
 * decides whether the transaction is committed, so helpers do not commit themselves.
 */
#include "gateway/control/OrderControl.h"

#include "gateway/control/ControlReply.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/OrderDesk.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/CouponRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/OrderRecords.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

using Json = nlohmann::json;
using Query = std::multimap<std::string, std::string>;

constexpr long long kOrderControlDay = 24 * 3600;

// The JSON body goes before the query, and even an empty text there wins. A body value that is not
// text is passed over in favour of the query, and a key found in neither gives an empty string.
std::string value(const Json& input, const Query& query, const std::string& key) {
    if (input.is_object() && input.contains(key) && input[key].is_string())
        return input[key].get<std::string>();
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

// The customer named by "phone" or "userid"; empty when neither is given, nothing when unknown.
std::optional<std::string> customerOf(Store& store, const Json& input, const Query& query) {
    // The phone decides when both are given. Callers must tell the empty result from the missing
    // one: the coupon calls refuse both, while listOrders refuses only an unknown customer.
    const std::string phone = value(input, query, "phone");
    const std::string userid = value(input, query, "userid");
    if (phone.empty() && userid.empty()) return std::string();
    CustomerRecords customers(store);
    std::optional<Customer> customer =
        phone.empty() ? customers.findById(userid) : customers.findByPhone(phone);
    if (!customer) return std::nullopt;
    return customer->userid;
}

// Several keys differ from the field names, such as "netMoney" for moneyDue and "favorableG" for
// couponGrams. "paidAt" is null until the order is paid, and "payUrl" is given whatever the state.
Json orderJson(const Order& order, const std::string& baseURL) {
    return {{"id", order.id},
            {"userid", order.userid},
            {"buyType", order.buyType},
            {"buyCastPriceType", order.castPriceType},
            {"buyPrice", order.inputValue},
            {"goldPrice", order.goldPrice},
            {"grams", order.grams},
            {"feeGrams", order.feeGrams},
            {"feeMoney", order.feeMoney},
            {"couponId", order.couponId},
            {"favorableG", order.couponGrams},
            {"realValue", order.couponValue},
            {"activeGoldNum", order.activeGoldUsed},
            {"termGoldId", order.termProductId},
            {"netMoney", order.moneyDue},
            {"bankCard", order.bankCard},
            {"state", order.state},
            {"createdAt", order.createdAt},
            {"paidAt", order.paidAt ? Json(*order.paidAt) : Json(nullptr)},
            {"expiresAt", order.expiresAt},
            {"payUrl", OrderDesk::paymentURL(baseURL, order)}};
}

Json orderControlCouponJson(const Coupon& coupon) {
    return {{"id", coupon.id},
            {"name", coupon.name},
            {"couponType", coupon.couponType},
            {"costType", coupon.costType},
            {"cost", coupon.cost},
            {"content", coupon.content},
            {"productTypes", coupon.productTypes},
            {"minOrder", coupon.minOrder},
            {"issuedAt", coupon.issuedAt},
            {"expiresAt", coupon.expiresAt},
            {"state", coupon.state},
            {"usedOrderId", coupon.usedOrderId}};
}

// A coupon from the control form, or the reason it cannot be one.
std::optional<Coupon> couponFromJson(const Json& input, std::string& problem) {
    // `problem` must be empty on entry, since it alone decides the result at the end. The checks
    // all run, so with several faults the last one's text is reported.
    Coupon coupon;
    coupon.name = input.value("name", "");
    coupon.couponType = input.value("couponType", "2");
    coupon.costType = input.value("costType", "1");
    coupon.cost = input.value("cost", "");
    coupon.content = input.value("content", "");
    coupon.productTypes = input.value("productTypes", "1,2,3");
    coupon.minOrder = input.value("minOrder", "0");
    // Type "2" with cost type "0" is read with 3 as the second argument; the other combinations
    // use 2.
    const bool grams = coupon.couponType == "2" && coupon.costType == "0";
    const std::optional<decimal::Decimal> cost = OrderAmounts::read(coupon.cost, grams ? 3 : 2);
    if (coupon.name.empty()) problem = "\"name\" is needed";
    if (coupon.couponType != "2" && coupon.couponType != "3") problem = "\"couponType\" is \"2\" or \"3\"";
    // Only type "3" has the upper bound, as its cost is a factor: "0.95" and "1" pass, "1.01" is
    // refused. Zero is refused for both types.
    if (!cost || cost->isZero() ||
        (coupon.couponType == "3" && cost->compare(decimal::Decimal::fromInteger(1)) > 0))
        problem = "\"cost\" must be a positive decimal text (a discount at most 1)";
    if (!OrderAmounts::read(coupon.minOrder, 2)) problem = "\"minOrder\" must be a decimal text";
    if (!problem.empty()) return std::nullopt;
    return coupon;
}

// Everything is checked before the coupon is stored, so a refusal writes nothing.
HttpReply issueCoupon(SimulatorState& state, const Json& input, long long now) {
    if (!input.is_object()) return ControlReply::error(400, "the coupon must be a JSON object");
    Store& store = *state.store;
    std::optional<std::string> userid = customerOf(store, input, {});
    if (!userid || userid->empty()) return ControlReply::error(404, "no such customer");
    std::string problem;
    std::optional<Coupon> coupon = couponFromJson(input, problem);
    if (!coupon) return ControlReply::error(400, problem);
    // Read as JSON rather than as a number, so that "30" or 1.5 can be refused with a message
    // instead of being converted.
    const Json days = input.value("validDays", Json(30));
    if (!days.is_number_integer() || days.get<long long>() < 1)
        return ControlReply::error(400, "\"validDays\" must be a positive whole number");
    coupon->userid = *userid;
    coupon->issuedAt = now;
    // Days are counted as 86400 seconds from now, not to the end of a calendar day: the default of
    // 30 adds 2592000.
    coupon->expiresAt = now + days.get<long long>() * kOrderControlDay;
    return ControlReply::ok({{"id", CouponRecords(store).issue(*coupon)}});
}

HttpReply listCoupons(Store& store, const Query& query) {
    std::optional<std::string> userid = customerOf(store, {}, query);
    if (!userid || userid->empty()) return ControlReply::error(404, "no such customer");
    Json coupons = Json::array();
    // Oldest first, with the id settling the order of coupons issued in the same second.
    Store::Query rows = store.query("SELECT id FROM coupons WHERE userid = ? ORDER BY issued_at, id");
    rows->bind(1, *userid);
    // The ids are gathered first, so the lookups below do not run while this statement is still
    // being stepped.
    std::vector<std::string> ids;
    while (rows->executeStep())
        ids.push_back(rows->getColumn(0).getString());
    for (const std::string& id : ids)
        if (std::optional<Coupon> coupon = CouponRecords(store).find(id))
            coupons.push_back(orderControlCouponJson(*coupon));
    return ControlReply::ok({{"coupons", coupons}});
}

HttpReply listOrders(SimulatorState& state, const Query& query, long long now) {
    Store& store = *state.store;
    std::optional<std::string> userid = customerOf(store, {}, query);
    if (!userid) return ControlReply::error(404, "no such customer");
    // Must come before the list is read, so that overdue orders show their new state. This makes a
    // listing write to the store, and it relies on the caller committing on a 200.
    OrderDesk(store, now).expireOverdue();
    Json orders = Json::array();
    for (const Order& order : OrderRecords(store).list(*userid))
        orders.push_back(orderJson(order, state.publicBaseURL));
    return ControlReply::ok({{"orders", orders}});
}

// `change` is "complete" or anything else, which cancels. The lookup comes first so that an
// unknown id gives 404 and does not reach the desk.
HttpReply changeOrder(SimulatorState& state, const std::string& change, const Json& input, long long now) {
    const std::string id = input.is_object() ? input.value("id", "") : "";
    Store& store = *state.store;
    if (!OrderRecords(store).find(id)) return ControlReply::error(404, "no order " + id);
    OrderDesk desk(store, now);
    if (change == "complete") {
        // pay returns the reason when it refuses and nothing when it succeeds.
        if (std::optional<std::string> problem = desk.pay(id)) return ControlReply::error(409, *problem);
    } else {
        desk.cancel(id);
    }
    // Read again because the desk changed the stored order; the dereference relies on the order
    // found above still being in the store.
    return ControlReply::ok(orderJson(*OrderRecords(store).find(id), state.publicBaseURL));
}

} // namespace

// For coupons, POST issues and any other method lists; the orders path lists for every method. The
// complete and cancel paths match POST only, so a GET there returns nothing, as an unknown path
// does.
std::optional<HttpReply> answerOrderControl(SimulatorState& state, const std::string& method,
                                            const std::string& path, const Json& input, const Query& query) {
    const bool coupons = path == "/control/coupons";
    const bool orders = path == "/control/orders";
    const bool complete = path == "/control/orders/complete" && method == "POST";
    const bool cancel = path == "/control/orders/cancel" && method == "POST";
    // Decided before locking, so calls meant for other handlers neither wait here nor open a
    // transaction.
    if (!coupons && !orders && !complete && !cancel) return std::nullopt;
    std::lock_guard guard(state.lock);
    // Declared after the guard, so it is destroyed first: a rollback finishes while the lock is
    // still held.
    SQLite::Transaction transaction(state.store->db());
    // Read once, so that expiry, payment and issue times within a call agree.
    const auto now = state.clock.nowSeconds();
    HttpReply reply;
    if (coupons) {
        reply = method == "POST" ? issueCoupon(state, input, now) : listCoupons(*state.store, query);
    } else if (orders) {
        reply = listOrders(state, query, now);
    } else {
        reply = changeOrder(state, complete ? "complete" : "cancel", input, now);
    }
    // A payment refused because the order had to be closed (its current gold gone, the price moved
    // against it) keeps the closing.
    if (reply.status == 200 || complete) transaction.commit();
    // Any other refusal leaves the transaction uncommitted, and its destructor undoes what the
    // helper wrote.
    return reply;
}

} // namespace gateway
