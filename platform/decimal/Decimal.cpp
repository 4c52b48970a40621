/*
 * Computes exactly with decimal numbers by keeping each value as a GMP fraction. A value is a
 * shared, read-only Rational, and a null pointer stands for not-a-number. Text is scanned into
 * digits and a power of ten, made into a reduced fraction and passed through checked(), which
 * turns oversized values into not-a-number; the binary operators and rounding end in the same
 * gate. Digits are lost only when a caller rounds, or when text is made of a value whose decimals
 * never end.
 */
#include "platform/decimal/Decimal.h"

#include <gmp.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace decimal {

// The exact value: a canonical fraction (denominator positive, no common factor).
struct Decimal::Rational {
    mpq_t value;

    // mpq_init gives 0/1, a valid zero. The default constructor and setFromDecimalText rely on
    // that.
    Rational() { mpq_init(value); }
    ~Rational() { mpq_clear(value); }
    // A member-wise copy would share GMP's memory, and both destructors would free it.
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
};

namespace {

// Values whose numerator or denominator needs more bits than this count as overflow (not-a-number).
constexpr std::size_t kMaxBits = std::size_t{1} << 17;
// Exponents beyond this cannot give a value within kMaxBits.
constexpr long kMaxExponent = 40000;
// Used only by toString for values with endless decimals; others are printed in full.
constexpr int kSignificantDigits = 38;

// RAII holder of a GMP integer.
class Integer {
public:
    Integer() { mpz_init(m_value); }
    ~Integer() { mpz_clear(m_value); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return m_value; }

private:
    mpz_t m_value;
};

// Both parts are tested because a tiny value has a small numerator but a huge denominator. The
// limit of 131072 bits is about 39456 decimal digits.
bool fits(mpq_srcptr value) {
    return mpz_sizeinbase(mpq_numref(value), 2) <= kMaxBits &&
           mpz_sizeinbase(mpq_denref(value), 2) <= kMaxBits;
}

void powerOfTen(mpz_ptr result, unsigned long exponent) {
    mpz_ui_pow_ui(result, 10, exponent);
}

bool isSpace(char c) {
    // The cast is needed because isspace is undefined for negative char values, which bytes of
    // UTF-8 text can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a decimal text: the digits of the mantissa (point removed) and the power of ten they
// are multiplied by.
struct DecimalText {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

// Accepts blanks, one sign, digits with at most one point, an optional exponent and blanks, and
// nothing else. ".5" and "5." pass; ".", "1e", "1.2.3" and "1 2" give nullopt.
std::optional<DecimalText> scanDecimalText(std::string_view text) {
    std::size_t i = 0;
    auto atEnd = [&] { return i >= text.size(); };
    while (!atEnd() && isSpace(text[i]))
        ++i;
    DecimalText scanned;
    if (!atEnd() && (text[i] == '+' || text[i] == '-')) scanned.negative = text[i++] == '-';
    long fractionDigits = 0;
    bool seenPoint = false;
    for (; !atEnd(); ++i) {
        if (isDigit(text[i])) {
            scanned.digits.push_back(text[i]);
            if (seenPoint) ++fractionDigits;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (scanned.digits.empty()) return std::nullopt;
    // Counts leading zeros too. It also keeps fractionDigits at 40000 or less, on which the
    // exponent's cap below depends.
    if (scanned.digits.size() > static_cast<std::size_t>(kMaxExponent)) return std::nullopt;
    long exponent = 0;
    if (!atEnd() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (!atEnd() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t firstDigit = i;
        // The cap of 400000 stops a long exponent from overflowing. It stays out of range after
        // the fraction digits are taken off (at least 360000, against a limit of 40000), so a
        // capped exponent is still refused for a non-zero value.
        for (; !atEnd() && isDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 10 * kMaxExponent);
        if (i == firstDigit) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    while (!atEnd() && isSpace(text[i]))
        ++i;
    if (!atEnd()) return std::nullopt;
    // "12.50e3" gives the digits 1250 and 3 - 2 = 1, which is 1250 × 10 = 12500.
    scanned.exponent = exponent - fractionDigits;
    return scanned;
}

// value := digits × 10^exponent, or false when that lies out of range.
bool setFromDecimalText(mpq_ptr value, const DecimalText& text) {
    std::size_t firstNonZero = text.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return true; // zero, whatever the exponent
    // Tested before the power is computed, so an absurd exponent costs no memory or time.
    if (text.exponent > kMaxExponent || text.exponent < -kMaxExponent) return false;
    mpz_set_str(mpq_numref(value), text.digits.c_str() + firstNonZero, 10);
    Integer power;
    powerOfTen(power.get(), static_cast<unsigned long>(text.exponent < 0 ? -text.exponent : text.exponent));
    if (text.exponent >= 0)
        mpz_mul(mpq_numref(value), mpq_numref(value), power.get());
    else
        mpz_set(mpq_denref(value), power.get());
    // Reduces the fraction, which GMP's other fraction functions require: "12.5" is 125/10 here
    // and becomes 25/2.
    mpq_canonicalize(value);
    if (text.negative) mpq_neg(value, value);
    return true;
}

// The integer nearest to numerator / denominator (denominator positive) in the mode's direction.
void roundQuotient(mpz_ptr result, mpz_srcptr numerator, mpz_srcptr denominator, RoundingMode mode) {
    Integer remainder;
    // Because the quotient is a floor, Down goes towards minus infinity and Up towards plus
    // infinity, not towards and away from zero: -2.5 gives -3 and -2.
    mpz_fdiv_qr(result, remainder.get(), numerator, denominator); // floor; remainder in [0, denominator)
    if (mpz_sgn(remainder.get()) == 0) return;
    bool up = false;
    switch (mode) {
    case RoundingMode::Down:
        up = false;
        break;
    case RoundingMode::Up:
        up = true;
        break;
    case RoundingMode::Plain:
    case RoundingMode::Bankers: {
        Integer twice;
        mpz_mul_2exp(twice.get(), remainder.get(), 1);
        // Comparing twice the remainder with the denominator finds the half without a fraction. At
        // a tie 5/2 has the floor 2, so Plain gives 3 and Bankers 2; -5/2 has the floor -3, so
        // Plain keeps -3 and Bankers, finding it odd, goes up to -2.
        int half = mpz_cmp(twice.get(), denominator);
        if (half != 0)
            up = half > 0;
        else if (mode == RoundingMode::Plain)
            up = mpz_sgn(numerator) > 0; // away from zero: the floor already is, below zero
        else
            up = mpz_odd_p(result) != 0;
        break;
    }
    }
    if (up) mpz_add_ui(result, result, 1);
}

// result := value rounded to `scale` decimals.
void roundToScale(mpq_ptr result, mpq_srcptr value, int scale, RoundingMode mode) {
    Integer power;
    powerOfTen(power.get(), static_cast<unsigned long>(scale < 0 ? -scale : scale));
    Integer numerator;
    Integer denominator;
    mpz_set(numerator.get(), mpq_numref(value));
    mpz_set(denominator.get(), mpq_denref(value));
    // Shifts the wanted last digit to the units place. 1/3 at scale 2 becomes 100/3 and rounds to
    // 33, later 33/100; 1250 at scale -2 becomes 1250/100, rounds to 13 under Plain and is
    // multiplied back to 1300.
    if (scale >= 0)
        mpz_mul(numerator.get(), numerator.get(), power.get());
    else
        mpz_mul(denominator.get(), denominator.get(), power.get());
    roundQuotient(mpq_numref(result), numerator.get(), denominator.get(), mode);
    if (scale >= 0) {
        mpz_set(mpq_denref(result), power.get());
    } else {
        mpz_mul(mpq_numref(result), mpq_numref(result), power.get());
        mpz_set_ui(mpq_denref(result), 1);
    }
    mpq_canonicalize(result);
}

// The number of decimals the value's expansion needs, or -1 when it does not end.
long terminatingDecimals(mpq_srcptr value) {
    Integer rest;
    mpz_set(rest.get(), mpq_denref(value));
    // The position of the lowest set bit is the number of factors of 2.
    auto twos = static_cast<long>(mpz_scan1(rest.get(), 0));
    mpz_tdiv_q_2exp(rest.get(), rest.get(), static_cast<mp_bitcnt_t>(twos));
    Integer five;
    mpz_set_ui(five.get(), 5);
    auto fives = static_cast<long>(mpz_remove(rest.get(), rest.get(), five.get()));
    if (mpz_cmp_ui(rest.get(), 1) != 0) return -1;
    return std::max(twos, fives);
}

// The power of ten of the value's first significant digit: 10^e <= |value| < 10^(e+1). Value non-zero.
long leadingExponent(mpq_srcptr value) {
    // Only an estimate: the digit counts may be one too high, and their difference does not settle
    // the first digit. The two loops correct it: 2/3 starts at 0, but 1 is above 2/3, so e becomes
    // -1. For zero the first loop would never end.
    long e = static_cast<long>(mpz_sizeinbase(mpq_numref(value), 10)) -
             static_cast<long>(mpz_sizeinbase(mpq_denref(value), 10));
    mpq_t magnitude;
    mpq_t bound;
    mpq_init(magnitude);
    mpq_init(bound);
    mpq_abs(magnitude, value);
    auto setPower = [&](long exponent) {
        mpq_set_ui(bound, 1, 1);
        powerOfTen(exponent >= 0 ? mpq_numref(bound) : mpq_denref(bound),
                   static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    };
    for (setPower(e); mpq_cmp(bound, magnitude) > 0; setPower(e))
        --e;
    for (setPower(e + 1); mpq_cmp(bound, magnitude) <= 0; setPower(e + 1))
        ++e;
    mpq_clear(bound);
    mpq_clear(magnitude);
    return e;
}

// Plain text of a value whose expansion ends after `decimals` digits.
// The digits of a value that terminates within `decimals` places, with exactly `decimals` of them
// after the point when `keepZeros` is set, else without trailing zeros.
std::string formatDigits(mpq_srcptr value, long decimals, bool keepZeros) {
    Integer scaled;
    powerOfTen(scaled.get(), static_cast<unsigned long>(decimals));
    mpz_mul(scaled.get(), scaled.get(), mpq_numref(value));
    // Valid only if the division leaves no remainder, so decimals must be at least what
    // terminatingDecimals gives for this value.
    mpz_divexact(scaled.get(), scaled.get(), mpq_denref(value));
    mpz_abs(scaled.get(), scaled.get());
    // GMP asks for two characters beyond the digits, for a sign and the closing null.
    std::vector<char> buffer(mpz_sizeinbase(scaled.get(), 10) + 2);
    std::string digits = mpz_get_str(buffer.data(), 10, scaled.get());
    auto fractionLength = static_cast<std::size_t>(decimals);
    // Pads so that a digit remains before the point: 1/40 with 3 decimals is 25, becomes "0025"
    // and prints as 0.025.
    if (digits.size() <= fractionLength) digits.insert(0, fractionLength + 1 - digits.size(), '0');
    // Taken from the value, as scaled has lost its sign. A negative number that was rounded to
    // zero prints without a minus.
    std::string text = mpq_sgn(value) < 0 ? "-" : "";
    text += digits.substr(0, digits.size() - fractionLength);
    std::string fraction = digits.substr(digits.size() - fractionLength);
    // If the fraction is all zeros the search gives npos, and npos + 1 is 0, so everything is
    // erased and no point is written.
    if (!keepZeros) fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string formatTerminating(mpq_srcptr value, long decimals) {
    return formatDigits(value, decimals, false);
}

} // namespace

Decimal::Decimal() {
    // One zero serves all default-made values; sharing works because a stored Rational is never
    // changed.
    static const std::shared_ptr<const Rational> zero = std::make_shared<const Rational>();
    m_value = zero;
}

Decimal Decimal::parse(std::string_view text) {
    auto scanned = scanDecimalText(text);
    if (!scanned) return notANumber();
    auto value = std::make_shared<Rational>();
    if (!setFromDecimalText(value->value, *scanned)) return notANumber();
    return checked(std::move(value));
}

// The denominator stays 1 and the number is far below the bit limit, so checked() is not needed.
Decimal Decimal::fromInteger(long long value) {
    auto result = std::make_shared<Rational>();
    if (value >= 0) {
        mpz_set_ui(mpq_numref(result->value), static_cast<unsigned long>(value));
    } else {
        // Negate in unsigned arithmetic, so the most negative value works too.
        mpz_set_ui(mpq_numref(result->value), 0UL - static_cast<unsigned long>(value));
        mpz_neg(mpq_numref(result->value), mpq_numref(result->value));
    }
    return Decimal(std::move(result));
}

Decimal Decimal::checked(std::shared_ptr<Rational> value) {
    return fits(value->value) ? Decimal(std::move(value)) : notANumber();
}

Decimal Decimal::notANumber() {
    return Decimal(std::shared_ptr<const Rational>());
}

bool Decimal::isZero() const {
    return m_value && mpq_sgn(m_value->value) == 0;
}

// Gives 0 for not-a-number as well as for zero; isZero tells them apart.
int Decimal::sign() const {
    return m_value ? mpq_sgn(m_value->value) : 0;
}

Decimal Decimal::operator+(const Decimal& other) const {
    if (isNaN() || other.isNaN()) return notANumber();
    auto result = std::make_shared<Rational>();
    mpq_add(result->value, m_value->value, other.m_value->value);
    return checked(std::move(result));
}

Decimal Decimal::operator-(const Decimal& other) const {
    if (isNaN() || other.isNaN()) return notANumber();
    auto result = std::make_shared<Rational>();
    mpq_sub(result->value, m_value->value, other.m_value->value);
    return checked(std::move(result));
}

Decimal Decimal::operator*(const Decimal& other) const {
    if (isNaN() || other.isNaN()) return notANumber();
    auto result = std::make_shared<Rational>();
    mpq_mul(result->value, m_value->value, other.m_value->value);
    return checked(std::move(result));
}

Decimal Decimal::operator/(const Decimal& other) const {
    // The zero divisor has to be caught here, because GMP treats division by zero as a fatal
    // error.
    if (isNaN() || other.isNaN() || other.isZero()) return notANumber();
    auto result = std::make_shared<Rational>();
    mpq_div(result->value, m_value->value, other.m_value->value);
    return checked(std::move(result));
}

Decimal Decimal::operator-() const {
    if (isNaN()) return notANumber();
    auto result = std::make_shared<Rational>();
    mpq_neg(result->value, m_value->value);
    // Changing the sign does not change the size, so checked() is skipped.
    return Decimal(std::move(result));
}

Decimal Decimal::rounded(int scale, RoundingMode mode) const {
    if (isNaN() || scale > kMaxScale || scale < -kMaxScale) return notANumber();
    auto result = std::make_shared<Rational>();
    roundToScale(result->value, m_value->value, scale, mode);
    return checked(std::move(result));
}

int Decimal::compare(const Decimal& other) const {
    // Not-a-number equals itself and sorts below every number, which gives sorting a consistent
    // order.
    if (isNaN() || other.isNaN()) return static_cast<int>(other.isNaN()) - static_cast<int>(isNaN());
    int order = mpq_cmp(m_value->value, other.m_value->value);
    // mpq_cmp promises only the sign of its answer, so it is reduced to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

std::string Decimal::toString() const {
    if (isNaN()) return "NaN";
    long decimals = terminatingDecimals(m_value->value);
    if (decimals >= 0) return formatTerminating(m_value->value, decimals);
    // Picks the scale that leaves 38 significant digits. 200/3 starts at 10^1, so the scale is 36:
    // two digits before the point and 36 after it.
    long scale = kSignificantDigits - 1 - leadingExponent(m_value->value);
    Rational shortened;
    roundToScale(shortened.value, m_value->value, static_cast<int>(scale), RoundingMode::Plain);
    return formatTerminating(shortened.value, std::max(0L, terminatingDecimals(shortened.value)));
}

std::string Decimal::toFixed(int decimals, RoundingMode mode) const {
    if (isNaN() || decimals < 0 || decimals > kMaxScale) return "NaN";
    Rational shortened;
    roundToScale(shortened.value, m_value->value, decimals, mode);
    // Keeps trailing zeros, so 5/2 with 2 decimals prints 2.50; with 0 decimals no point is
    // written.
    return formatDigits(shortened.value, decimals, true);
}

} // namespace decimal
