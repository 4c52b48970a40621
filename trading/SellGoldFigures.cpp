#include "trading/SellGoldFigures.h"

#include "core/YTDecimalObject.h"

#include "platform/decimal/Decimal.h"

namespace {

using decimal::Decimal;

constexpr unsigned kDown = 1;
constexpr unsigned kUp = 2;
constexpr const char* kDefaultMinimumFee = "0.01";

// A missing or unreadable text counts 0.
Decimal valueOf(const std::optional<std::string>& text) {
    if (!text) return Decimal();
    Decimal value = Decimal::parse(*text);
    return value.isNaN() ? Decimal() : value;
}

} // namespace

bool SellGoldFigures::isPositive(const std::string& text) {
    return valueOf(text).sign() > 0;
}

std::optional<SellGoldFigures> SellGoldFigures::compute(const std::string& price, const std::string& weight,
                                                        const std::optional<std::string>& rate,
                                                        const std::optional<std::string>& minLine) {
    if (!isPositive(weight)) return std::nullopt;
    SellGoldFigures figures;
    figures.gross = YTDecimalObject::multiplyWithFirstString(price, weight, kDown, 2);
    if (valueOf(rate).sign() > 0) {
        const std::string minimum = minLine && !minLine->empty() ? *minLine : kDefaultMinimumFee;
        if (valueOf(figures.gross) * valueOf(rate) < valueOf(minimum))
            figures.fee = minimum;
        else
            figures.fee = YTDecimalObject::multiplyWithFirstString(figures.gross, *rate, kUp, 2);
    }
    figures.income = YTDecimalObject::subtractWithFirstString(figures.gross, figures.fee, kDown, 2);
    return figures;
}

std::string SellGoldFigures::percentage(const std::string& rate) {
    if (valueOf(rate).sign() <= 0) return "0";
    return YTDecimalObject::multiplyWithFirstString(rate, "100", kUp, 2);
}
