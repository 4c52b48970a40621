#pragma once

#include "platform/decimal/Decimal.h"

namespace gateway {

struct Coupon;

// What a coupon does to one order: the grams it takes off ("favorableG", never more than the order's
// grams) and the money still due before the fee ("realValue", never below 0).
//
// Every coupon first becomes grams off C, then the money due V is the order's money less C at the price
// rounded down to the fen (so V never falls below the price of the grams still bought, and the current
// gold a fixed-term order may use, at most G − C, is always covered):
// - amount in grams (couponType "2", costType "0"): C = min(cost, G);
// - amount in yuan (couponType "2", other costType): off = min(cost, money), C = min(G, off ÷ P up 3),
//   V = money − off;
// - discount (couponType "3", cost = the share paid, 0 < cost ≤ 1): C = G × (1 − cost) down 3;
// - grams coupons and discounts: V = money − (C × P down 2), and V = 0 when C = G (nothing left to buy).
class CouponFigures {
public:
    // `grams` G and `money` (yuan before the coupon) of the order, at the price P.
    CouponFigures(const Coupon& coupon, const decimal::Decimal& grams, const decimal::Decimal& money,
                  const decimal::Decimal& price);

    const decimal::Decimal& favorableG() const { return m_favorableG; }
    const decimal::Decimal& realValue() const { return m_realValue; }
    // Whether the coupon's own figures can be read (a discount outside (0, 1] or a negative amount cannot).
    bool isValid() const { return m_valid; }

private:
    decimal::Decimal m_favorableG;
    decimal::Decimal m_realValue;
    bool m_valid = true;
};

} // namespace gateway
