/*
 * Does the arithmetic of the purchase forms on decimal texts: operands are parsed, the result is
 * worked out in decimal, and a text comes back that can feed the next call. Parsing goes through
 * one helper that reads bad input as zero, so callers may pass an empty field or a price that has
 * not been set. No state is kept between calls. The discount caption and the total line are built
 * from the same operations.
 */
#include "trading/OlderOrderSums.h"

#include "trading/CouponModel.h"

#include "platform/decimal/Decimal.h"

namespace {

using decimal::Decimal;
using decimal::RoundingMode;

// Stopping NaN at this point keeps it out of the sums and comparisons below, which have no check
// of their own for their operands.
Decimal olderOrderSumsNumber(const std::string& text) {
    Decimal value = Decimal::parse(text);
    return value.isNaN() ? Decimal() : value;
}

} // namespace

std::string OlderOrderSums::up(const std::string& value, int decimals) {
    return olderOrderSumsNumber(value).rounded(decimals, RoundingMode::Up).toString();
}

std::string OlderOrderSums::cut(const std::string& value, int decimals) {
    const Decimal exact = olderOrderSumsNumber(value);
    // Cutting drops digits towards zero whatever the sign.
    return exact.rounded(decimals, exact.sign() < 0 ? RoundingMode::Up : RoundingMode::Down).toString();
}

std::string OlderOrderSums::fixed(const std::string& value, int decimals) {
    return olderOrderSumsNumber(value).toFixed(decimals, RoundingMode::Plain);
}

std::string OlderOrderSums::add(const std::string& a, const std::string& b) {
    return (olderOrderSumsNumber(a) + olderOrderSumsNumber(b)).toString();
}

std::string OlderOrderSums::subtract(const std::string& a, const std::string& b) {
    return (olderOrderSumsNumber(a) - olderOrderSumsNumber(b)).toString();
}

std::string OlderOrderSums::multiply(const std::string& a, const std::string& b) {
    return (olderOrderSumsNumber(a) * olderOrderSumsNumber(b)).toString();
}

std::string OlderOrderSums::divide(const std::string& a, const std::string& b) {
    // An unset price reaches this line as a zero divisor, because the helper has already replaced
    // the empty text.
    const Decimal quotient = olderOrderSumsNumber(a) / olderOrderSumsNumber(b);
    return quotient.isNaN() ? "0" : quotient.toString();
}

bool OlderOrderSums::isPositive(const std::string& value) {
    return olderOrderSumsNumber(value).sign() > 0;
}

int OlderOrderSums::compare(const std::string& a, const std::string& b) {
    return olderOrderSumsNumber(a).compare(olderOrderSumsNumber(b));
}

std::string OlderOrderSums::feeMoney(const std::string& base, const std::string& rate) {
    const Decimal raw = olderOrderSumsNumber(base) * olderOrderSumsNumber(rate);
    // The test uses the unrounded product: 1 × 0.004 = 0.004 gives "0.01", while 720.83 × 0.004 =
    // 2.88332 passes on and is rounded up to 2.89.
    if (raw < Decimal::parse("0.01"))
        return olderOrderSumsNumber(rate).sign() > 0 && !olderOrderSumsNumber(base).isZero() ? "0.01" : "0";
    return raw.rounded(2, RoundingMode::Up).toString();
}

std::string OlderOrderSums::couponText(const CouponModel& coupon) {
    // A coupon without a type falls to the discount text, as does any type other than "2".
    return coupon.couponType.value_or("") == "2" ? amountText(coupon) : discountText(coupon);
}

std::string OlderOrderSums::discountText(const CouponModel& coupon) {
    return cut(multiply(coupon.cost.value_or(""), "10"), 2) + "折";
}

std::string OlderOrderSums::amountText(const CouponModel& coupon) {
    const std::string cost = coupon.cost.value_or("");
    return coupon.costType.value_or("") == "0" ? "-" + cost + "克" : "-" + cost + "元";
}

std::string OlderOrderSums::totalLine(const std::string& total) {
    return "总金额：" + fixed(total, 2) + "元";
}
