#pragma once

#include <compare>
#include <memory>
#include <string>
#include <string_view>

namespace decimal {

// How `Decimal::rounded` treats the digits it drops.
enum class RoundingMode {
    Plain,   // to nearest, halves away from zero
    Down,    // towards negative infinity
    Up,      // towards positive infinity
    Bankers, // to nearest, halves to the even digit
};

// An exact decimal number, or not-a-number. Values are exact rationals: sums, differences, products and
// quotients are exact, and only `rounded` drops digits, once, in the direction its mode names. Values are
// immutable and cheap to copy. A value too large or too fine to hold (beyond about 39000 decimal digits)
// becomes not-a-number, as do unreadable texts and division by zero; not-a-number propagates through
// every operation.
class Decimal {
public:
    // The largest scale `rounded` accepts, either way.
    static constexpr int kMaxScale = 32767;

    Decimal(); // zero

    // An optional sign, digits with at most one point (at least one digit, on either side of it), and an
    // optional exponent ("e" or "E", an optional sign, digits). White space around the number is
    // skipped. Anything else is not-a-number.
    static Decimal parse(std::string_view text);
    static Decimal fromInteger(long long value);
    static Decimal notANumber();

    bool isNaN() const { return m_value == nullptr; }
    bool isZero() const;
    // -1, 0 or 1; 0 for not-a-number.
    int sign() const;

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator/(const Decimal& other) const; // exact; division by zero gives not-a-number
    Decimal operator-() const;

    // The value rounded to `scale` digits after the point (a negative scale rounds to tens, hundreds and
    // so on). A scale beyond kMaxScale either way gives not-a-number.
    Decimal rounded(int scale, RoundingMode mode) const;

    // -1, 0 or 1. Not-a-number sorts below every number and equals itself, so the order is total.
    int compare(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return compare(other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const { return compare(other) <=> 0; }

    // Plain text: an optional "-", digits, and a "." only when digits follow it; no exponent, no
    // grouping, no trailing zeros ("2.5", "3", "0", "-0.01"). A value whose decimal expansion does not
    // end is written rounded (Plain) to 38 significant digits. Not-a-number is "NaN".
    std::string toString() const;
    // The value rounded once to `decimals` places in the direction of `mode` and written with exactly
    // that many digits after the point, as a fixed-point format does ("0.50", "9.50", "12.000"; "3" for
    // no decimals). A negative zero is written without its sign. Not-a-number, or a count of decimals
    // below 0 or beyond kMaxScale, is "NaN".
    std::string toFixed(int decimals, RoundingMode mode = RoundingMode::Plain) const;

private:
    struct Rational;
    explicit Decimal(std::shared_ptr<const Rational> value) : m_value(std::move(value)) {}
    // The value, or not-a-number when it has grown out of range.
    static Decimal checked(std::shared_ptr<Rational> value);

    std::shared_ptr<const Rational> m_value; // null for not-a-number
};

} // namespace decimal
