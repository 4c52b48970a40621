#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>

namespace gateway {

// The exact arithmetic every order shares: reading typed amounts strictly and the rounding steps of the
// buy screens ("up n" rounds towards positive infinity, "down n" towards negative infinity).
class OrderAmounts {
public:
    // A plain non-negative number ("12", "0.5", "958.60", "5." read as 5) with at most `decimals` places;
    // nothing for signs, exponents, blanks, "NaN", more places, a leading point or an empty text.
    static std::optional<decimal::Decimal> read(const std::string& text, int decimals);

    static decimal::Decimal up(const decimal::Decimal& value, int scale);
    static decimal::Decimal down(const decimal::Decimal& value, int scale);

    // The fee in grams on `grams` at `rate`: grams × rate up 3, and 0 when that product is below 0.001 g.
    static decimal::Decimal feeGrams(const decimal::Decimal& grams, const decimal::Decimal& rate);
    // The fee in yuan of the older forms on `money` at `rate`: money × rate up 2; below 0.01 it is 0.01
    // when the rate is positive and `money` not zero, else 0.
    static decimal::Decimal olderFeeMoney(const decimal::Decimal& money, const decimal::Decimal& rate);

    static decimal::Decimal least(const decimal::Decimal& a, const decimal::Decimal& b);
    static decimal::Decimal most(const decimal::Decimal& a, const decimal::Decimal& b);
};

} // namespace gateway
