/*
 * Cancels the customer's live unpaid orders in two passes, first by coupon and then by the gold
 * they hold, tracking the free grams as it goes.
 */
#include "gateway/orders/UnpaidOrderReplacement.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/OrderRecords.h"

#include <vector>

namespace gateway {

using decimal::Decimal;

void UnpaidOrderReplacement::cancelFor(Store& store, long long now, const std::string& userid,
                                       const std::string& couponId, const Decimal& activeGold) {
    OrderRecords orders(store);
    std::vector<Order> unpaid = orders.livePending(userid, now); // newest first
    // With a balance of 10 g and orders holding 3 g (newest) and 4 g, 3 g are free; a new order
    // for 5 g cancels the newest, making 6 g free, and stops.
    Decimal free = CustomerRecords(store).balances(userid).goldActive;
    for (const Order& order : unpaid)
        free = free - Decimal::parse(order.activeGoldUsed);
    auto cancel = [&](Order& order) {
        orders.setState(order.id, OrderRecords::kCancelled, std::nullopt);
        // Marking the local copy keeps the second pass from releasing the same gold twice.
        order.state = OrderRecords::kCancelled;
        free = free + Decimal::parse(order.activeGoldUsed);
    };
    for (Order& order : unpaid)
        if (!couponId.empty() && order.couponId == couponId) cancel(order);
    for (Order& order : unpaid) {
        if (activeGold.compare(free) <= 0) break;
        if (order.state == OrderRecords::kPending && Decimal::parse(order.activeGoldUsed).sign() > 0)
            cancel(order);
    }
}

} // namespace gateway
