/*
 * Reads typed amounts into exact decimals and rounds them for the order kinds and the desk. read()
 * gives nothing for bad text, so a caller can tell it from a typed 0. Both fee methods test the
 * raw product before rounding it, and no state is kept.
 */
#include "gateway/orders/OrderAmounts.h"

namespace gateway {

using decimal::Decimal;
using decimal::RoundingMode;

namespace {

// Counts the whole text, the point included.
constexpr size_t kLongestAmount = 24;

} // namespace

std::optional<Decimal> OrderAmounts::read(const std::string& text, int decimals) {
    if (text.empty() || text.size() > kLongestAmount) return std::nullopt;
    size_t digitsBefore = 0;
    size_t position = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        ++digitsBefore;
        ++position;
    }
    if (digitsBefore == 0) return std::nullopt;
    if (position < text.size()) {
        if (text[position] != '.') return std::nullopt;
        // A point with nothing after it ("5.", a number typed up to its point) reads as the number.
        const size_t places = text.size() - position - 1;
        // "12.345" has 6 - 2 - 1 = 3 places, so it is refused when 2 are allowed.
        if (places > static_cast<size_t>(decimals)) return std::nullopt;
        for (size_t i = position + 1; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    Decimal value = Decimal::parse(text);
    if (value.isNaN()) return std::nullopt;
    return value;
}

Decimal OrderAmounts::up(const Decimal& value, int scale) {
    return value.rounded(scale, RoundingMode::Up);
}

Decimal OrderAmounts::down(const Decimal& value, int scale) {
    return value.rounded(scale, RoundingMode::Down);
}

Decimal OrderAmounts::feeGrams(const Decimal& grams, const Decimal& rate) {
    const Decimal raw = grams * rate;
    // 0.3 g at 0.002 is 0.0006 and costs nothing; without this test rounding up would charge
    // 0.001.
    if (raw.compare(Decimal::parse("0.001")) < 0) return Decimal();
    return up(raw, 3);
}

Decimal OrderAmounts::olderFeeMoney(const Decimal& money, const Decimal& rate) {
    const Decimal raw = money * rate;
    // 1 yuan at 0.005 gives 0.005 and costs 0.01; 2.50 gives 0.0125 and costs 0.02.
    if (raw.compare(Decimal::parse("0.01")) < 0) {
        return rate.sign() > 0 && !money.isZero() ? Decimal::parse("0.01") : Decimal();
    }
    return up(raw, 2);
}

Decimal OrderAmounts::least(const Decimal& a, const Decimal& b) {
    return a.compare(b) <= 0 ? a : b;
}

Decimal OrderAmounts::most(const Decimal& a, const Decimal& b) {
    return a.compare(b) >= 0 ? a : b;
}

} // namespace gateway
