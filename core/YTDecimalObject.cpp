/*
 * Parses two decimal texts, applies one operation and hands the unrounded result to a shared last
 * step that rounds and formats it. Operand order matters for subtraction and division: the second
 * is taken from, or divides, the first.
 */
#include "core/YTDecimalObject.h"

#include "platform/decimal/Decimal.h"

namespace {

using decimal::Decimal;
using decimal::RoundingMode;

// Unknown numbers fall to the default together with 0, so a wrong mode rounds to nearest rather
// than failing.
RoundingMode modeFromNumber(unsigned roundingMode) {
    switch (roundingMode) {
    case 1:
        return RoundingMode::Down;
    case 2:
        return RoundingMode::Up;
    case 3:
        return RoundingMode::Bankers;
    default:
        return RoundingMode::Plain;
    }
}

std::string finish(const Decimal& exact, unsigned roundingMode, std::int16_t scale) {
    return exact.rounded(scale, modeFromNumber(roundingMode)).toString();
}

} // namespace

std::string YTDecimalObject::addWithFirstString(std::string_view first, std::string_view second,
                                                unsigned roundingMode, std::int16_t scale) {
    return finish(Decimal::parse(first) + Decimal::parse(second), roundingMode, scale);
}

std::string YTDecimalObject::subtractWithFirstString(std::string_view first, std::string_view second,
                                                     unsigned roundingMode, std::int16_t scale) {
    return finish(Decimal::parse(first) - Decimal::parse(second), roundingMode, scale);
}

std::string YTDecimalObject::multiplyWithFirstString(std::string_view first, std::string_view second,
                                                     unsigned roundingMode, std::int16_t scale) {
    return finish(Decimal::parse(first) * Decimal::parse(second), roundingMode, scale);
}

std::string YTDecimalObject::divideWithFirstString(std::string_view first, std::string_view second,
                                                   unsigned roundingMode, std::int16_t scale) {
    return finish(Decimal::parse(first) / Decimal::parse(second), roundingMode, scale);
}
