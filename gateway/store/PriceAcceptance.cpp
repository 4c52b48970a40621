/*
 * Judges a client's price against the two newest price rows, comparing them as numbers and not as
 * text.
 */
#include "gateway/store/PriceAcceptance.h"

#include "gateway/store/MarketRecords.h"

namespace gateway {

using decimal::Decimal;

PriceAcceptance::Verdict PriceAcceptance::judge(Store& store, long long now, const Decimal& price,
                                                Side side) {
    const std::vector<PricePoint> latest = MarketRecords(store).latestPrices(2);
    if (latest.empty()) return Verdict::NoPrice;
    if (price.isNaN()) return Verdict::Changed;
    const Decimal current = Decimal::parse(latest[0].price);
    if (price == current) return Verdict::Accepted;
    // If 500 became 510 at second 1000, a price of 500 is still considered at 1300 but not at
    // 1301.
    if (latest.size() < 2 || price != Decimal::parse(latest[1].price) || now - latest[0].at > kPollSeconds)
        return Verdict::Changed;
    if (side == Side::Purchase) return Verdict::Previous;
    // In that case a sale at 500 passes; after a drop from 510 to 500, a sale at 510 is Changed.
    return price < current ? Verdict::Accepted : Verdict::Changed;
}

std::optional<Decimal> PriceAcceptance::current(Store& store) {
    const std::optional<std::string> price = MarketRecords(store).currentPrice();
    if (!price) return std::nullopt;
    return Decimal::parse(*price);
}

} // namespace gateway
