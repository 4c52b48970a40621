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
    if (latest.size() < 2 || price != Decimal::parse(latest[1].price) || now - latest[0].at > kPollSeconds)
        return Verdict::Changed;
    const bool costsTheCustomer = side == Side::Purchase ? price > current : price < current;
    return costsTheCustomer ? Verdict::Accepted : Verdict::Changed;
}

} // namespace gateway
