#pragma once

#include "platform/decimal/Decimal.h"

#include <string>

namespace gateway {

class Store;

// A customer who leaves the payment page and orders again names what the unpaid order still holds: its
// coupon, or current gold that only its release leaves free. The new order replaces such unpaid orders:
// they are cancelled, releasing their coupon and gold, before the new order is priced (inside the
// caller's savepoint, so that a refused new order leaves them as they were).
class UnpaidOrderReplacement {
public:
    // Cancels the customer's live unpaid orders that the new order replaces: the one holding `couponId`,
    // then, newest first, those holding current gold until `activeGold` fits in what is free.
    static void cancelFor(Store& store, long long now, const std::string& userid, const std::string& couponId,
                          const decimal::Decimal& activeGold);
};

} // namespace gateway
