#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Exact arithmetic on decimal texts for amounts, weights and prices. Each operation reads both texts
// as decimal numbers, computes exactly, rounds the result once to `scale` decimals (a negative scale
// rounds to tens, hundreds...) in the direction of `roundingMode`, and returns its plain text without
// trailing zeros. An operand that is no number, a division by zero or an out-of-range result gives
// "NaN".
//
// Rounding modes: 0 to nearest with halves away from zero, 1 down (towards negative infinity),
// 2 up (towards positive infinity), 3 to nearest with halves to the even digit. Any other mode
// rounds as 0.
class YTDecimalObject {
public:
    static std::string addWithFirstString(std::string_view first, std::string_view second,
                                          unsigned roundingMode, std::int16_t scale);
    static std::string subtractWithFirstString(std::string_view first, std::string_view second,
                                               unsigned roundingMode, std::int16_t scale);
    static std::string multiplyWithFirstString(std::string_view first, std::string_view second,
                                               unsigned roundingMode, std::int16_t scale);
    static std::string divideWithFirstString(std::string_view first, std::string_view second,
                                             unsigned roundingMode, std::int16_t scale);
};
