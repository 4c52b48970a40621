/*
 * Builds the text an edit would leave and passes it through shape, decimal count and maximum in
 * turn, returning the text or nothing.
 */
#include "trading/AmountInputFilter.h"

#include "platform/decimal/Decimal.h"

#include <algorithm>

bool AmountInputFilter::isPlainDecimal(std::string_view text) {
    if (text.empty() || text.front() == '.') return false;
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::size_t AmountInputFilter::decimalPlaces(std::string_view text) {
    std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : text.size() - point - 1;
}

std::optional<std::string> AmountInputFilter::apply(const std::string& text, ui::TextRange range,
                                                    const std::string& replacement, const Limits& limits) {
    std::string result = range.replace(text, replacement);
    if (result.empty()) return result;
    // Comes before the maximum check, so that only digits and a point reach Decimal::parse.
    if (!isPlainDecimal(result)) return std::nullopt;
    // A negative limit counts as zero; cast without the clamp it would become a huge number and
    // admit any count of decimals.
    if (decimalPlaces(result) > static_cast<std::size_t>(std::max(limits.decimals, 0))) return std::nullopt;
    if (!limits.maximum.empty() && decimal::Decimal::parse(result) > decimal::Decimal::parse(limits.maximum))
        return std::nullopt;
    return result;
}
