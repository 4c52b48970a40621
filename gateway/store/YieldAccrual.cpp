/*
 * Pays out daily gold yield for the Beijing days that have ended since a mark kept in the config
 * table. Each missed day is run in turn over the customers, adding the yield on current gold to
 * that of their running term holdings, and the mark moves once all days are done. The profit
 * record per customer and day guards against paying twice when a day is run again.
 */
#include "gateway/store/YieldAccrual.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/HoldingRecords.h"
#include "gateway/store/OrderRecords.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/Store.h"
#include "gateway/support/ChinaTime.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <optional>
#include <string>

namespace gateway {

namespace {

using decimal::Decimal;
using decimal::RoundingMode;

constexpr int kScale = 4;
constexpr long long kDaysPerYear = 365;

// The last Beijing day whose yield is recorded.
std::optional<long long> accruedDay(Store& store) {
    Store::Query query = store.query("SELECT value FROM config WHERE key = 'yieldAccruedDay'");
    if (!query->executeStep()) return std::nullopt;
    return std::stoll(query->getColumn(0).getString());
}

void setAccruedDay(Store& store, long long day) {
    Store::Query upsert = store.query("INSERT INTO config (key, value) VALUES ('yieldAccruedDay', ?) "
                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert->bind(1, std::to_string(day));
    upsert->exec();
}

// `yearlyFraction` is a fraction, not a percentage: 100 g at 0.02 gives 2 / 365 = 0.005479...,
// kept as 0.0054. Each holding is rounded by itself before the sum.
Decimal oneDayOf(const Decimal& grams, const Decimal& yearlyFraction) {
    return (grams * yearlyFraction / Decimal::fromInteger(kDaysPerYear)).rounded(kScale, RoundingMode::Down);
}

void accrueDay(Store& store, const SimulatorConfig& config, long long day) {
    const Decimal activeYield = Decimal::parse(config.goldActiveProfit);
    const long long from = static_cast<long long>(startOfChinaDay(day));
    // The day runs from its own Beijing midnight to the next one.
    const long long to = static_cast<long long>(startOfChinaDay(day + 1));
    const std::string dayText = chinaDateText(static_cast<double>(from));
    CustomerRecords customers(store);
    HoldingRecords holdings(store);
    OrderRecords orders(store);
    const Decimal hundred = Decimal::fromInteger(100);
    for (const std::string& userid : holdings.customerIds()) {
        Balances balances = customers.balances(userid);
        // Current gold held for unpaid orders is frozen and earns nothing.
        const Decimal earning = balances.goldActive - Decimal::parse(orders.reservedActiveGold(userid, to));
        Decimal total;
        // The configured yield is already a fraction, while term rates are percentages and are
        // divided by 100 below. A yield that does not parse adds nothing, and term holdings still
        // earn.
        if (earning.sign() > 0 && !activeYield.isNaN()) total = total + oneDayOf(earning, activeYield);
        for (const auto& [grams, rate] : holdings.runningHoldings(userid, from, to))
            total = total + oneDayOf(grams, rate / hundred);
        // A NaN from any holding would spread into the balances, so the customer is left untouched
        // for the day.
        if (total.isNaN()) continue;
        // Skipping here also keeps profitAll from growing twice. A zero total makes no record but
        // still resets profitYes to 0.
        if (total.sign() > 0 && !holdings.addProfit(userid, dayText, total)) continue; // already counted
        balances.profitYes = total;
        balances.profitAll = balances.profitAll + total;
        customers.setBalances(userid, balances);
    }
}

} // namespace

bool YieldAccrual::isDue(Store& store, double now) {
    std::optional<long long> done = accruedDay(store);
    // Compares for inequality, so a mark ahead of the clock is due as well.
    return !done || *done != chinaDayNumber(now) - 1;
}

void YieldAccrual::accrueTo(Store& store, const SimulatorConfig& config, double now) {
    const long long lastEnded = chinaDayNumber(now) - 1;
    std::optional<long long> done = accruedDay(store);
    // Nothing is paid on the first call; the mark just starts at yesterday.
    if (!done || *done >= lastEnded) {
        if (!done || *done != lastEnded) setAccruedDay(store, lastEnded); // first call, or clock set back
        return;
    }
    // With a mark of 100 and 103 the last ended day, days 101, 102 and 103 are accrued.
    for (long long day = *done + 1; day <= lastEnded; ++day)
        accrueDay(store, config, day);
    setAccruedDay(store, lastEnded);
}

} // namespace gateway
