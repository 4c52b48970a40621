/*
 * Parses typed weights and splits a total into equal or random shares. Both splits convert the
 * decimal total to whole milligrams, share it out in integers and convert back, so the shares add
 * up with no rounding loss.
 */
#include "gateway/support/RedPacketSplit.h"

#include <random>
#include <string>

namespace gateway {

namespace {

using decimal::Decimal;

const Decimal& thousand() {
    static const Decimal value = Decimal::fromInteger(1000);
    return value;
}

// Milligrams of a weight with at most three decimals.
long long milligrams(const Decimal& grams) {
    return std::stoll((grams * thousand()).toFixed(0));
}

Decimal gramsOf(long long milligrams) {
    return Decimal::fromInteger(milligrams) / thousand();
}

} // namespace

std::optional<Decimal> parseGrams(std::string_view text) {
    bool digit = false, point = false;
    int decimals = 0;
    for (char c : text) {
        if (c == '.') {
            if (point) return std::nullopt;
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
            if (point && ++decimals > 3) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // This refuses both the empty text and a lone point, so front and back below have a character
    // to read.
    if (!digit) return std::nullopt;
    std::string plain(text);
    if (plain.back() == '.') plain.pop_back();
    if (plain.front() == '.') plain.insert(plain.begin(), '0');
    return Decimal::parse(plain);
}

std::optional<std::vector<Decimal>> splitEqually(const Decimal& total, int count) {
    // A total finer than a milligram changes when rounded and is refused.
    if (count <= 0 || total.rounded(3, decimal::RoundingMode::Down) != total) return std::nullopt;
    const long long whole = milligrams(total);
    // 0.9 g for 3 gives 300 mg each; 1 g for 3 leaves a remainder and gives nothing.
    if (whole <= 0 || whole % count != 0) return std::nullopt;
    return std::vector<Decimal>(static_cast<size_t>(count), gramsOf(whole / count));
}

std::vector<Decimal> splitAtRandom(const Decimal& total, int count, std::uint64_t seed) {
    std::vector<Decimal> shares;
    if (count <= 0) return shares;
    const long long whole = milligrams(total);
    // Every share first gets the least share; the rest is dealt out in proportion to random weights,
    // rounded down, and what rounding leaves goes one milligram at a time to the first shares.
    const long long rest = whole - count;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<long long> weightOf(1, 1000000);
    std::vector<long long> weights(static_cast<size_t>(count));
    long long weightSum = 0;
    for (long long& weight : weights)
        weightSum += weight = weightOf(random);
    std::vector<long long> parts(static_cast<size_t>(count), 1);
    long long dealt = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The product is taken in 128 bits because a large rest times a weight of up to 1000000
        // could overflow 64.
        const long long extra = static_cast<long long>(static_cast<__int128>(rest) * weights[i] / weightSum);
        parts[i] += extra;
        dealt += extra;
    }
    // Rounding loses less than one milligram a share, so this ends within one round. For 0.010 g,
    // 3 shares and weights 1, 1, 2, the rest of 7 is dealt as 1, 1, 3; the 2 left over make the
    // parts 3, 3, 4.
    for (size_t i = 0; dealt < rest; i = (i + 1) % parts.size(), ++dealt)
        ++parts[i];
    for (long long part : parts)
        shares.push_back(gramsOf(part));
    return shares;
}

} // namespace gateway
