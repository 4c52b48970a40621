/*
 * Checks decimal arithmetic on number texts. One table drives the four operations through a small
 * dispatcher, giving a rounding mode and a scale for each case, and compares the printed result as
 * text, so that the form of the number counts as well as its value. A second test covers operands
 * that give no number.
 */
#include "core/YTDecimalObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Op { Add, Subtract, Multiply, Divide };

std::string run(Op op, const char* first, const char* second, unsigned mode, std::int16_t scale) {
    switch (op) {
    case Op::Add:
        return YTDecimalObject::addWithFirstString(first, second, mode, scale);
    case Op::Subtract:
        return YTDecimalObject::subtractWithFirstString(first, second, mode, scale);
    case Op::Multiply:
        return YTDecimalObject::multiplyWithFirstString(first, second, mode, scale);
    case Op::Divide:
        return YTDecimalObject::divideWithFirstString(first, second, mode, scale);
    }
    return {};
}

// The value 1.005 at scale 2 separates the modes: 1 rounds down to 1, 2 rounds up to 1.01, 0 takes
// the tie away from zero to 1.01, and 3 takes it to 1.00, whose last digit is even. A binary
// double could not hold 1.005 exactly, so the tie also shows that the arithmetic is decimal.
TEST(YTDecimalObject, ComputesExactlyAndRoundsOnceInTheModeGiven) {
    struct Case {
        Op op;
        const char* first;
        const char* second;
        unsigned mode;
        std::int16_t scale;
        const char* result;
    };
    const Case cases[] = {
        {Op::Add, "0.1", "0.2", 2, 2, "0.3"},
        {Op::Divide, "100", "3", 1, 3, "33.333"},
        {Op::Divide, "100", "3", 2, 3, "33.334"},
        {Op::Multiply, "1.005", "1", 1, 2, "1"},
        {Op::Multiply, "1.005", "1", 2, 2, "1.01"},
        {Op::Multiply, "1.005", "1", 0, 2, "1.01"},
        {Op::Multiply, "1.005", "1", 3, 2, "1"},
        // Mode 1 goes towards negative infinity, so away from zero below zero; mode 2 towards zero.
        {Op::Subtract, "0", "0.005", 1, 2, "-0.01"},
        {Op::Subtract, "0", "0.005", 2, 2, "0"},
        {Op::Subtract, "0", "0.005", 0, 2, "-0.01"},
        // Trailing zeros and a bare point are not printed.
        {Op::Add, "2.50", "0", 1, 2, "2.5"},
        {Op::Add, "3.000", "0", 1, 3, "3"},
        {Op::Subtract, "340.10", "0.10", 1, 2, "340"},
        // Negative scales round to tens and hundreds.
        {Op::Multiply, "123.4", "10", 1, -2, "1200"},
        {Op::Multiply, "123.4", "10", 2, -2, "1300"},
        {Op::Divide, "12345", "1", 0, -1, "12350"},
        // A fee and a weight as the trading screens compute them.
        {Op::Multiply, "2000", "0.005", 2, 2, "10"},
        {Op::Divide, "1000", "268.35", 1, 4, "3.7264"},
        {Op::Divide, "1000", "268.35", 2, 3, "3.727"},
        // Exponents are read.
        {Op::Add, "1e2", "1.5E-1", 1, 4, "100.15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " op " + c.second + " mode " + std::to_string(c.mode) +
                     " scale " + std::to_string(c.scale));
        EXPECT_EQ(run(c.op, c.first, c.second, c.mode, c.scale), c.result);
    }
}

// Failure comes back as the text "NaN", so callers have to compare for it. A number followed by
// other text, such as 12元, is refused as a whole, and the bad operand is tried in both positions.
TEST(YTDecimalObject, NotANumberForDivisionByZeroAndOperandsThatHoldNoNumber) {
    EXPECT_EQ(YTDecimalObject::divideWithFirstString("1", "0", 1, 2), "NaN");
    EXPECT_EQ(YTDecimalObject::divideWithFirstString("1", "0.00", 2, 2), "NaN");
    for (const char* bad : {"", "abc", "1.2.3", "12元", "."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(YTDecimalObject::addWithFirstString(bad, "1", 1, 2), "NaN");
        EXPECT_EQ(YTDecimalObject::multiplyWithFirstString("1", bad, 2, 2), "NaN");
    }
}

} // namespace
