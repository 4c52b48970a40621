/*
 * Works out the gross sum, fee and income of a gold sale in exact decimals, with texts going in
 * and coming out. `compute` builds each figure on the one before, so the fee comes from the
 * already rounded gross and the income from both. Texts are read through one helper, which lets
 * comparisons treat absent or unreadable input as 0.
 */
#include "trading/SellGoldFigures.h"

#include "core/YTDecimalObject.h"

#include "platform/decimal/Decimal.h"

namespace {

using decimal::Decimal;

constexpr unsigned kSellGoldFiguresDown = 1;
constexpr unsigned kSellGoldFiguresUp = 2;
constexpr const char* kDefaultMinimumFee = "0.01";

// A missing or unreadable text counts 0.
Decimal sellGoldFiguresValueOf(const std::optional<std::string>& text) {
    if (!text) return Decimal();
    Decimal value = Decimal::parse(*text);
    return value.isNaN() ? Decimal() : value;
}

} // namespace

bool SellGoldFigures::isPositive(const std::string& text) {
    return sellGoldFiguresValueOf(text).sign() > 0;
}

std::optional<SellGoldFigures> SellGoldFigures::compute(const std::string& price, const std::string& weight,
                                                        const std::optional<std::string>& rate,
                                                        const std::optional<std::string>& minLine) {
    if (!isPositive(weight)) return std::nullopt;
    SellGoldFigures figures;
    figures.gross = YTDecimalObject::multiplyWithFirstString(price, weight, kSellGoldFiguresDown, 2);
    if (sellGoldFiguresValueOf(rate).sign() > 0) {
        const std::string minimum = minLine && !minLine->empty() ? *minLine : kDefaultMinimumFee;
        // The product is compared before it is rounded. For price "250.5", weight "1.5" and rate
        // "0.005" the gross is 375.75 and the product 1.87875, above the default minimum, so the
        // fee rounds up to 1.88 and the income is 373.87. An absent rate counts 0 and does not get
        // here, so `*rate` holds a value.
        if (sellGoldFiguresValueOf(figures.gross) * sellGoldFiguresValueOf(rate) <
            sellGoldFiguresValueOf(minimum))
            figures.fee = minimum;
        else
            figures.fee =
                YTDecimalObject::multiplyWithFirstString(figures.gross, *rate, kSellGoldFiguresUp, 2);
    }
    figures.income =
        YTDecimalObject::subtractWithFirstString(figures.gross, figures.fee, kSellGoldFiguresDown, 2);
    return figures;
}

std::string SellGoldFigures::percentage(const std::string& rate) {
    if (sellGoldFiguresValueOf(rate).sign() <= 0) return "0";
    // Rounding up acts on the percentage: "0.005" gives "0.5", and "0.00123" gives 0.123, which
    // becomes "0.13".
    return YTDecimalObject::multiplyWithFirstString(rate, "100", kSellGoldFiguresUp, 2);
}
