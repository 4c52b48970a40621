#pragma once

#include "platform/decimal/Decimal.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gateway {

// The smallest share of a red packet, in grams, and the most packets one sending may hold.
inline constexpr std::string_view kLeastShareGrams = "0.001";
inline constexpr int kMostShares = 100;

// A weight in grams as the application types it: ASCII digits with at most one point and at most three
// decimals ("5", "5.", "0.25", "007"); nothing for anything else (signs, blanks, exponents, "NaN").
std::optional<decimal::Decimal> parseGrams(std::string_view text);

// An ordinary packet: `count` equal shares of at most three decimals that add up to `total`, or nothing
// when the total does not divide so.
std::optional<std::vector<decimal::Decimal>> splitEqually(const decimal::Decimal& total, int count);

// A lucky packet: `count` random shares of at least 0.001 g and three decimals that add up exactly to
// `total` (which must hold at least count x 0.001 g at three decimals). The same seed gives the same
// shares.
std::vector<decimal::Decimal> splitAtRandom(const decimal::Decimal& total, int count, std::uint64_t seed);

} // namespace gateway
