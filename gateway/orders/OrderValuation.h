#pragma once

#include "platform/decimal/Decimal.h"

namespace gateway {

class OrderKind;
struct Order;
struct OrderInputs;

// Whether an order priced at a price other than the current one leaves the customer no better off than
// the same order at the current price. Both are valued at the current price P: what the customer gives
// (the money due, and the current gold given at P) less the gold the order credits (at P); physical
// pieces are the same in both orders and cancel out. So a purchase in money at a stale price must cost no
// less, and current gold given at a stale price must be no fewer grams for the same goods, whatever
// mixture of money and gold pays for it.
class OrderValuation {
public:
    // What `order` costs the customer, valued at `price`.
    static decimal::Decimal customersCost(const OrderKind& kind, const Order& order,
                                          const decimal::Decimal& price);
    // Whether `order` costs the customer no less than its terms priced at the current price
    // (`atCurrentPrice.price`); false when those terms cannot be priced at it.
    static bool costsNoLessThanNow(const OrderKind& kind, const OrderInputs& atCurrentPrice,
                                   const Order& order);
};

} // namespace gateway
