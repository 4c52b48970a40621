/*
 * Checks decimal numbers from parsing through arithmetic, rounding and comparison to printing,
 * mostly with tables that compare printed text. Bad input, division by zero and overflow give a
 * not-a-number value that passes through further operations instead of raising an error. Quotients
 * stay exact, so digits are lost only when a value is rounded or printed.
 */
#include "platform/decimal/Decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using decimal::Decimal;
using decimal::RoundingMode;

std::string plain(std::string_view text) {
    return Decimal::parse(text).toString();
}

TEST(Decimal, ParsesDecimalTextAndPrintsItPlain) {
    struct Case {
        const char* text;
        const char* printed;
    };
    // The whole text has to be readable: blanks around the number are skipped, but one inside it
    // or a trailing letter gives NaN. A point needs a digit on at least one side, and an exponent
    // needs digits of its own. The exponent moves the point, so "1.5E-3" prints 0.0015. One that
    // is too large gives NaN, except on zero, which stays 0.
    const Case cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+7", "7"},
        {"2.50", "2.5"},
        {"3.000", "3"},
        {"5.", "5"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"007.0100", "7.01"},
        {"1e3", "1000"},
        {"1.5E-3", "0.0015"},
        {"-2.5e+2", "-250"},
        {"0e99999999", "0"},
        {"  12.5\n", "12.5"},
        {"123456789012345678901234567890.123456789", "123456789012345678901234567890.123456789"},
        {"", "NaN"},
        {" ", "NaN"},
        {".", "NaN"},
        {"-", "NaN"},
        {"abc", "NaN"},
        {"12abc", "NaN"},
        {"1.2.3", "NaN"},
        {"1e", "NaN"},
        {"1e+", "NaN"},
        {"e5", "NaN"},
        {"1,5", "NaN"},
        {"0x10", "NaN"},
        {"1 2", "NaN"},
        {"--1", "NaN"},
        {"NaN", "NaN"},
        {"1e99999", "NaN"},
        {"1e-99999", "NaN"},
        {"inf", "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plain(c.text), c.printed) << '"' << c.text << '"';
}

TEST(Decimal, ArithmeticIsExact) {
    const Decimal a = Decimal::parse("0.1");
    const Decimal b = Decimal::parse("0.2");
    // Binary doubles would give 0.30000000000000004 here.
    EXPECT_EQ((a + b).toString(), "0.3");
    EXPECT_EQ((a - b).toString(), "-0.1");
    EXPECT_EQ((a * b).toString(), "0.02");
    EXPECT_EQ((a / b).toString(), "0.5");
    // A third times three is one again: division keeps the exact quotient until it is rounded.
    const Decimal third = Decimal::fromInteger(1) / Decimal::fromInteger(3);
    // Compares the values, not their texts: the printed third is cut after 38 digits, and three
    // times that would fall just short of 1.
    EXPECT_EQ(third * Decimal::fromInteger(3), Decimal::fromInteger(1));
    // Expansions that do not end print 38 significant digits.
    EXPECT_EQ(third.toString(), "0.33333333333333333333333333333333333333");
    // The last printed digit is rounded, hence the 7 at the end.
    EXPECT_EQ((Decimal::fromInteger(-2) / Decimal::fromInteger(3)).toString(),
              "-0.66666666666666666666666666666666666667");
    // The 38 digits are counted across the point: 20 before it and 18 after it.
    EXPECT_EQ((Decimal::parse("1e20") / Decimal::fromInteger(7)).toString(),
              "14285714285714285714.285714285714285714");
    // This value has no positive counterpart in long long, so code that negates it before
    // converting would overflow.
    EXPECT_EQ(Decimal::fromInteger(LLONG_MIN).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal().toString(), "0");
}

TEST(Decimal, NotANumberForUnreadableOperandsDivisionByZeroAndOverflow) {
    const Decimal one = Decimal::fromInteger(1);
    const Decimal nan = Decimal::parse("");
    // "0.000" parses as plain zero, so the spelling of the divisor makes no difference.
    EXPECT_TRUE((one / Decimal::parse("0.000")).isNaN());
    EXPECT_TRUE((one + nan).isNaN());
    EXPECT_TRUE((nan - one).isNaN());
    EXPECT_TRUE((one * nan).isNaN());
    EXPECT_TRUE((nan / one).isNaN());
    EXPECT_TRUE(nan.rounded(2, RoundingMode::Plain).isNaN());
    // A scale one past the limit gives not-a-number, even though 1 itself would need no rounding.
    EXPECT_TRUE(one.rounded(Decimal::kMaxScale + 1, RoundingMode::Plain).isNaN());
    EXPECT_EQ(nan.toString(), "NaN");
    // Squaring a value of 30000 digits passes the limit of what a value may hold.
    const Decimal huge = Decimal::parse("1e30000");
    EXPECT_FALSE(huge.isNaN());
    EXPECT_TRUE((huge * huge).isNaN());
}

// Each value rounded at one scale in the four modes.
TEST(Decimal, RoundingModes) {
    struct Case {
        const char* value;
        int scale;
        const char* plain;
        const char* down;
        const char* up;
        const char* bankers;
    };
    // Plain takes ties away from zero, Down goes towards minus infinity, Up towards plus infinity,
    // and Bankers takes ties to the even digit. So -1.005 at scale 2 gives -1.01, -1.01, -1 and
    // -1. A result of zero carries no sign: -0.005 rounded Up is "0". A scale beyond the digits
    // present changes nothing and adds no zeros, as with 7.25 at 4.
    const Case cases[] = {
        {"1.005", 2, "1.01", "1", "1.01", "1"},
        {"1.015", 2, "1.02", "1.01", "1.02", "1.02"},
        {"-1.005", 2, "-1.01", "-1.01", "-1", "-1"},
        {"-0.005", 2, "-0.01", "-0.01", "0", "0"},
        {"2.5", 0, "3", "2", "3", "2"},
        {"3.5", 0, "4", "3", "4", "4"},
        {"-2.5", 0, "-3", "-3", "-2", "-2"},
        {"1.2349", 3, "1.235", "1.234", "1.235", "1.235"},
        {"-1.2341", 3, "-1.234", "-1.235", "-1.234", "-1.234"},
        {"7.25", 4, "7.25", "7.25", "7.25", "7.25"},
        {"0", 2, "0", "0", "0", "0"},
        // Negative scales round to tens, hundreds and thousands.
        {"1234.5", -1, "1230", "1230", "1240", "1230"},
        {"1250", -2, "1300", "1200", "1300", "1200"},
        {"1350", -2, "1400", "1300", "1400", "1400"},
        {"-1250", -2, "-1300", "-1300", "-1200", "-1200"},
        {"499.99", -3, "0", "0", "1000", "0"},
        {"500", -3, "1000", "0", "1000", "0"},
        {"0.004", -1, "0", "0", "10", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at scale " + std::to_string(c.scale));
        const Decimal value = Decimal::parse(c.value);
        EXPECT_EQ(value.rounded(c.scale, RoundingMode::Plain).toString(), c.plain);
        EXPECT_EQ(value.rounded(c.scale, RoundingMode::Down).toString(), c.down);
        EXPECT_EQ(value.rounded(c.scale, RoundingMode::Up).toString(), c.up);
        EXPECT_EQ(value.rounded(c.scale, RoundingMode::Bankers).toString(), c.bankers);
    }
}

TEST(Decimal, RoundsTheExactQuotientOnce) {
    const Decimal quotient = Decimal::fromInteger(100) / Decimal::fromInteger(3);
    EXPECT_EQ(quotient.rounded(3, RoundingMode::Down).toString(), "33.333");
    // The quotient 33.333... still has a remainder past the third decimal, so Up moves to the next
    // step.
    EXPECT_EQ(quotient.rounded(3, RoundingMode::Up).toString(), "33.334");
    // Rounding twice (first to 3, then to 2 decimals) would give 0.45 then 0.5; once gives 0.4.
    const Decimal value = Decimal::parse("0.4449");
    EXPECT_EQ(value.rounded(1, RoundingMode::Plain).toString(), "0.4");
    // A tie in the exact quotient: 1 / 8 = 0.125.
    const Decimal eighth = Decimal::fromInteger(1) / Decimal::fromInteger(8);
    // The tie lies between 0.12 and 0.13: Bankers picks the even 2, Plain moves away from zero.
    EXPECT_EQ(eighth.rounded(2, RoundingMode::Bankers).toString(), "0.12");
    EXPECT_EQ(eighth.rounded(2, RoundingMode::Plain).toString(), "0.13");
}

TEST(Decimal, ComparisonOrdersNotANumberFirst) {
    const Decimal nan = Decimal::notANumber();
    const Decimal low = Decimal::parse("-1.5");
    const Decimal high = Decimal::parse("2");
    EXPECT_EQ(low.compare(high), -1);
    EXPECT_EQ(high.compare(low), 1);
    // Equality goes by value, so trailing zeros in the source text do not count.
    EXPECT_EQ(Decimal::parse("2.000").compare(high), 0);
    EXPECT_TRUE(Decimal::parse("2.000") == high);
    EXPECT_EQ(nan.compare(low), -1);
    EXPECT_EQ(low.compare(nan), 1);
    // Unlike a floating-point NaN, this one equals itself and sorts below every number, which
    // gives sorting a consistent order.
    EXPECT_EQ(nan.compare(nan), 0);
    EXPECT_TRUE(nan < low);
    EXPECT_TRUE(high >= low);
    EXPECT_TRUE(low != high);
}

} // namespace

// Fixed-point text keeps exactly the asked number of decimals, rounding once in the given mode.
TEST(Decimal, FixedPointTextKeepsTrailingZeros) {
    struct Case {
        const char* value;
        int decimals;
        RoundingMode mode;
        const char* text;
    };
    // Short values are padded, so 9.5 becomes "9.50", and the padding stays after rounding: 1.009
    // Down is "1.00". With Bankers, 0.05 at one decimal is a tie between 0.0 and 0.1 and goes to
    // the even "0.0". A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {"9.5", 2, RoundingMode::Plain, "9.50"},   {"0", 2, RoundingMode::Plain, "0.00"},
        {"12", 3, RoundingMode::Plain, "12.000"},  {"1.005", 2, RoundingMode::Plain, "1.01"},
        {"1.009", 2, RoundingMode::Down, "1.00"},  {"1.001", 2, RoundingMode::Up, "1.01"},
        {"2.5", 0, RoundingMode::Plain, "3"},      {"-0.004", 2, RoundingMode::Plain, "0.00"},
        {"-1.5", 1, RoundingMode::Plain, "-1.5"},  {"1234567.885", 2, RoundingMode::Plain, "1234567.89"},
        {"0.05", 1, RoundingMode::Bankers, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(Decimal::parse(c.value).toFixed(c.decimals, c.mode), c.text);
    }
    // No mode is passed, and the default rounds 0.66666... up to 0.6667, where Down would give
    // 0.6666.
    EXPECT_EQ((Decimal::fromInteger(2) / Decimal::fromInteger(3)).toFixed(4), "0.6667");
    EXPECT_EQ(Decimal::notANumber().toFixed(2), "NaN");
    // Negative counts are refused here, although rounded accepts negative scales.
    EXPECT_EQ(Decimal::parse("1").toFixed(-1), "NaN");
}
