#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>

namespace gateway {

class Store;

// The one rule for the price a client froze on its screen and sends with a purchase or a sale. The
// current price is always taken. The price before it is considered only within one poll period of the
// change (the application asks for the price every 300 s, so a screen may show it that long), and only
// where it leaves the customer no better off than the current price, valued at the current price:
// - a sale at it gives money for gold, so it is taken when it is no higher than the current price;
// - what a purchase costs depends on how it is paid (money, current gold or both) and on what it brings
//   (gold or goods), so a purchase at it is taken only once the order desk has priced the same order at
//   both prices and found it costing the customer no less (OrderValuation).
// Anything else is a price that has changed.
class PriceAcceptance {
public:
    static constexpr long long kPollSeconds = 300;

    enum class Side { Purchase, Sale };
    // Previous: the price before the current one, within the poll period, for a purchase: taken only
    // when the order at it costs the customer no less than at the current price.
    enum class Verdict { Accepted, Previous, Changed, NoPrice };

    static Verdict judge(Store& store, long long now, const decimal::Decimal& price, Side side);
    // The price in force now; nothing before the first price.
    static std::optional<decimal::Decimal> current(Store& store);
};

} // namespace gateway
