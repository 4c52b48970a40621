#pragma once

#include "platform/decimal/Decimal.h"

#include <string>

namespace gateway {

struct Product;

// The sums of a physical-gold delivery order, recomputed by the gateway exactly as the application
// computes them: the price of a piece (the market price, or the gold price plus the making charge per
// gram rounded up to 2 decimals, times the weight, rounded up to 2), the products' total (rounded up to
// 2) and grams (rounded down to 3), the express fee (pieces × insurance rounded up, plus the freight,
// rounded up to 2) and its grams (rounded up to 3), the grams before current gold, the money due.
// Current gold that reaches the grams due pays the whole, and what it takes is rounded in the gateway's
// favour, as the application's rounding down of the products' grams is not: the money before current
// gold ÷ the price, rounded up. Any text that is no number makes the quote invalid.
struct DeliveryQuote {
    decimal::Decimal unitPrice;
    decimal::Decimal total;
    decimal::Decimal totalGrams;
    decimal::Decimal expressMoney; // zero for pick-up
    decimal::Decimal expressGrams; // zero for pick-up
    decimal::Decimal couponGrams;  // what the coupon takes off, capped at the products' grams
    decimal::Decimal gramsDue;     // before current gold
    decimal::Decimal netGrams;     // after the current gold used
    decimal::Decimal netMoney;
    // The current gold that pays the whole: the money before current gold ÷ the price, rounded up to 3,
    // and no less than the grams due.
    decimal::Decimal goldForWhole;
    // What the current gold used takes: itself, or goldForWhole when it pays the whole.
    decimal::Decimal goldTaken;
    bool valid = false;

    // `couponMoney`: the money due after the coupon ("realValue"), used when `couponGrams` is set.
    static DeliveryQuote compute(const Product& product, const decimal::Decimal& price, long long pieces,
                                 bool express, const decimal::Decimal* couponGrams,
                                 const decimal::Decimal* couponMoney, const decimal::Decimal& goldUsed);
};

} // namespace gateway
