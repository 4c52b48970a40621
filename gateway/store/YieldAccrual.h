#pragma once

namespace gateway {

class Store;
struct SimulatorConfig;

// The daily yield: at each Beijing midnight of the simulated clock every customer earns one day of the
// current-gold yield on the current-gold balance and one day of each running fixed-term holding's rate
// on its grams (each a year's rate / 365, exact, rounded down at 4 decimals). The day's total becomes
// a profit record (when above 0), "profit_yes" and an addition to "profit_all"; the balances of gold
// do not change. Called before every action with the simulated now: the days that ended since the last
// call are accrued in order, on the balances as they stood (nothing can change them between requests).
// A clock set back only moves the mark back; a day already recorded for a customer is not counted again.
class YieldAccrual {
public:
    static void accrueTo(Store& store, const SimulatorConfig& config, double now);
    // Whether accrueTo would write anything (a read-only look).
    static bool isDue(Store& store, double now);
};

} // namespace gateway
