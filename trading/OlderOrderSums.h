#pragma once

#include <memory>
#include <string>

class CouponModel;

// The sums of the older purchase forms, exact on decimal texts: "up n" rounds towards positive
// infinity at n decimals, "cut n" drops what lies beyond n decimals, and the fixed-point texts ("%.2f",
// "%.3f") round to nearest. An unreadable operand reads as 0.
class OlderOrderSums {
public:
    static std::string up(const std::string& value, int decimals);
    static std::string cut(const std::string& value, int decimals);
    // The value with exactly `decimals` digits after the point, rounded to nearest ("12.50").
    static std::string fixed(const std::string& value, int decimals);

    static std::string add(const std::string& a, const std::string& b);
    static std::string subtract(const std::string& a, const std::string& b);
    static std::string multiply(const std::string& a, const std::string& b);
    static std::string divide(const std::string& a, const std::string& b);

    // Whether the text reads as a number above 0.
    static bool isPositive(const std::string& value);
    // -1, 0 or 1 as a compares to b.
    static int compare(const std::string& a, const std::string& b);

    // The fee in yuan on `base` yuan at `rate`: base × rate up 2, but at least "0.01" while the rate is
    // above 0 and the base is not 0 ("0" when the rate is 0).
    static std::string feeMoney(const std::string& base, const std::string& rate);
    // The coupon row's text of a chosen coupon: "%@折" of the cost × 10 cut 2 for a discount (type
    // "3"), "-%@克" of the cost for grams (cost type "0"), "-%@元" otherwise.
    static std::string couponText(const CouponModel& coupon);
    // "%@折" of a discount coupon's cost × 10 cut 2, and "-%@克" (cost type "0") or "-%@元" of an amount.
    static std::string discountText(const CouponModel& coupon);
    static std::string amountText(const CouponModel& coupon);
    // "总金额：%.2f元" of a total.
    static std::string totalLine(const std::string& total);
};
