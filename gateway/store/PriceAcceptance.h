#pragma once

#include "platform/decimal/Decimal.h"

namespace gateway {

class Store;

// The one rule for the price a client froze on its screen and sends with a purchase or a sale. The
// current price is always taken. The price before it is taken only within one poll period of the change
// (the application asks for the price every 300 s, so a screen may show it that long), and only where it
// does not favour the customer over the current price: a purchase at a stale price no lower than the
// current one, a sale at a stale price no higher. So no round trip of buying and selling across a change
// gains from the stale price. Anything else is a price that has changed.
class PriceAcceptance {
public:
    static constexpr long long kPollSeconds = 300;

    enum class Side { Purchase, Sale };
    enum class Verdict { Accepted, Changed, NoPrice };

    static Verdict judge(Store& store, long long now, const decimal::Decimal& price, Side side);
};

} // namespace gateway
