/*
 * Reprices a copy of an order at the current price and compares what the two cost.
 */
#include "gateway/orders/OrderValuation.h"

#include "gateway/orders/OrderKind.h"

namespace gateway {

using decimal::Decimal;

Decimal OrderValuation::customersCost(const OrderKind& kind, const Order& order, const Decimal& price) {
    // At price 600, 100 yuan due with 0.5 g given and 1 g credited costs 100 + (0.5 - 1) × 600 =
    // -200.
    return Decimal::parse(order.moneyDue) +
           (Decimal::parse(order.activeGoldUsed) - kind.gramsCredited(order)) * price;
}

bool OrderValuation::costsNoLessThanNow(const OrderKind& kind, const OrderInputs& atCurrentPrice,
                                        const Order& order) {
    // figure() overwrites the sums, so it works on a copy.
    Order now = order;
    if (kind.figure(atCurrentPrice, now)) return false;
    const Decimal& price = atCurrentPrice.price;
    return customersCost(kind, order, price).compare(customersCost(kind, now, price)) >= 0;
}

} // namespace gateway
